#pragma once

#include "SkinEngine/model/ModelState.h"

#include <list>

namespace Quarx::Audio::Plugin {

class CPresetStatus;
class CSkinLoader;
struct SEditorContext;

/// The editor's share of the plug-in's state: the choice of skin, the modified flag and the skin's persistent values.
class CSkinState {
public:
    CSkinState(SEditorContext& context, CSkinLoader& loader, CPresetStatus& status)
        : m_context(context), m_loader(loader), m_status(status) {}

    /// [any]
    void WriteSkinState(Serialization::IWriteDataStream& stream) const;
    /// [any] The choice and the flag change at once; an open skin follows on the UI thread.
    void ReadSkinState(const Serialization::IReadDataStream& stream);
    /// [main] Finishes the reads of other threads. Due after closing too, which drops the posted call.
    void ApplyTempStates();

private:
    /// What a read on another thread leaves to the UI thread.
    struct CTempState {
        bool needsReload = false;
        bool hasChanged = false;
        AppEngine::CModelState modelState;
    };

    bool ReadSkinChoice(const Serialization::IReadDataStream& stream);
    void ReadSkinStateNow(const Serialization::IReadDataStream& stream);
    void ReadSkinStateForLater(const Serialization::IReadDataStream& stream);
    void ApplyTempState(const CTempState& state);
    bool WriteSkinValues(Serialization::IWriteDataStream& stream) const;

    SEditorContext& m_context;
    CSkinLoader& m_loader;
    CPresetStatus& m_status;
    std::list<CTempState> m_tempStates;
};

} // namespace Quarx::Audio::Plugin
