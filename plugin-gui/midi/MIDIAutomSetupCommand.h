#pragma once

#include "audio/control/MIDILearner.h"
#include "datamodel/info/ParamInfo.h"
#include "foundation/core/Value.h"
#include "foundation/geometry/Geometry.h"

#include <memory>
#include <optional>

namespace Quarx::Audio::Plugin {

class CGUIControlSetupDialog;
struct SEditorContext;

/// [main] One parameter's menu for MIDI and automation. Learning and the settings panel last no longer than the
/// command, which may be deleted while its menu is open.
class CMIDIAutomSetupCommand : public Core::ICommand {
public:
    /// All are borrowed. `useGlobal` says that the settings of this direction follow the global ones, and may be null.
    struct SParameter {
        IMIDICCSetting& setting;
        const DataModel::Objects::IConstParamInfo& info;
        Core::TIValue<bool>* useGlobal;
        bool isOutput;
    };

    /// The last message must notify on the UI thread.
    CMIDIAutomSetupCommand(SEditorContext& context, const IConstMIDICCMessage& lastMessage,
                           const SParameter& parameter);
    ~CMIDIAutomSetupCommand() override;

    /// Shows the menu at the mouse and carries out the choice, all in one gesture of the skin.
    void Execute() override;

private:
    int ShowMenu(const Core::C2DPoint& screenPoint) const;
    void ToggleLearning();
    void Unlearn();
    void ToggleAutomation();
    void ShowSettings(const Core::C2DPoint& screenPoint);
    void StopUsingGlobalSettings();
    void EndMenuGesture();

    SEditorContext& m_context;
    const IConstMIDICCMessage& m_lastMessage;
    SParameter m_parameter;
    bool m_inMenuGesture = false;
    std::optional<CMIDILearner> m_learner;
    std::unique_ptr<CGUIControlSetupDialog> m_dialog;
    Core::CConnection m_dialogEdited;
    Core::CConnection m_settingChanged;
    Core::CConnection m_useGlobalChanged;
    Core::CLifetime m_lifetime;
};

} // namespace Quarx::Audio::Plugin
