#pragma once

#include "audio/control/MIDILearner.h"
#include "foundation/system/AsyncCommand.h"
#include "gui/Window.h"
#include "widgets/forms/Form.h"
#include "widgets/forms/Switches.h"
#include "widgets/midi/CCSettingParams.h"

namespace Quarx::Audio::Plugin {

/// [main] The panel that ties one parameter to a MIDI controller and to automation. Every edit goes straight into the
/// setting. It may be opened any number of times; closing it ends learning and any open gesture.
class CGUIControlSetupDialog : public GUI::CWindow, public GUI::CWidgetEventsTarget {
public:
    /// All are borrowed. Each gesture on one of the controls is passed on to `gesture`.
    CGUIControlSetupDialog(IMIDICCSetting& setting, const IConstMIDICCMessage& learnSource,
                           const DataModel::Objects::IConstParamInfo& info, Core::ICapture& gesture, bool isOutput);

    /// Fires inside each of those gestures, at its beginning.
    Core::IEventProvider& GetEditEvent() { return m_editEvent; }

    bool Create(GUI::NativeWindowHandle owner) override { return CreateNativePanel(owner); }
    GUI::IWidgetEventsTarget& GetEventsHandler() override { return *this; }
    bool OnCreate(const GUI::IWindowCreateEvent& event) override;
    void OnClose(const GUI::IEvent& event) override;

private:
    void PassOnGestures(const Core::IConstCapture& source, Core::ICapture& gesture);
    void FollowSetting();

    const DataModel::Objects::IConstParamInfo& m_info;
    bool m_isOutput;
    Core::CEventProvider m_editEvent;
    Core::CEventProvider m_settingChanged;
    CMIDILearner m_learner;
    SCCSettingParams m_params;
    DataModel::GUIWidgets::CSwitchParam m_learn{m_learner};
    std::vector<Core::CConnection> m_gestureConnections;
    /// After those, so that a control that dies in a gesture still gets its end through.
    DataModel::GUIWidgets::CForm m_form;
    System::TAsyncCommand<CGUIControlSetupDialog> m_follow{this, &CGUIControlSetupDialog::FollowSetting,
                                                           &GetThreadInvoker()};
    Core::CConnection m_settingConnection;
};

} // namespace Quarx::Audio::Plugin
