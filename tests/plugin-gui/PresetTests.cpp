/*
 * Tests how presets are saved, loaded, listed, copied and exported, against real files in a
 * temporary folder. Answers for menus and file panels are queued first, and the action that opens
 * the menu or panel then uses them up, so the order of these two steps matters. Results are
 * checked in the files, in the recorded text of menus and panels, and in the alerts. Several tests
 * bring in awkward names, links, damaged files or a pipe, and check that the state, the history
 * and other folders stay as they were.
 */
#include "audio/connections/AudioPluginDefaultSettings.h"
#include "foundation/system/Files.h"
#include "foundation/text/Utf8.h"
#include "gui/clipboard/Clipboard.h"
#include "gui/clipboard/ObjectClipboard.h"
#include "plugin-gui/AudioPluginSkinGUI.h"
#include "tests/support/EventCounter.h"
#include "tests/support/editor/EditorTest.h"
#include "tests/support/gui/ShownFilePanel.h"
#include "tests/support/gui/ShownMenus.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <sys/stat.h>

namespace Quarx::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

struct Presets : SEditorTest {
    Presets() { instance.Open(); }

    // Appends the name as it stands: callers add the extension where they need it, and an empty
    // name answers the folder itself.
    std::string UserPreset(const std::string& name) {
        return instance.Connections().GetDataPath()->GetUserPresetsFolder() + name;
    }
    DataModel::ICaptureParam& Gain() { return instance.Param(CTestFilter::kGain); }
    // The titles lead through the sub-menus, as in \"Sub\", \"Kept\", and must be queued before
    // the menu opens.
    void Choose(CEditedInstance& target, std::vector<std::string> titles) {
        menus.Choose(std::move(titles));
        Run(target, "OpenPresetsMenu");
    }

    CEditedInstance instance{{.hasBuiltInPresets = true}};
};

TEST_F(Presets, SaveAsWritesAFileThatTheMenuListsAndRestores) {
    instance.DragGain(30);
    const double saved = Gain().GetValue();
    // No preset file of the user's is in force yet, so there is nothing that a plain save could
    // write to.
    EXPECT_FALSE(instance.Action("SaveCurrentPreset").IsEnabled());

    panels.Choose(UserPreset("Mine"));
    Run(instance, "SavePreset");
    EXPECT_EQ(panels.GetShown().back().file, "Default");
    EXPECT_TRUE(System::FileExists(UserPreset("Mine.preset").c_str()));
    EXPECT_EQ(instance.GetPresetName(), "Mine");
    EXPECT_FALSE(instance.IsModified());

    instance.DragGain(-30);
    Choose(instance, {"Mine"});
    EXPECT_THAT(menus.GetShown().back(), StartsWith("Factory Presets [Silent, Loud], Mine, -, MIDI Program Change ["));
    EXPECT_THAT(menus.GetShown().back(), HasSubstr("], -, Load..., Save, Save As..., -, Copy, "));
    EXPECT_EQ(Gain().GetValue(), saved);
    EXPECT_FALSE(instance.IsModified());

    Gain().SetValue(0.25);
    Run(instance, "SaveCurrentPreset");
    // The menu lists Silent, Loud, Mine, so the next after Mine goes round to Silent, and the
    // previous one goes back round to Mine, with the 0.25 saved just before.
    Run(instance, "NextPreset");
    EXPECT_EQ(instance.GetPresetName(), "Silent");
    EXPECT_FALSE(instance.Action("SaveCurrentPreset").IsEnabled());
    Run(instance, "PreviousPreset");
    EXPECT_EQ(Gain().GetValue(), 0.25);
    // Loading a preset is a step in the history, so undoing the last one returns to Silent.
    Run(instance, "Undo");
    EXPECT_EQ(instance.GetPresetName(), "Silent");
    EXPECT_THAT(TakeAlerts(), IsEmpty());
}

// Replaces what stands between the quotes of the first progName item, which the state must
// contain. With progName=\"Default\", start is at the D and 7 characters give way to the name. The
// name goes in unescaped, so a test can place raw bytes there.
std::string WithPresetName(std::string state, const std::string& name) {
    const std::string item = "progName=\"";
    const std::size_t start = state.find(item) + item.size();
    return state.replace(start, state.find('"', start) - start, name);
}

// A state or a preset file from anyone names the preset; Return in the panel used to save it wherever the name led.
TEST_F(Presets, SavingUnderANameFromADocumentStaysInThePresetsFolder) {
    const std::string elsewhere = folders.Root().Path("elsewhere");
    System::CreateDirectory(elsewhere.c_str());
    const std::string original = instance.SaveState();
    // Each name comes with what the panel should propose for it: only its last part, x or y, and
    // nothing where no usable part is left, as with \"..\". The first climbs to the root and down
    // again, so the leading slash of the other folder is cut off.
    const struct {
        std::string name;
        const char* proposed;
    } cases[] = {{"../../../../../../../../" + elsewhere.substr(1) + "/x", "x"},
                 {elsewhere + "/y", "y"},
                 {"..", ""},
                 {"//", ""}};
    for (const auto& [name, proposed] : cases) {
        ASSERT_TRUE(instance.LoadState(WithPresetName(original, name))) << name;
        Tick();
        // Accepts the panel as it appears, so the file goes wherever the editor itself proposed.
        panels.AcceptProposal();
        Run(instance, "SavePreset");
        EXPECT_EQ(panels.GetShown().back().file, proposed) << name;
        EXPECT_EQ(panels.GetShown().back().folder, UserPreset("")) << name;
    }
    EXPECT_TRUE(System::FileExists(UserPreset("x.preset").c_str()));
    EXPECT_TRUE(System::FileExists(UserPreset("y.preset").c_str()));
    // Counts the entries of the other folder. Zero shows that neither the climbing name nor the
    // absolute one led a file there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(elsewhere), {}), 0);
    EXPECT_THAT(TakeAlerts(), IsEmpty());
}

TEST_F(Presets, AFileNameThatIsNotUtf8IsShownAndSavedAsTheMenuShowsIt) {
    // The byte E9 alone is no valid UTF-8. It is used both in the file's name and inside the
    // document.
    const std::string path = UserPreset("Caf\xE9") + ".preset";
    WriteFile(path, WithPresetName(instance.SaveState(), "Caf\xE9"));
    // The three bytes are U+FFFD, the replacement character, in UTF-8, which stands for the single
    // invalid byte.
    const std::string shown = "Caf\xEF\xBF\xBD";
    Choose(instance, {shown});
    EXPECT_THAT(menus.GetShown().back(), HasSubstr("], " + shown + ", -, "));
    EXPECT_EQ(instance.GetPresetName(), shown);

    Gain().SetValue(0.25);
    Run(instance, "SaveCurrentPreset");
    // Read from the original path with its raw byte: saving keeps the file where it is, and only
    // the name inside the document changes to the shown form.
    const std::string saved = ReadFile(path);
    // Converting valid text leaves it unchanged, so the two are equal only if the saved document
    // is valid UTF-8.
    EXPECT_EQ(CoreUtilities::ToValidUtf8(saved).GetString(), saved) << "the document says it is UTF-8";
    EXPECT_THAT(saved, HasSubstr("progName=\"" + shown + "\""));
    EXPECT_THAT(TakeAlerts(), IsEmpty());
}

/// Lets the real panel appear, and answers it with a name in a folder as its user would.
void AnswerRealPanel(CScriptedFilePanels& panels, const std::string& folder, const char* name) {
    // Runs later, once the panel is up, so the folder is copied into the lambda. The name is kept
    // as a pointer and must outlive the call, as a literal does.
    panels.LetAppearFor([folder, name] {
        GtkWidget* panel = FindShownFilePanel();
        gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(panel), folder.c_str());
        gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(panel), name);
        gtk_dialog_response(GTK_DIALOG(panel), GTK_RESPONSE_ACCEPT);
    });
}

// Other plug-ins keep their presets where their browsers list them; one saved elsewhere could not be found again.
TEST_F(Presets, SaveAsTakesOnlyAPlaceInsideThePresetsFolder) {
    const std::string elsewhere = folders.Root().Path("elsewhere");
    const std::string inside = UserPreset("Sub");
    for (const std::string& folder : {elsewhere, inside})
        std::filesystem::create_directories(folder);
    // The link's own path lies in the presets folder but leads out of it, so comparing the
    // beginnings of paths would not be enough to refuse it.
    std::filesystem::create_directory_symlink(elsewhere, UserPreset("Link"));

    for (const std::string& outside : {elsewhere, UserPreset("Link"), UserPreset("../")}) {
        AnswerRealPanel(panels, outside, "Away.preset");
        Run(instance, "SavePreset");
        EXPECT_THAT(TakeAlerts(), ElementsAre("Save Preset Error: Presets are saved in the Presets folder, where the "
                                              "presets menu lists them. Please choose a place inside " +
                                              UserPreset("")))
            << outside;
    }
    // The refused saves through the folder itself and through the link must both have left it
    // empty.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(elsewhere), {}), 0);

    AnswerRealPanel(panels, inside, "Kept.preset");
    Run(instance, "SavePreset");
    EXPECT_THAT(TakeAlerts(), IsEmpty());
    EXPECT_TRUE(System::FileExists((inside + "/Kept.preset").c_str()));
    // A sub-folder is allowed, and the menu reaches the preset through a sub-menu of the same
    // name.
    Choose(instance, {"Sub", "Kept"});
    EXPECT_EQ(instance.GetPresetName(), "Kept");
}

// A name that no file can hold, or that its folder hides, is said to be so and comes back to be mended; a name with a
// dot of its own still gets the extension that the menu lists.
TEST_F(Presets, SaveAsKeepsANameThatTheMenuCouldNotListForTheUserToMend) {
    // The extension takes 7 bytes, so 249 characters make 256, one above the limit of 255. The 248
    // used further down make exactly 255 and are accepted.
    const std::string tooLong(249, 'n');
    const struct {
        std::string typed;
        std::string alert;
    } refused[] = {
        {tooLong,
         "Save Preset Error: A preset's file name, with its extension, may be at most 255 bytes long, and this "
         "one is 256. Please choose a shorter name."},
        {".Hidden mix", "Save Preset Error: A preset's name may not begin with \".\": its file would be hidden, and "
                        "neither the presets menu nor the file panels would list it. Please choose another name."},
    };
    for (const auto& [typed, alert] : refused) {
        panels.Choose(UserPreset(typed));
        Run(instance, "SavePreset");
        EXPECT_THAT(TakeAlerts(), ElementsAre(alert));
        // The last panel recorded is the one that came back after the alert. It holds the refused
        // name, already with its extension, for the user to change.
        EXPECT_EQ(panels.GetShown().back().file, typed + ".preset");
        EXPECT_EQ(panels.GetShown().back().folder, UserPreset(""));
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(UserPreset("")), {}), 0);

    // Two answers are queued for one save: the first is refused with an alert, and the second
    // answers the panel that comes back.
    panels.Choose(UserPreset(".Hidden mix"));
    panels.Choose(UserPreset("Mix 1.5"));
    Run(instance, "SavePreset");
    EXPECT_THAT(TakeAlerts(), testing::SizeIs(1));
    // The \".5\" is part of the name and not taken for an extension, so .preset is still added.
    EXPECT_TRUE(System::FileExists(UserPreset("Mix 1.5.preset").c_str()));
    panels.Choose(UserPreset(std::string(248, 'n')));
    Run(instance, "SavePreset");
    EXPECT_TRUE(System::FileExists(UserPreset(std::string(248, 'n') + ".preset").c_str()));
    EXPECT_THAT(TakeAlerts(), IsEmpty());
    Choose(instance, {"Mix 1.5"});
    EXPECT_EQ(instance.GetPresetName(), "Mix 1.5");
}

bool Overlap(const GdkRectangle& one, const GdkRectangle& other) {
    // With no rectangle to fill in, GDK only answers whether the two share an area.
    return gdk_rectangle_intersect(&one, &other, nullptr);
}

// A long name would make both menus as wide as the screen, and the presets' sub-menu would cover the main menu.
TEST_F(Presets, ALongNameIsCutInTheMenusAndReadWholeInItsTooltip) {
    // The name has 10 + 226 + 9 = 245 characters and 252 with the extension, so the file can still
    // exist while its menu item would be very wide.
    const std::string name = "Drum bus, " + std::string(226, 'x') + ", take 12";
    WriteFile(UserPreset(name + ".preset"), WithPresetName(instance.SaveState(), name));
    std::string tooltip;
    GdkRectangle main{};
    GdkRectangle presets{};
    GdkRectangle screen{};
    // Runs while the main menu is up, before ShowMainMenu returns, so the variables captured by
    // reference are filled in when the checks below read them.
    menus.LetAppear([&] {
        GtkWidget* menu = nullptr;
        GtkWidget* item = nullptr;
        // Keeps looking through the shown menus until one holds the Presets item, and notes both
        // the item and its menu.
        User::RunUntil([&] {
            for (GtkWidget* shown : FindShownMenus()) {
                if (GtkWidget* found = FindMenuItem(shown, "Presets"))
                    std::tie(menu, item) = std::pair(shown, found);
            }
            return item != nullptr;
        });
        const GdkRectangle place = ScreenRectangleOf(item);
        // Resting the pointer on the middle of the item opens the sub-menu as a user would. Its
        // frame can be measured only once it is mapped, hence the wait that follows.
        User::MoveTo({place.x + place.width / 2, place.y + place.height / 2});
        User::RunUntil([&] { return gtk_widget_get_mapped(gtk_menu_item_get_submenu(GTK_MENU_ITEM(item))); });
        GtkWidget* submenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(item));
        main = GetScreenFrame(menu);
        presets = GetScreenFrame(submenu);
        gdk_monitor_get_workarea(gdk_display_get_primary_monitor(gdk_display_get_default()), &screen);
        if (GtkWidget* named = FindMenuItem(submenu, name)) {
            // GTK answers a new string that the caller frees, or null when there is no tooltip.
            // The text then stays empty and the comparison with the name fails.
            gchar* text = gtk_widget_get_tooltip_text(named);
            tooltip = text ? text : "";
            g_free(text);
        }
        // One Escape for the sub-menu and one for the main menu, which lets ShowMainMenu return.
        User::Stroke("Escape");
        User::Stroke("Escape");
    });
    instance.Editor().ShowMainMenu();
    EXPECT_EQ(tooltip, name);
    EXPECT_FALSE(Overlap(main, presets)) << presets.x << ", " << presets.width << " over " << main.x << ", "
                                         << main.width;
    EXPECT_LT(presets.width, screen.width / 2);
}

TEST_F(Presets, AFactoryFileIsNeverOverwritten) {
    // Puts a preset where the product's own data lies, outside the user's folder. Loading it is
    // allowed, writing to it is not.
    const std::string path = folders.Root().Write("data/Presets/Factory.preset", instance.SaveState());
    const std::string before = ReadFile(path);
    panels.Choose(path);
    Run(instance, "LoadPreset");
    EXPECT_EQ(panels.GetShown().back().file, "Preset File");
    EXPECT_EQ(instance.GetPresetName(), "Factory");

    // Changes the gain first, so that a save which did go through would leave other contents in
    // the file.
    Gain().SetValue(2);
    Run(instance, "SaveCurrentPreset");
    EXPECT_EQ(ReadFile(path), before);
}

TEST_F(Presets, AFailureLeavesTheFlagAndTheHistoryAlone) {
    // Two drags and one undo leave a step on either side, so the history has something to lose: a
    // new step would drop the redo.
    instance.DragGain(20);
    instance.DragGain(20);
    Run(instance, "Undo");
    Gain().SetValue(0.5); // so that a snapshot would be a new step
    const std::string damaged = UserPreset("Damaged.preset");
    WriteFile(damaged, "<Preset");

    const std::string inForce = instance.GetPresetName();
    panels.Choose(damaged);
    Run(instance, "LoadPreset");
    Choose(instance, {"Damaged"});
    EXPECT_EQ(instance.GetPresetName(), inForce);
    // The path continues below a regular file, where no file can be created, so the save has to
    // fail.
    panels.Choose(damaged + "/below a file.preset");
    Run(instance, "SavePreset");
    // Puts an object that is no preset on the clipboard under the preset's type. The menu
    // therefore offers Paste, and the failure comes only when the contents are read.
    Serialization::CObjectClipboard(System::CClipboard::GetInstance())
        .CopyObject(instance.Editor(), nullptr, "Preset_Test Maker_Test Filter_");
    Choose(instance, {"Paste"});

    const char* const loadError = "Load Preset Error: Could not load preset file. Invalid preset file.";
    // One alert for each failure, in order: the load by panel, the load by menu, the save and the
    // paste.
    EXPECT_THAT(TakeAlerts(), ElementsAre(loadError, loadError, "Save Preset Error: Could not save preset file.",
                                          "Paste Preset Error: Could not paste preset from clipboard."));
    EXPECT_TRUE(instance.IsModified());
    // Redo is still possible only because none of the four failures recorded a step.
    EXPECT_TRUE(instance.History().CanRedo());
}

TEST_F(Presets, CopyAndPasteCarryTheStateToAnotherInstanceOfTheProduct) {
    CEditedInstance second;
    // Another product name, and with it another clipboard type, so this instance must not offer to
    // paste what the first one copied.
    CEditedInstance stranger({.name = "Other Filter"});
    second.Open();
    stranger.Open();
    Gain().SetValue(0.5);
    instance.SkinParam("zoom").SetValue(4);

    Choose(instance, {"Copy"});
    Choose(second, {"Paste"});
    EXPECT_EQ(second.Param(CTestFilter::kGain).GetValue(), 0.5);
    EXPECT_EQ(second.SkinParam("zoom").GetValue(), 4);
    // Pasting counts as an edit in the receiving instance and can be undone there.
    EXPECT_TRUE(second.History().CanUndo());

    Run(stranger, "OpenPresetsMenu");
    // Paste stands in parentheses here, unlike the plain entry chosen in the second instance.
    EXPECT_THAT(menus.GetShown().back(), testing::AllOf(StartsWith("((None)), -, "), HasSubstr("Copy, (Paste)")));
}

TEST_F(Presets, AFileThatAppearedSinceTheLastMenuTakesThePlaceOfNone) {
    CEditedInstance withoutFactoryPresets;
    withoutFactoryPresets.Open();
    Run(withoutFactoryPresets, "OpenPresetsMenu");
    EXPECT_THAT(menus.GetShown().back(), StartsWith("((None)), -, "));

    // Written while the instance is already open, so the menu must look into the folder again each
    // time it is shown.
    WriteFile(UserPreset("Found") + ".preset", instance.SaveState());
    Run(withoutFactoryPresets, "OpenPresetsMenu");
    EXPECT_THAT(menus.GetShown().back(), StartsWith("Found, -, "));
}

TEST_F(Presets, TheMenuShowsTheNumbersThatProgramChangesSelect) {
    for (const char* name : {"A/Deep/Deeper/a", "A/Deep/b", "A/c", "B/d", "e"})
        WriteFile(UserPreset(name) + ".preset", instance.SaveState());
    Choose(instance, {"MIDI Program Change", "Channel 2"});
    // This text was recorded when the menu opened, before the choice took effect, so Disabled
    // still has the mark. The next menu marks Channel 2.
    EXPECT_THAT(menus.GetShown().back(), HasSubstr("[*Disabled, All Channels, Channel 1, "));
    EXPECT_EQ(instance.Connections().GetDefaultSettings()->GetProgramChangeChannel(), 2);

    Run(instance, "OpenPresetsMenu");
    // Numbers read bank/program. An entry at the top level takes a bank, and the presets below it
    // are counted on through its sub-folders: within A, a is 0, b is 1 and c is 2. A preset at the
    // top level, such as e, has a bank to itself.
    EXPECT_THAT(menus.GetShown().back(),
                StartsWith("000 - Factory Presets [000/000 - Silent, 000/001 - Loud], "
                           "001 - A [001 - Deep [001 - Deeper [001/000 - a], 001/001 - b], 001/002 - c], "
                           "002 - B [002/000 - d], 003/000 - e, -, "
                           "MIDI Program Change [Disabled, All Channels, Channel 1, *Channel 2, "));

    CEventCounter renames(instance.Editor().GetPresetNameChangedEvent());
    // Selects e and then c within one turn, by the numbers shown above. Only the later one takes
    // effect, and the name's change is announced once.
    EXPECT_TRUE(instance.Core().GetPresetsManager().SelectProgram(3, 0));
    EXPECT_TRUE(instance.Core().GetPresetsManager().SelectProgram(1, 2));
    Tick();
    EXPECT_EQ(instance.GetPresetName(), "c");
    EXPECT_EQ(renames.Take(), 1);
}

TEST_F(Presets, ManyPresetsAreListedInRangesOfAtMost128) {
    const std::string state = instance.SaveState();
    for (int index = 0; index < 5'000; ++index) {
        // The letter, five digits and the closing zero take 7 of the 16 bytes.
        char name[16];
        std::snprintf(name, sizeof name, "p%05d", index);
        WriteFile(UserPreset(name) + ".preset", state);
    }
    // Preset 200 lies in the second range, 128 to 255. The last range starts at 39 * 128 = 4992
    // and holds the remaining 8.
    Choose(instance, {"p00128 - p00255", "p00200"});
    EXPECT_EQ(instance.GetPresetName(), "p00200");
    // Refers to the recorded text itself, which holds as long as no further menu is opened here.
    const std::string& shown = menus.GetShown().back();
    EXPECT_THAT(shown, StartsWith("Factory Presets [Silent, Loud], p00000 - p00127 [p00000, p00001, "));
    EXPECT_THAT(shown, HasSubstr(", p00127], p00128 - p00255 [p00128, "));
    EXPECT_THAT(shown,
                HasSubstr(", p04992 - p04999 [p04992, p04993, p04994, p04995, p04996, p04997, p04998, p04999], -, "));
}

TEST_F(Presets, TheUserDefaultStartsNewInstancesUntilItIsCleared) {
    Gain().SetValue(0.5);
    Run(instance, "SaveAsDefaultPreset");
    // A fresh instance takes the default up when it is made, without being opened. Once the
    // default is cleared, a fresh one starts at the gain's own 1.
    EXPECT_EQ(CEditedInstance().Param(CTestFilter::kGain).GetValue(), 0.5);
    Choose(instance, {"Clear User Default"});
    EXPECT_EQ(CEditedInstance().Param(CTestFilter::kGain).GetValue(), 1);
}

// Opening a pipe for reading waits for a writer, and a new instance used to wait for good.
TEST_F(Presets, AUserDefaultThatIsNoRegularFileIsPassedOver) {
    Run(instance, "SaveAsDefaultPreset");
    std::string path;
    // Searches the whole temporary tree for the file just saved, so the test need not know in
    // which folder it lies.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folders.Root().Path()))
        path = entry.path().filename() == "UserDefault.preset" ? entry.path().string() : path;
    ASSERT_TRUE(System::DeleteFile(path.c_str()));
    // A pipe takes the file's place under the same name. Nobody writes to it, so the check below
    // is reached only if making an instance does not wait for it.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    EXPECT_EQ(CEditedInstance().Param(CTestFilter::kGain).GetValue(), 1);
}

TEST_F(Presets, ResettingMIDIFollowsTheGlobalSettingsAgain) {
    auto& setting = instance.Core().GetMIDIController().GetInputCCSettings()[1];
    auto& followsGlobal = *instance.Connections().GetUseDefaultInputCCSettings();
    const int global = setting.GetNumber();
    // Stops following the global settings before the number is changed, so that the preset has a
    // setting of its own to reset.
    followsGlobal.SetValue(false);
    setting.SetNumber(global + 5);

    Run(instance, "ResetPresetMIDISettings");
    EXPECT_EQ(setting.GetNumber(), global);
    EXPECT_TRUE(followsGlobal.GetValue());
}

TEST_F(Presets, ExportWritesEveryFactoryPreset) {
    instance.Editor().ExportFactoryPresets();
    // The files may appear only after the call has returned, so the UI runs on until the one for
    // Loud is there.
    User::RunUntil([&] { return System::FileExists(UserPreset("Factory/Loud.preset").c_str()); });
    // Factory is the exported folder among the user's presets, not the built-in Factory Presets
    // entry, so the gains 0 and 2 are read back from the written files.
    Choose(instance, {"Factory", "Silent"});
    EXPECT_EQ(Gain().GetValue(), 0);
    Choose(instance, {"Factory", "Loud"});
    EXPECT_EQ(Gain().GetValue(), 2);
}

} // namespace
} // namespace Quarx::Testing
