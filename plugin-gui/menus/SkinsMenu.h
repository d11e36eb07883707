#pragma once

namespace Quarx::GUI {
class IMenu;
}

namespace Quarx::Audio::Plugin {

class CSkinCommands;
class IAudioPluginDataPath;

/// Fills the menu with the skins that lie in the folders now, if there are folders, and with the skin commands.
void BuildSkinsMenu(GUI::IMenu& menu, const IAudioPluginDataPath* folders, CSkinCommands& commands);

} // namespace Quarx::Audio::Plugin
