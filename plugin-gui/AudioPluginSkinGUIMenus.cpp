// The editor's two menus, and the items of the main menu that lead to information.

#include "audio/connections/AudioPluginDataPath.h"
#include "foundation/system/Files.h"
#include "gui/macos/MessageBox.h"
#include "platform/system/UserAction.h"
#include "plugin-gui/AudioPluginSkinGUI.h"
#include "plugin-gui/about/AboutBox.h"
#include "plugin-gui/menus/MenuItems.h"
#include "plugin-gui/menus/PresetsMenu.h"
#include "plugin-gui/menus/SkinsMenu.h"

namespace Quarx::Audio::Plugin {
namespace {

/// Opens a document, a folder or an address; when nothing on the system does, says so, and what to open by hand.
/// Only for the user's own input: what a skin does on its own (a timer's action) opens nothing and tells nobody.
void OpenOrTell(const Core::CCharString& target, const char* what, const char* title) {
    // The tests run from left to right, so the system is asked to open the target only when there
    // is one and the user is acting. A successful open returns here too, which leaves the message
    // below for a failed one.
    if (target.IsEmpty() || !Platform::CUserAction::IsUnderway() || System::OpenWithApplication(target))
        return;
    const Core::CCharString text =
        Core::CCharString("Could not open ") + what + ". No application opened it; open it by hand: " + target;
    GUI::MessageBox::ShowError(nullptr, text, title);
}

// The path is joined straight to the site's address, so it has to begin with a slash: "/Skins/"
// gives the address followed by "/Skins/?plugin".
void OpenWebPage(const char* path) {
    OpenOrTell(Core::CCharString(kMakerWebSite) + path + "?plugin", "the web page", "Open Web Page Error");
}

} // namespace

void CAudioPluginSkinGUI::ShowPresetsMenu() {
    GUI::CPopupMenu menu;
    BuildPresetsMenu(menu, m_context.connections, m_presets, m_actions);
    m_context.PopUpAtMouse(menu);
}

// The menu is built anew at each opening, so its items reflect the connections and files of that
// moment. It is a local, which suffices because the popup is modal and returns before the menu
// goes.
void CAudioPluginSkinGUI::ShowMainMenu() {
    GUI::CPopupMenu menu;
    // The separator goes in with the submenu, so that without a presets manager the menu does not
    // start with a line.
    if (m_context.connections.presetsManager) {
        BuildPresetsMenu(AddSubMenu(menu, "Presets"), m_context.connections, m_presets, m_actions);
        menu.AddSeparator();
    }

    BuildSkinsMenu(AddSubMenu(menu, "Preset Skin"), m_context.connections.dataPath, m_skins);
    menu.AddSeparator();

    menu.AddActionItem(m_undo.GetUndoAction(), false);
    menu.AddActionItem(m_undo.GetRedoAction(), false);
    menu.AddSeparator();

    AddCommandItem(menu, "Preset Settings...", [this] { ShowPresetSettings(); });
    AddCommandItem(menu, "Global Settings...", [this] { ShowGlobalSettings(); });
    menu.AddSeparator();

    AddHelpItems(menu);
    m_context.PopUpAtMouse(menu);
}

void CAudioPluginSkinGUI::AddHelpItems(GUI::IMenu& menu) {
    // An absent manual gets no item at all, rather than one that leads to the error message in
    // OpenOrTell.
    if (System::FileExists(GetManualFilePath()))
        menu.AddActionItem(&m_actions.userManual, false);
    // CEditorActions titles this action "Check for Updates"; it runs OpenWebSite, which opens the
    // site's root page.
    menu.AddActionItem(&m_actions.webSite, false);
    AddCommandItem(menu, "Get More Skins", [this] { OpenSkinsPage(); });
    menu.AddSeparator();

    if (System::FileExists(GetLegalFolderPath()))
        menu.AddActionItem(&m_actions.legalInformation, false);
    menu.AddActionItem(&m_actions.about, false);
}

void CAudioPluginSkinGUI::ShowAbout() {
    ShowAboutBox(m_context);
}

// Serves both the menu, which tests the file, and OpenManual, which does nothing when the result
// is empty.
Core::CCharString CAudioPluginSkinGUI::GetManualFilePath() const {
    const IAudioPluginDataPath* folders = m_context.connections.dataPath;
    return folders ? folders->GetManualFile() : "";
}

Core::CCharString CAudioPluginSkinGUI::GetLegalFolderPath() const {
    const IAudioPluginDataPath* folders = m_context.connections.dataPath;
    return folders ? folders->GetLegalFolder() : "";
}

void CAudioPluginSkinGUI::OpenManual() {
    OpenOrTell(GetManualFilePath(), "the user manual", "Open Manual Error");
}

void CAudioPluginSkinGUI::OpenLegalInformation() {
    OpenOrTell(GetLegalFolderPath(), "the legal information", "Open Legal Information Error");
}

void CAudioPluginSkinGUI::OpenWebSite() {
    OpenWebPage("/");
}

void CAudioPluginSkinGUI::OpenSkinsPage() {
    OpenWebPage("/Skins/");
}

} // namespace Quarx::Audio::Plugin
