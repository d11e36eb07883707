/*
 * Builds the skins menu: factory skins, then the user's, then the commands for the global skin and
 * for loading. Each folder is scanned into a temporary tree while the menu is filled, so items
 * copy what they need from it.
 */
#include "plugin-gui/menus/SkinsMenu.h"

#include "audio/connections/AudioPluginDataPath.h"
#include "plugin-gui/menus/MenuItems.h"
#include "plugin-gui/skins/SkinCommands.h"
#include "plugin-gui/skins/SkinFolder.h"

namespace Quarx::Audio::Plugin {
namespace {

void AddSkinFolderItems(GUI::IMenu& menu, const Containers::IFolder<SkinFile>& folder, CSkinCommands& commands) {
    for (const auto& subFolder : folder.GetSubFolders())
        AddSkinFolderItems(AddSubMenu(menu, subFolder.GetName()), subFolder, commands);
    // The path is captured by value, because the scanned tree is a local of AddSkinsSection and is
    // gone before an item runs.
    for (const SkinFile& skin : folder.GetFiles())
        AddCommandItem(menu, skin.label, [&commands, path = skin.path] { commands.LoadSkinFromPath(path); });
}

void AddSkinsSection(GUI::IMenu& menu, const char* path, bool descend, CSkinCommands& commands) {
    SkinFolder folder;
    // A folder without skins adds no separator either.
    if (ScanSkinFolder(folder, path, descend) == 0)
        return;
    AddSkinFolderItems(menu, folder, commands);
    menu.AddSeparator();
}

} // namespace

void BuildSkinsMenu(GUI::IMenu& menu, const IAudioPluginDataPath* folders, CSkinCommands& commands) {
    if (folders) {
        AddSkinsSection(menu, folders->GetFactorySkinsFolder(), false, commands);
        AddSkinsSection(menu, folders->GetUserSkinsFolder(), true, commands);
    }

    // Without a skin of its own the editor already shows the global one, so that item is checked
    // and both global commands are disabled.
    const bool hasOwnSkin = !commands.IsUsingGlobalSkin();
    const int useGlobal = AddCommandItem(
        menu, "Use Global Skin", [&] { commands.UseGlobalSkin(); }, hasOwnSkin);
    menu.SetItemChecked(useGlobal, !hasOwnSkin);
    AddCommandItem(menu, "Load...", [&] { commands.LoadSkinFromFile(); });
    menu.AddSeparator();
    AddCommandItem(
        menu, "Save As Global Skin", [&] { commands.SaveAsGlobalSkin(); }, hasOwnSkin);
}

} // namespace Quarx::Audio::Plugin
