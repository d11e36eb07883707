#pragma once

#include "foundation/core/CharString.h"
#include "foundation/core/Connection.h"
#include "foundation/core/Value.h"
#include "foundation/system/TimerCommandAdapter.h"

#include <atomic>
#include <optional>

namespace Quarx::Audio::Plugin {

struct SEditorContext;

/// [main] The current preset as the editor shows it.
class CPresetStatus {
public:
    explicit CPresetStatus(SEditorContext& context);

    /// After the context's connections have changed.
    void Connect();
    /// Takes the name and the file over from the plug-in. Runs by itself, at most once a tick, after they changed.
    void UpdatePresetInfo();

    const char* GetName() const { return m_name; }
    Core::IEventProvider& GetNameChangedEvent() const { return m_nameChanged; }
    /// Empty unless the preset is a file of the user's.
    const Core::CCharString& GetFile() const { return m_file; }
    /// Whether "Save" has a file to overwrite, and may.
    const Core::TIConstValue<bool>& GetSavable() const { return m_savable; }

    /// [any] Whether the state has changed since a preset was loaded or saved.
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified);
    Core::IEventProvider& GetModifiedChangedEvent() const { return m_announcedModified.GetValueChangedEvent(); }
    /// [any] The first half of `SetModified`.
    void StoreModified(bool modified) { m_modified = modified; }
    /// The second half of `SetModified`.
    void AnnounceModified() { m_announcedModified.SetValue(m_modified); }

private:
    bool IsFactoryFile(const char* path) const;

    SEditorContext& m_context;
    Core::CCharString m_name;
    mutable Core::CEventProvider m_nameChanged;
    Core::CCharString m_file;
    Core::TValue<bool> m_savable{false};
    std::atomic<bool> m_modified = false;
    Core::TValue<bool> m_announcedModified{false};
    Core::TCommand<CPresetStatus> m_update{this, &CPresetStatus::UpdatePresetInfo};
    System::CTimerCommandAdapter m_updateOnTick;
    std::optional<CoreUtilities::CCallbackHelper> m_presetChanged;
};

} // namespace Quarx::Audio::Plugin
