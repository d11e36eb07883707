/*
 * Checks the settings that the instances of one product share, both in memory and in the file that
 * outlives them. Most tests save known values through SaveEdited, whose instance is gone when it
 * returns, then change the file or the surroundings and look at what a new instance picks up. An
 * edit made through one instance reaches the others at once, but needs a successful Save to
 * survive the last of them.
 */
#include "foundation/system/ConfinedFile.h"
#include "tests/plugin/CoreTest.h"

#include <filesystem>

namespace Quarx::Audio::Plugin {
namespace {

class GlobalSettings : public CCoreTest {
protected:
    static IAudioPluginDefaultSettings& Of(CTestInstance& instance) {
        return *instance.Connections().GetDefaultSettings();
    }

    static void TieGainGlobally(CTestInstance& instance, int controller) {
        CMIDICCSettings settings(InputCCs(instance).GetCount());
        // Reads the current defaults into a copy, changes one entry and hands the whole set back,
        // so the ties of the other parameters are kept.
        Of(instance).GetInputCCSettings(settings);
        TieGain(settings, controller);
        Of(instance).SetInputCCSettings(settings);
    }

    static void SaveEdited() {
        CTestInstance instance;
        Of(instance).SetSkinFile("/skins/mine.xml");
        Of(instance).SetOutputRefreshRate(20);
        Of(instance).SetProgramChangeChannel(16);
        TieGainGlobally(instance, 9);
        ASSERT_TRUE(Of(instance).Save());
    }

    const std::string m_file =
        m_folders.Root().Path("home/.config/Preferences/Test Maker/Test Filter/GlobalSettings.xml");
};

TEST_F(GlobalSettings, OutliveTheLastInstanceOnlyWhenSaved) {
    SaveEdited();
    {
        CTestInstance unsaved;
        // Never saved, so 99 is lost when this instance goes at the end of the block, and the next
        // one reads 20 from the file.
        Of(unsaved).SetOutputRefreshRate(99);
    }
    CTestInstance instance;
    EXPECT_STREQ(Of(instance).GetSkinFile(), "/skins/mine.xml");
    EXPECT_EQ(Of(instance).GetOutputRefreshRate(), 20);
    EXPECT_EQ(Of(instance).GetProgramChangeChannel(), 16);
    // Controller 9 at its top value of 127 puts the gain at 2, so an input of 1 comes out as 2.
    EXPECT_EQ(instance.Render(1, 1, 8, {{0xB0, 9, 127}}), 2);
}

TEST_F(GlobalSettings, ADamagedOrForeignFileIsIgnoredWhole) {
    SaveEdited();
    const std::string sound = ReadFile(m_file);
    // The file is in turn cut in half, given a controller that is no number, one past the highest
    // (127), a channel past 16, and a foreign root element. The skin and the refresh rate are
    // intact in most of these texts, yet the defaults are expected: one bad value discards the
    // whole file.
    for (const std::string& text :
         {sound.substr(0, sound.size() / 2), Replaced(sound, "number=\"9\"", "number=\"x\""),
          Replaced(sound, "number=\"9\"", "number=\"128\""),
          Replaced(sound, "channel=\"0\" version=\"3\" number=\"9\"", "channel=\"17\" version=\"3\" number=\"9\""),
          Replaced(Replaced(sound, "<GlobalSettings", "<Global"), "</GlobalSettings", "</Global")}) {
        WriteFile(m_file, text);
        CTestInstance instance;
        EXPECT_EQ(Of(instance).GetSkinFile().GetString(), m_folders.Root().Path("data/Skins/default.xml"));
        EXPECT_EQ(Of(instance).GetOutputRefreshRate(), 50);
    }
}

TEST_F(GlobalSettings, AFailedSaveKeepsTheOldFile) {
    SaveEdited();
    const std::string before = ReadFile(m_file);
    CTestInstance instance;
    // Curve 99 is a value that cannot be written, so Save reports failure and the file must keep
    // its former content.
    InputCCs(instance)[0].SetCurve(99);
    Of(instance).SetInputCCSettings(InputCCs(instance));
    EXPECT_FALSE(Of(instance).Save());
    EXPECT_EQ(ReadFile(m_file), before);
}

// A skin lying loose among the user's skins or presets would otherwise write into its neighbours' folders.
TEST_F(GlobalSettings, TheUsersSkinsAndPresetsFoldersAreSharedByAllSkins) {
    const std::string product = m_folders.Root().Path("home/Documents/Test Maker/Test Filter/");
    std::filesystem::create_directories(product + "Skins/Mine");
    EXPECT_TRUE(System::IsFolderOfItsOwn((product + "Skins/Mine").c_str()));
    CTestInstance instance;
    // The empty name stands for the product's folder itself and ".." for the maker's folder above
    // it.
    for (const std::string shared : {"", "Skins", "Presets", ".."})
        EXPECT_FALSE(System::IsFolderOfItsOwn((product + shared).c_str())) << shared;
    EXPECT_TRUE(System::IsFolderOfItsOwn((product + "Skins/Mine").c_str()));
}

TEST_F(GlobalSettings, TheFactorySkinIsFoundAgainInAMovedBundle) {
    {
        CTestInstance instance;
        Of(instance).SetSkinFile(Of(instance).GetFactorySkinFile());
        ASSERT_TRUE(Of(instance).Save());
    }
    // The first instance has gone, so the next one reads the saved file. The factory skin was
    // chosen under the old data path and must come out under the new one.
    const CPluginDataPathOverride moved("/moved");
    CTestInstance instance;
    EXPECT_STREQ(Of(instance).GetSkinFile(), "/moved/Skins/default.xml");
}

TEST_F(GlobalSettings, InstancesFollowTheControllerSettingsUntilTheyHaveTheirOwn) {
    CTestInstance following;
    CTestInstance independent;
    // Has another product name, and so must not see the defaults edited below.
    CTestInstance otherProduct(MakeTestDescriptor({.name = "Other"}));
    const std::string followingState = following.SaveState();
    independent.Connections().GetUseDefaultInputCCSettings()->SetValue(false);

    TieGainGlobally(independent, 9);

    EXPECT_EQ(InputCCs(following)[1].GetNumber(), 9);
    // Following the defaults is not an edit of the instance: its saved state stays the same though
    // its controller has changed.
    EXPECT_EQ(following.SaveState(), followingState);
    EXPECT_EQ(InputCCs(independent)[1].GetNumber(), 0);
    EXPECT_EQ(InputCCs(otherProduct)[1].GetNumber(), 0);
    // The state was saved while its instance followed the defaults, so loading it makes this one
    // follow them too, and the 9 it had ignored appears.
    ASSERT_TRUE(independent.LoadState(followingState));
    EXPECT_EQ(InputCCs(independent)[1].GetNumber(), 9);
}

} // namespace
} // namespace Quarx::Audio::Plugin
