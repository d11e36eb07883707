#pragma once

#include "foundation/core/EventProvider.h"
#include "foundation/serialization/MemDataObject.h"

#include <memory>

namespace Quarx::Audio::Plugin {

class CPresetStatus;
class CSkinLoader;
class CUndoSteps;
struct SEditorContext;

/// [main] Runs the settings dialog on copies of the values, and commits them when the user accepts it.
class CSettingsWindows {
public:
    /// All are borrowed.
    CSettingsWindows(SEditorContext& context, CSkinLoader& loader, CPresetStatus& status, CUndoSteps& undo,
                     Core::CEventProvider& stateChanged);
    ~CSettingsWindows();

    /// Both are modal, and do nothing without a MIDI controller; the second also needs the global settings.
    void ShowPresetSettings();
    void ShowGlobalSettings();

    /// Cancels a window that is open and lets go of the plug-in at once, since a host may end an editor from inside
    /// the modal run.
    void Close();

private:
    struct SSession;

    /// Answers the session once the user has accepted it. After null, this object may be gone.
    std::unique_ptr<SSession> Run(const char* title, Serialization::CMemDataObject& windowState);
    void CommitPresetSettings(const SSession& edited);
    void CommitGlobalSettings(const SSession& edited);
    /// Answers whether it did: not when that file is shown already, or none is.
    bool LoadOtherSkin(const char* path);

    SEditorContext& m_context;
    CSkinLoader& m_loader;
    CPresetStatus& m_status;
    CUndoSteps& m_undo;
    Core::CEventProvider& m_stateChanged;
    Serialization::CMemDataObject m_presetWindowState;
    Serialization::CMemDataObject m_globalWindowState;
    std::unique_ptr<SSession> m_session;
};

} // namespace Quarx::Audio::Plugin
