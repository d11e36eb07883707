/*
 * Builds the presets menu from top to bottom: factory presets, the user's presets, the
 * program-change channel and the preset actions. AddPresets rescans the user's presets, then gives
 * each library its own CPresetLister, which turns folders into submenus and presets into items.
 * The lister carries a running bank and program through its walk, so the order in which folders
 * are visited decides the numbers shown. Items call back into CPresetCommands later, when the user
 * picks them.
 */
#include "plugin-gui/menus/PresetsMenu.h"

#include "audio/connections/AudioPluginDefaultSettings.h"
#include "audio/connections/GUIConnections.h"
#include "audio/connections/PresetsManager.h"
#include "gui/menus/MenuRanges.h"
#include "plugin-gui/EditorActions.h"
#include "plugin-gui/menus/MenuItems.h"
#include "plugin-gui/presets/PresetCommands.h"

namespace Quarx::Audio::Plugin {
namespace {

using Folder = Containers::IFolder<int>;
using Settings = IAudioPluginDefaultSettings;

constexpr int kFactoryBank = 0;
constexpr int kFirstUserBank = 1;
constexpr int kMaxProgram = 127;
constexpr int kMaxChannel = 16;

void AddNoneItem(GUI::IMenu& menu) {
    menu.SetItemEnabled(menu.AddItem("(None)"), false);
}

/// Lists the presets of one library. The numbers are those under which program changes select them.
class CPresetLister {
public:
    CPresetLister(IPresets& presets, CPresetCommands& commands, bool numbered, int bank)
        : m_presets(presets), m_commands(commands), m_numbered(numbered), m_bank(bank) {}

    // The prefix shows the bank that is current when the folder is reached: in bank 2, a folder
    // Bass is titled "002 - Bass". Folders nested below it share that bank.
    void AddPresetFolderMenu(GUI::IMenu& parent, const Folder& folder) {
        Core::CCharString prefix;
        if (m_numbered)
            prefix.Format("%.3d - ", m_bank);
        GUI::IMenu& menu = AddSubMenu(parent, prefix + folder.GetName());
        if (folder.GetSubFolders().GetCount() == 0 && folder.GetFiles().GetCount() == 0)
            AddNoneItem(menu);
        AddPresetFolderItems(menu, folder, false);
    }

    // Subfolders come before the folder's own presets, in the menu and in the numbering. With
    // bankPerSubFolder, three subfolders starting from bank 1 take banks 1, 2 and 3, and presets
    // lying directly in the top folder follow as bank 4 from program 0. Without it the program
    // count runs on: a subfolder with 10 presets takes 0 to 9, and its parent's own start at 10.
    void AddPresetFolderItems(GUI::IMenu& menu, const Folder& folder, bool bankPerSubFolder) {
        for (const Folder& subFolder : folder.GetSubFolders()) {
            AddPresetFolderMenu(menu, subFolder);
            if (bankPerSubFolder) {
                ++m_bank;
                m_program = 0;
            }
        }
        std::vector<IPreset*> presets;
        for (const int index : folder.GetFiles()) {
            // An index outside the library is skipped and uses up no program number, so the
            // presets after it close the gap.
            if (index >= 0 && index < m_presets.GetCount())
                presets.push_back(&m_presets.GetAt(index));
        }
        // Thousands of presets in one menu would take the editor's thread for seconds, or minutes, to open it.
        const int firstProgram = m_program;
        const auto labelOf = [&](int place) { return GetLabel(*presets[place], firstProgram + place); };
        GUI::AddItemsInRanges(menu, 0, static_cast<int>(presets.size()), labelOf, [&](GUI::IMenu& range, int place) {
            IPreset& preset = *presets[place];
            // The item holds the commands and the preset themselves, because the lister is a
            // temporary of AddPresets and is gone when the user picks.
            AddCommandItem(range, labelOf(place),
                           [&commands = m_commands, &preset] { commands.PresetChosen(&preset); });
        });
        m_program += static_cast<int>(presets.size());
    }

private:
    Core::CCharString GetLabel(const IPreset& preset, int program) const {
        Core::CCharString prefix;
        // A MIDI program change reaches only 0 to 127, so the 129th preset of a bank, program 128,
        // is listed by its bare name.
        if (m_numbered && program <= kMaxProgram)
            prefix.Format("%.3d/%.3d - ", m_bank, program);
        return prefix + preset.GetName();
    }

    IPresets& m_presets;
    CPresetCommands& m_commands;
    bool m_numbered;
    int m_bank;
    int m_program = 0;
};

void AddPresets(GUI::IMenu& menu, IPresetsManager& presets, CPresetCommands& commands, bool numbered) {
    presets.RefreshUserPresets();
    IPresets& factory = presets.GetFactoryPresets();
    IPresets& user = presets.GetUserPresets();
    // One "(None)" stands for both libraries when both are empty; with user presets alone there is
    // no factory submenu.
    if (factory.GetCount() > 0) {
        CPresetLister(factory, commands, numbered, kFactoryBank)
            .AddPresetFolderMenu(menu, presets.GetFactoryPresetFolder());
    } else if (user.GetCount() == 0) {
        AddNoneItem(menu);
    }
    CPresetLister(user, commands, numbered, kFirstUserBank)
        .AddPresetFolderItems(menu, presets.GetUserPresetFolder(), true);
}

Core::CCharString GetChannelLabel(int channel) {
    if (channel == Settings::kProgramChangeDisabled)
        return "Disabled";
    if (channel == Settings::kProgramChangeOnAllChannels)
        return "All Channels";
    Core::CCharString label;
    label.Format("Channel %d", channel);
    return label;
}

void AddProgramChangeMenu(GUI::IMenu& parent, int currentChannel, CPresetCommands& commands) {
    GUI::IMenu& menu = AddSubMenu(parent, "MIDI Program Change");
    for (int channel = Settings::kProgramChangeDisabled; channel <= kMaxChannel; ++channel) {
        const int item = AddCommandItem(menu, GetChannelLabel(channel),
                                        [&commands, channel] { commands.ChooseProgramChangeChannel(channel); });
        menu.SetItemChecked(item, channel == currentChannel);
    }
}

void AddPresetCommands(GUI::IMenu& menu, CEditorActions& actions) {
    // False leaves the actions with CEditorActions, whose members they are, whereas AddCommandItem
    // passes true for an action it has just created.
    menu.AddActionItem(&actions.loadPreset, false);
    menu.AddActionItem(&actions.save, false);
    menu.AddActionItem(&actions.saveAs, false);
    menu.AddSeparator();
    menu.AddActionItem(&actions.copy, false);
    menu.AddActionItem(&actions.paste, false);
    menu.AddSeparator();
    menu.AddActionItem(&actions.saveAsUserDefault, false);
    menu.AddActionItem(&actions.clearUserDefault, false);
}

} // namespace

void BuildPresetsMenu(GUI::IMenu& menu, const CGUIConnections& plugin, CPresetCommands& commands,
                      CEditorActions& actions) {
    if (!plugin.presetsManager)
        return;
    const Settings* settings = plugin.defaultSettings;
    // Missing settings count as disabled, which leaves the presets unnumbered.
    const int channel = settings ? settings->GetProgramChangeChannel() : Settings::kProgramChangeDisabled;

    AddPresets(menu, *plugin.presetsManager, commands, channel >= Settings::kProgramChangeOnAllChannels);
    menu.AddSeparator();
    if (settings) {
        AddProgramChangeMenu(menu, channel, commands);
        menu.AddSeparator();
    }
    if (plugin.pluginState)
        AddPresetCommands(menu, actions);
}

} // namespace Quarx::Audio::Plugin
