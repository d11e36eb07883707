/*
 * Checks which skin an editor ends up with and what the user is told on the way, from the preset's
 * own file through the global one to the factory one. The tests write small skin files whose names
 * tell which of them was loaded. A preset's own skin is kept in the saved state and the global one
 * in the settings and their file, so the tests look at both. TakeAlerts hands over the alerts
 * gathered so far, so each call sees only those raised since the last.
 */
#include "audio/connections/AudioPluginDefaultSettings.h"
#include "plugin-gui/AudioPluginSkinGUI.h"
#include "plugin/settings/AudioPluginDataPath.h"
#include "tests/support/EventCounter.h"
#include "tests/support/GeometryPrinters.h"
#include "tests/support/editor/EditorTest.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace Quarx::Testing {
namespace {

using namespace Audio::Plugin;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

// Only the start is matched, because the rest of a report names the file and its errors.
const auto kParserReport = StartsWith("Skin Parsing Error: ");
constexpr const char* kChooseAnother = "Error: Could not load skin. Please choose a valid skin file or cancel.";

// The instance is made but not opened, so a test can put skins and settings in place before the
// first load.
struct Skins : SEditorTest {
    // Gives only the path and writes nothing. The name is appended directly, so the folder has to
    // end in its separator.
    std::string UserSkin(const std::string& name) {
        return instance.Connections().GetDataPath()->GetUserSkinsFolder() + name;
    }
    IAudioPluginDefaultSettings& Settings() { return *instance.Connections().GetDefaultSettings(); }
    // Reads the file itself, so a match proves that a setting was written and not just held in
    // memory.
    std::string ReadSettingsFile() {
        const auto& paths = dynamic_cast<const CAudioPluginDataPath&>(*instance.Connections().GetDataPath());
        return ReadFile(paths.GetGlobalSettingsFile().GetString());
    }

    CEditedInstance instance;
};

TEST_F(Skins, APersistentValueSurvivesReopeningAFailedLoadAndAHostsSave) {
    instance.Open();
    instance.SkinParam("zoom").SetValue(7);
    instance.Editor().Close();
    instance.Open();
    EXPECT_EQ(instance.SkinParam("zoom").GetValue(), 7);

    // This one gets through its first pass, so a part of it is built.
    instance.Editor().Close();
    WriteSkin("data/Skins/default.xml", "Factory", R"(<PARAM id="zoom"/>)");
    instance.Open();
    // The empty name shows that the load failed and left no skin in the editor.
    EXPECT_EQ(instance.GetSkinName(), "");
    instance.Editor().Close();
    WriteSkin("data/Skins/default.xml", "Factory");

    CEditedInstance restored;
    // The state is saved with the editor closed and after the failed load, so the 7 must be kept
    // outside any skin that is open.
    ASSERT_TRUE(restored.LoadState(instance.SaveState()));
    for (CEditedInstance* each : {&instance, &restored}) {
        each->Open();
        EXPECT_EQ(each->SkinParam("zoom").GetValue(), 7);
    }
}

TEST_F(Skins, NeitherTheSkinNorTheHostMakesAnEditorLargerThanItsBound) {
    // An editor of 32767 by 32767 pixels asked for 4 GiB of buffers, and got none.
    WriteFile(folders.Root().Path("data/Skins/default.xml"),
              R"(<SKIN name="Huge"><WIDGET width="32767" height="32767"/></SKIN>)");
    CEditedInstance huge;
    huge.Open();
    Tick();
    EXPECT_EQ(huge.GetSkinName(), "Huge");
    EXPECT_EQ(huge.Editor().GetSize(), Core::C2DSize(4096, 4096));

    huge.Editor().SetBounds(Core::C2DRectangle(Core::C2DPoint(0, 0), Core::C2DSize(20000, 100000)));
    Tick();
    // The height fits an area of 4096 * 4096 = 16777216 pixels: divided by the width of 3200 that
    // gives 5242.88, cut to 5242.
    EXPECT_EQ(huge.Editor().GetSize(), Core::C2DSize(3200, 5242));
    huge.Editor().SetBounds(Core::C2DRectangle(Core::C2DPoint(0, 0), Core::C2DSize(300, 200)));
    Tick();
    // A size within the bound is taken as asked, even after one that was cut down.
    EXPECT_EQ(huge.Editor().GetSize(), Core::C2DSize(300, 200));
}

TEST_F(Skins, ABrokenPresetSkinFallsBackToTheGlobalAndThenTheFactorySkin) {
    Settings().SetSkinFile(WriteBrokenSkin("global.xml").c_str());
    instance.Editor().SetSkinFilePath(WriteBrokenSkin("own.xml").c_str());
    // One file is given for two panels, so the second is left without a choice, and that ends the
    // search for a preset skin.
    panels.Choose(WriteBrokenSkin("other.xml"));
    instance.Open();

    // The first report is for own.xml, the second for other.xml from the panel, and the third for
    // global.xml, after which the factory skin loads without a question.
    EXPECT_THAT(TakeAlerts(), ElementsAre(kParserReport, kChooseAnother, kParserReport, kChooseAnother,
                                          "Information: Loading global skin.", kParserReport,
                                          "Error: Could not load global skin. Loading factory default skin instead."));
    ASSERT_EQ(panels.GetShown().size(), 2u);
    EXPECT_EQ(panels.GetShown()[1].title, "Choose skin for current preset");
    // The panel still offers the preset's own file, although other.xml was the last one tried.
    EXPECT_EQ(panels.GetShown()[1].file, "own.xml");
    EXPECT_EQ(instance.GetSkinName(), "Factory");
    // The fallback also replaces the broken paths: the settings now name the factory skin, and the
    // preset has no path of its own.
    EXPECT_EQ(Settings().GetSkinFile(), Settings().GetFactorySkinFile());
    EXPECT_THAT(instance.SaveState(), Not(HasSubstr("skinFile")));
}

TEST_F(Skins, WithoutAFactorySkinTheUserChoosesAGlobalOneOrTheEditorStaysEmpty) {
    WriteBrokenSkin("data/Skins/default.xml");
    instance.Open();
    // The global skin is the factory one here, so the same broken file is reported twice: first as
    // the global skin, then, after a panel without a choice, as the last fallback.
    EXPECT_THAT(TakeAlerts(),
                ElementsAre(kParserReport, kChooseAnother, kParserReport,
                            "Error: Could not load factory default skin. Please reinstall the software."));

    panels.Choose(WriteSkin("chosen.xml", "Chosen"));
    instance.Open();
    EXPECT_EQ(panels.GetShown().back().title, "Choose global skin");
    EXPECT_EQ(instance.GetSkinName(), "Chosen");
    // A skin chosen in place of the global one becomes the global setting and is written at once.
    EXPECT_THAT(ReadSettingsFile(), HasSubstr("chosen.xml"));
}

TEST_F(Skins, AnAttemptThatGotNoViewLeavesNothingRegistered) {
    // The editor is not open yet, so the load fails although the file is good, and no parser
    // report may blame the file. Opening it afterwards must find nothing left over that raises an
    // alert.
    EXPECT_FALSE(instance.Editor().SetSkinFilePathAndLoad(WriteSkin("own.xml", "Own").c_str()));
    EXPECT_THAT(TakeAlerts(), Not(testing::Contains(kParserReport)));
    instance.Open();
    EXPECT_THAT(TakeAlerts(), IsEmpty());
}

TEST_F(Skins, TheMenuListsTheFoldersAndAChosenSkinLoadsInPlace) {
    for (const char* name : {"data/Skins/deep/hidden.xml", "data/Skins/upper.XML"})
        WriteSkin(name, "Unlisted");
    // A folder with one skin becomes a single entry, one with several a submenu, and one without
    // skins is left out. Folders deeper than that are not listed. Each skin is named after its
    // path, so GetSkinName tells which file was loaded.
    for (const char* name : {"pair/a.xml", "pair/b.xml", "pair/deeper/c.xml", "single/skin.xml", "none/x.txt", "z.xml"})
        WriteSkin(UserSkin(name), name);
    instance.Open();

    ChooseFromMainMenu(instance, {"Preset Skin", "Pair", "B"});
    // This is the menu as it was before the choice: the preset still follows the global skin, so
    // that entry is ticked with a star, and the parentheses mark entries that cannot be chosen.
    EXPECT_THAT(menus.GetShown().back(),
                HasSubstr("Preset Skin [Default, -, Pair [A, B], Single, Z, -, (*Use Global Skin), Load..., -, "
                          "(Save As Global Skin)], -, (Undo), (Redo), -, "));
    EXPECT_EQ(instance.GetSkinName(), "pair/b.xml");
    EXPECT_EQ(instance.Editor().GetSkinWindow().GetPosition(), (Core::C2DPoint{0, 0}));
    EXPECT_TRUE(instance.IsModified());
    EXPECT_THAT(instance.SaveState(), HasSubstr("%USER_SKINS_PATH%/pair/b.xml"));

    instance.Editor().SetConnections(&instance.Connections());
    instance.Open();
    EXPECT_EQ(instance.GetSkinName(), "pair/b.xml") << "connecting anew keeps a preset's own skin";

    Run(instance, "Undo");
    EXPECT_EQ(instance.GetSkinName(), "Factory");
    Run(instance, "Redo");
    EXPECT_EQ(instance.GetSkinName(), "pair/b.xml");

    ChooseFromMainMenu(instance, {"Preset Skin", "Use Global Skin"});
    EXPECT_EQ(instance.GetSkinName(), "Factory");
    ChooseFromMainMenu(instance, {"Preset Skin", "Single"});
    // This moves the path from the preset to the settings: the file then names the skin, and the
    // preset's state no longer does.
    ChooseFromMainMenu(instance, {"Preset Skin", "Save As Global Skin"});
    EXPECT_THAT(ReadSettingsFile(), HasSubstr("single/skin.xml"));
    EXPECT_THAT(instance.SaveState(), Not(HasSubstr("skinFile")));
    EXPECT_THAT(TakeAlerts(), IsEmpty());
}

TEST_F(Skins, AGlobalSettingThatCannotBeSavedIsKeptInMemoryAndReported) {
    WriteSkin(UserSkin("single/skin.xml"), "single");
    instance.Open();
    // A folder in the settings file's place: nothing can be written there.
    const auto& paths = dynamic_cast<const CAudioPluginDataPath&>(*instance.Connections().GetDataPath());
    std::filesystem::create_directories(paths.GetGlobalSettingsFile().GetString());
    const char* const unsaved = "Save Settings Error: Could not save the global settings: their file cannot be "
                                "written. The change holds only until the plug-in is closed.";

    // The channel is a global setting too, so changing it meets the same unwritable file.
    ChooseFromMainMenu(instance, {"Presets", "MIDI Program Change", "Channel 2"});
    EXPECT_THAT(TakeAlerts(), testing::ElementsAre(unsaved));
    EXPECT_EQ(Settings().GetProgramChangeChannel(), 2);

    ChooseFromMainMenu(instance, {"Preset Skin", "Single"});
    // A preset's own skin does not touch the settings file, so choosing one raises no alert.
    EXPECT_THAT(TakeAlerts(), IsEmpty());
    ChooseFromMainMenu(instance, {"Preset Skin", "Save As Global Skin"});
    EXPECT_THAT(TakeAlerts(), testing::ElementsAre(unsaved));
    EXPECT_THAT(std::string(Settings().GetSkinFile()), HasSubstr("single/skin.xml"));
}

TEST_F(Skins, CancellingTheChoiceOfAFileChangesNothing) {
    instance.Open();
    const std::string before = instance.SaveState();
    // This file fails to load and no other is given after it, so the whole attempt must leave the
    // skin, the state and the history as they were.
    panels.Choose(WriteBrokenSkin("broken.xml"));
    ChooseFromMainMenu(instance, {"Preset Skin", "Load..."});
    EXPECT_EQ(instance.GetSkinName(), "Factory");
    EXPECT_EQ(instance.SaveState(), before);
    EXPECT_FALSE(instance.History().CanUndo());

    panels.Choose(WriteSkin("good.xml", "Good"));
    ChooseFromMainMenu(instance, {"Preset Skin", "Load..."});
    EXPECT_EQ(instance.GetSkinName(), "Good");
    EXPECT_TRUE(instance.History().CanUndo());
}

TEST_F(Skins, StoredPathsDoNotDependOnWhereThePlugInLies) {
    const IAudioPluginDataPath* paths = instance.Connections().GetDataPath();
    const std::string factory = paths->GetFactorySkinsFolder();
    // Each row is checked in both directions. Without a data path the placeholders cannot be used,
    // so a factory skin is stored under "Skins/" and must still decode to the factory folder.
    const struct {
        const IAudioPluginDataPath* folders;
        std::string path, stored;
    } cases[] = {
        {paths, factory + "a.xml", "%FACTORY_SKINS_PATH%/a.xml"},
        {paths, UserSkin("b/c.xml"), "%USER_SKINS_PATH%/b/c.xml"},
        {paths, "/elsewhere/d.xml", "/elsewhere/d.xml"},
        {nullptr, factory + "a.xml", "Skins/a.xml"},
    };
    for (const auto& [known, path, stored] : cases) {
        EXPECT_EQ(EncodeSkinPath(path.c_str(), known).View(), stored);
        EXPECT_EQ(DecodeSkinPath(stored.c_str(), known).View(), path);
    }
    // This stands outside the table because it works one way only: backslashes and doubled slashes
    // become single slashes, and decoding cannot bring them back.
    EXPECT_EQ(EncodeSkinPath("/a\\b//c.xml", paths).View(), "/a/b/c.xml");
}

} // namespace
} // namespace Quarx::Testing
