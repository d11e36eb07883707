#pragma once

namespace Quarx::GUI {
class IMenu;
}

namespace Quarx::Audio::Plugin {

class CEditorActions;
class CGUIConnections;
class CPresetCommands;

/// Fills the menu with the presets as they are on disk now, the choice of the program-change channel and the preset
/// commands; nothing without a presets manager. The items hold until the user's presets are scanned again.
void BuildPresetsMenu(GUI::IMenu& menu, const CGUIConnections& plugin, CPresetCommands& commands,
                      CEditorActions& actions);

} // namespace Quarx::Audio::Plugin
