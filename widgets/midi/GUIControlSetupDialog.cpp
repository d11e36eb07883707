/*
 * Runs a panel that edits one controller setting directly through bound parameters. The parameters
 * and gesture connections last as long as the dialog, while the controls are built in OnCreate and
 * cleared in OnClose. Changes to the setting reach the controls through m_settingChanged, which is
 * notified on the form's thread.
 */
#include "widgets/midi/GUIControlSetupDialog.h"

#include "audio/control/MIDICCSetting.h"
#include "widgets/midi/CCSettingsTable.h"

namespace Quarx::Audio::Plugin {
namespace {

using namespace DataModel::GUIWidgets;

constexpr int kMargin = 10;

} // namespace

// The base handler is named explicitly because this class's own override returns the dialog
// itself.
CGUIControlSetupDialog::CGUIControlSetupDialog(IMIDICCSetting& setting, const IConstMIDICCMessage& learnSource,
                                               const DataModel::Objects::IConstParamInfo& info, Core::ICapture& gesture,
                                               bool isOutput)
    : CWidgetEventsTarget(CWindow::GetEventsHandler()), m_info(info), m_isOutput(isOutput),
      m_learner(learnSource, setting), m_params(setting, info, isOutput, &m_settingChanged) {
    SetCloseOnEscape(true);
    for (const Core::IConstCapture* param : m_params.GetAll())
        PassOnGestures(*param, gesture);
    // Learning is not among the setting's fields, so GetAll does not cover it.
    PassOnGestures(m_learn, gesture);

    // A host may restore the setting on any thread, and the controls must hear of it on their own.
    m_settingConnection = {setting.GetChangeEvent(),
                           [this] { m_form.IsUIThread() ? FollowSetting() : m_follow.Execute(); }};
}

// The outer gesture is captured before the edit event fires, so listeners to that event already
// run inside it.
void CGUIControlSetupDialog::PassOnGestures(const Core::IConstCapture& source, Core::ICapture& gesture) {
    m_gestureConnections.emplace_back(source.GetCaptureEvent(), [this, &gesture] {
        gesture.Capture();
        m_editEvent.Notify();
    });
    m_gestureConnections.emplace_back(source.GetReleaseEvent(), [&gesture] { gesture.Release(); });
}

void CGUIControlSetupDialog::FollowSetting() {
    m_settingChanged.Notify();
}

bool CGUIControlSetupDialog::OnCreate(const GUI::IWindowCreateEvent& event) {
    CWidgetEventsTarget::OnCreate(event);
    SetTitle(Core::CCharString("\"") + m_info.GetName() + "\" - MIDI & Automation Setttings");
    GUI::IWidget* content = GetContentWidget();
    if (!content || !m_form.CreateForWidget(*content))
        return false;

    // The outer column fits the window's content around the sheet, which holds the margins;
    // nothing is laid out until all cells are in place.
    const auto root = MakeFittingColumn(*content, 0, 0, 0);
    auto* sheet = MakeFittingColumn(m_form, kMargin, kMargin, 0).release();
    root->AddCell(sheet, {}, true);

    // The table object is only a builder and may go at the end of this method; the controls stay
    // with the form.
    CCCSettingsTable table(m_form, *sheet, m_isOutput);
    table.GetCell().AddRow();
    table.AddHeads();
    table.GetCell().AddRow();
    table.AddSetting(m_params, m_learn);
    root->Layout();
    return true;
}

void CGUIControlSetupDialog::OnClose(const GUI::IEvent& event) {
    CWidgetEventsTarget::OnClose(event);
    m_learner.Enable(false);
    // Clearing the form lets a later opening build its controls anew. The gesture connections
    // still exist, so a release caused here is passed on.
    m_form.Clear();
}

} // namespace Quarx::Audio::Plugin
