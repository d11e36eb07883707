/*
 * Runs a popup menu for one parameter's MIDI and automation settings. Execute captures the skin,
 * shows the menu, acts on the chosen index and releases the skin. A learner or a settings panel
 * started there stays alive in the command after the call returns. Changes of the setting or of
 * the global flag run the context's relay command, through connections made in the constructor.
 */
#include "plugin-gui/midi/MIDIAutomSetupCommand.h"

#include "audio/control/MIDICCSetting.h"
#include "gui/macos/Coordinates.h"
#include "gui/menus/Menu.h"
#include "plugin-gui/EditorContext.h"
#include "widgets/midi/GUIControlSetupDialog.h"

namespace Quarx::Audio::Plugin {
namespace {

// The values are both indices into kItemTitles and item numbers in the menu, so the two lists must
// keep the same order.
enum EItem : int { kLearn, kUnlearn, kAutomation, kSettings };
constexpr const char* kItemTitles[] = {"MIDI Learn", "MIDI Unlearn", "Enable Automation", "Settings..."};

} // namespace

CMIDIAutomSetupCommand::CMIDIAutomSetupCommand(SEditorContext& context, const IConstMIDICCMessage& lastMessage,
                                               const SParameter& parameter)
    : m_context(context), m_lastMessage(lastMessage), m_parameter(parameter) {
    const auto relay = [&context] { context.relayCommand.Execute(); };
    m_settingChanged = {parameter.setting.GetChangeEvent(), relay};
    if (parameter.useGlobal)
        m_useGlobalChanged = {parameter.useGlobal->GetValueChangedEvent(), relay};
}

CMIDIAutomSetupCommand::~CMIDIAutomSetupCommand() {
    EndMenuGesture();
}

void CMIDIAutomSetupCommand::Execute() {
    const auto lifetime = m_lifetime.Watch();
    m_inMenuGesture = true;
    m_context.skinWindow.GetSkinUI().Capture();

    // Read before the menu opens, so that the settings panel appears where the menu did and not
    // where the pointer ended up.
    const Core::C2DPoint mouse = GUI::OSXGUIUtils::GetMouseScreenPosition();
    const int item = ShowMenu(mouse);
    // Once the command has been deleted no member may be touched; its destructor has already ended
    // the gesture.
    if (lifetime.expired())
        return;

    if (item == kLearn)
        ToggleLearning();
    else if (item == kUnlearn)
        Unlearn();
    else if (item == kAutomation)
        ToggleAutomation();
    else if (item == kSettings)
        ShowSettings(mouse);
    EndMenuGesture();
}

void CMIDIAutomSetupCommand::EndMenuGesture() {
    // The exchange gives one release per capture, whether Execute or the destructor gets here
    // first.
    if (std::exchange(m_inMenuGesture, false))
        m_context.skinWindow.GetSkinUI().Release();
}

int CMIDIAutomSetupCommand::ShowMenu(const Core::C2DPoint& screenPoint) const {
    GUI::CPopupMenu menu;
    for (const char* title : kItemTitles)
        menu.AddItem(title);
    menu.SetItemChecked(kLearn, m_learner.has_value());
    menu.SetItemChecked(kAutomation, m_parameter.setting.IsAutomationEnabled());
    menu.SetItemEnabled(kAutomation, m_parameter.isOutput);
    return menu.Popup(&m_context.skinWindow, screenPoint);
}

void CMIDIAutomSetupCommand::ToggleLearning() {
    // Choosing the checked item again stops learning and leaves the setting as it is.
    if (m_learner)
        return m_learner.reset();
    m_learner.emplace(m_lastMessage, m_parameter.setting, true);
    StopUsingGlobalSettings();
    m_parameter.setting.SetMIDIEnabled(true);
}

void CMIDIAutomSetupCommand::Unlearn() {
    m_learner.reset();
    m_parameter.setting.SetMIDIEnabled(false);
}

void CMIDIAutomSetupCommand::ToggleAutomation() {
    StopUsingGlobalSettings();
    m_parameter.setting.SetAutomationEnabled(!m_parameter.setting.IsAutomationEnabled());
}

void CMIDIAutomSetupCommand::ShowSettings(const Core::C2DPoint& screenPoint) {
    if (!m_dialog) {
        m_dialog = std::make_unique<CGUIControlSetupDialog>(m_parameter.setting, m_lastMessage, m_parameter.info,
                                                            m_context.skinWindow.GetSkinUI(), m_parameter.isOutput);
        m_dialogEdited = {m_dialog->GetEditEvent(), [this] { StopUsingGlobalSettings(); }};
    }
    // The panel object is kept after its first use, but its native window may have to be made
    // again. It stays hidden until it has been placed.
    if (!m_dialog->HasNativeObject()) {
        m_dialog->Show(false);
        m_dialog->CreateForWidget(m_context.skinWindow);
    }
    m_dialog->SetPosition(screenPoint);
    m_dialog->UpdateZOrder();
    m_dialog->Show(true);
}

void CMIDIAutomSetupCommand::StopUsingGlobalSettings() {
    if (m_parameter.useGlobal)
        m_parameter.useGlobal->SetValue(false);
}

} // namespace Quarx::Audio::Plugin
