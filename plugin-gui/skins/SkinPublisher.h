#pragma once

#include "audio/control/ConstMIDICCMessageTimerProxy.h"
#include "datamodel/actions/Action.h"
#include "foundation/core/NamedAttributes.h"

#include <memory>
#include <optional>
#include <vector>

namespace Quarx::AppEngine {
class ISkinModelExposure;
}

namespace Quarx::Audio::Plugin {

class CEditorActions;
class CPresetStatus;
class CUndoSteps;
struct SEditorContext;

/// [main] Everything that a skin learns of the plug-in and of the editor: variables, actions and values.
class CSkinPublisher {
public:
    CSkinPublisher(SEditorContext& context, CEditorActions& actions, CUndoSteps& undo, const CPresetStatus& status);

    /// After the context's connections have changed, and while no skin is loaded.
    void Connect();

    /// Both hold from the next skin on.
    void DefineVariable(const char* name, const char* value) { m_variables.SetValue(name, value); }
    void SetPolling(bool polling) { m_polling = polling; }

    /// Before the skin's first pass.
    void DefineSkinSymbols();
    /// Between its two passes. Registers what the skin refers to, and nothing else.
    void PublishObjects(const AppEngine::ISkinModelExposure& filter);
    /// After the skin was unloaded. Destroys what was made for it alone.
    void ReleaseSkinObjects() { m_skinActions.clear(); }

private:
    using Filter = AppEngine::ISkinModelExposure;

    void PublishEditorActions(const Filter& filter);
    void PublishControlSetupActions(const Filter& filter, bool isOutput);
    void PublishPresetValues(const Filter& filter);
    void ImportPluginModels(const Filter& filter);

    SEditorContext& m_context;
    CEditorActions& m_actions;
    CUndoSteps& m_undo;
    const CPresetStatus& m_status;
    Containers::CNamedAttributes m_variables;
    bool m_polling = false;
    Core::CLambdaCommand m_useOwnInputSettings;
    Core::CLambdaCommand m_useOwnOutputSettings;
    /// Present with a MIDI controller; what the controls' menus learn from.
    std::optional<CConstMIDICCMessageTimerProxy> m_lastMIDIMessage;
    std::vector<std::unique_ptr<DataModel::Objects::IConstAction>> m_skinActions;
};

} // namespace Quarx::Audio::Plugin
