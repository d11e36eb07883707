// What the presets' and the global settings keep, and what the settings windows do without their services or their
// plug-in.
#include "audio/connections/AudioPluginDefaultSettings.h"
#include "plugin/settings/AudioPluginDataPath.h"
#include "tests/plugin-gui/SettingsWindowsTest.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace Quarx::Testing {
namespace {

using namespace Audio::Plugin;
using testing::ElementsAre;
// The suite's tests are in two files.
using SettingsWindows = SSettingsWindowsTest;

// The first click on check box 0 gives the preset a skin of its own, the second returns it to the
// global one. The global skin changes in between, and the preset must not follow it then.
TEST_F(SettingsWindows, APresetTakesASkinOfItsOwnAndGoesBackToTheGlobalOne) {
    const std::string own = WriteSkin("own.xml", "Own");
    EditPreset([&](const CDialog& dialog) {
        EXPECT_FALSE(dialog.Field(0)->IsEnabled() || dialog.Button("Browse...")->IsEnabled());
        Click(dialog.CheckBox(0));
        panels.Choose(own);
        Click(dialog.Button("Browse..."));
        // Only one file was handed to the panels, so the second press gets none and must leave the
        // path in the field alone.
        Click(dialog.Button("Browse..."));
        EXPECT_THAT(dialog.FieldTexts(), ElementsAre(own));
        Click(dialog.Button("Ok"));
    });
    EXPECT_EQ(instance->GetSkinName(), "Own");

    EditGlobal([&](const CDialog& dialog) {
        TypeInto(dialog.Field(0), WriteSkin("global.xml", "Global"));
        Click(dialog.Button("Ok"));
    });
    EXPECT_EQ(instance->GetSkinName(), "Own");

    EditPreset([&](const CDialog& dialog) {
        Click(dialog.CheckBox(0));
        Click(dialog.Button("Ok"));
    });
    // The preset takes up the global skin as it is now, not the one it followed before it had its
    // own.
    EXPECT_EQ(instance->GetSkinName(), "Global");
}

TEST_F(SettingsWindows, GlobalSettingsApplyAtOnceAndOutliveAllInstances) {
    EditGlobal([&](const CDialog& dialog) {
        EXPECT_EQ(dialog.Window().GetTitle(), "Test Filter Global Settings");
        panels.Choose(WriteSkin("global.xml", "Global"));
        Click(dialog.Button("Browse..."));
        TypeInto(dialog.Field(1), "47.6");
        User::Stroke("Tab");
        // The field shows a rounded number while the setting keeps what was typed: 47.6 reads as
        // 48 here and is still 47.6 below.
        EXPECT_EQ(dialog.Field(1)->GetText(), "48");
        dialog.ShowTab(kInputTab);
        // Field 0 belongs to the row for all inputs, and each input then has a channel and a
        // number, so the number of input 1 is field 1 + 2 * 1 + 1 = 4.
        TypeInto(dialog.Field(4), "33");
        Click(dialog.Button("Ok"));
    });
    // The first pass looks at the instance that was edited. The second looks at a new one, made
    // after the old one is gone, so its values must come from the settings file.
    for (const bool restarted : {false, true}) {
        if (restarted)
            Restart();
        EXPECT_EQ(instance->GetSkinName(), "Global");
        EXPECT_EQ(instance->Connections().GetDefaultSettings()->GetOutputRefreshRate(), 47.6);
        EXPECT_EQ(Input(1).GetNumber(), 33);
    }
}

TEST_F(SettingsWindows, ARefusedRefreshRateIsNamedInItsMessage) {
    EditGlobal([&](const CDialog& dialog) {
        TypeInto(dialog.Field(1), "fast");
        User::Stroke("Tab");
        Click(dialog.Button("Cancel"));
    });
    // Tab makes the field check its text, and Cancel must not report it again. The alert's title
    // ends at the full stop before the colon.
    EXPECT_THAT(TakeAlerts(), ElementsAre("Output data refresh rate takes a number from 1 to 500, not \"fast\".: "
                                          "Output data refresh rate stays at 50."));
}

// Neither the dialogs of a skin that fails to open nor its fallbacks: the skin that worked stays.
TEST_F(SettingsWindows, ATypedSkinPathThatDoesNotLoadIsOneMessageAndChangesNothing) {
    const std::string before = instance->SaveState();
    const std::string skin = instance->GetSkinName();
    const std::string global = instance->Connections().GetDefaultSettings()->GetSkinFile().GetString();
    const std::string path = folders.Root().Path("no such folder/skin.xml");
    EditGlobal([&](const CDialog& dialog) {
        TypeInto(dialog.Field(0), path);
        TypeInto(dialog.Field(1), "30");
        Click(dialog.Button("Ok"));
    });
    EXPECT_THAT(TakeAlerts(), ElementsAre("Skin Parsing Error: There were errors while parsing the skin:\n- error: " +
                                          path + ": file does not exist"));
    EXPECT_THAT(panels.GetShown(), testing::IsEmpty());
    EXPECT_EQ(instance->GetSkinName(), skin);
    // The new refresh rate is global, so it neither marks the preset as modified nor enters its
    // state.
    EXPECT_FALSE(instance->IsModified());
    EXPECT_EQ(instance->SaveState(), before);
    EXPECT_EQ(instance->Connections().GetDefaultSettings()->GetSkinFile().GetString(), global);
    // The refused path does not hold back the rest of the window: the rate typed beside it is
    // committed.
    EXPECT_EQ(instance->Connections().GetDefaultSettings()->GetOutputRefreshRate(), 30);
}

TEST_F(SettingsWindows, GlobalSettingsThatCannotBeSavedHoldInMemoryAndTheUserIsTold) {
    // A folder in the settings file's place: nothing can be written there.
    const auto& paths = dynamic_cast<const CAudioPluginDataPath&>(*instance->Connections().GetDataPath());
    std::filesystem::create_directories(paths.GetGlobalSettingsFile().GetString());
    EditGlobal([&](const CDialog& dialog) {
        TypeInto(dialog.Field(1), "30");
        // Tab leaves the field and Ok then accepts the window, but the failed save may be reported
        // only once.
        User::Stroke("Tab");
        Click(dialog.Button("Ok"));
    });
    EXPECT_THAT(TakeAlerts(), ElementsAre("Save Settings Error: Could not save the global settings: their file cannot "
                                          "be written. The change holds only until the plug-in is closed."));
    EXPECT_EQ(instance->Connections().GetDefaultSettings()->GetOutputRefreshRate(), 30);
}

TEST_F(SettingsWindows, MissingServicesLeaveOutWhatNeedsThem) {
    Restart({.hasOutputParams = false});
    GiveTheGainItsOwnController();
    CGUIConnections partial;
    partial.AssignFrom(&instance->Connections());
    partial.productInfo = nullptr;
    partial.defaultSettings = nullptr;
    partial.outputParams = nullptr;
    instance->Editor().SetConnections(&partial);

    // This call stands outside RunModal, so without the default settings it must return and open
    // no window.
    instance->Editor().ShowGlobalSettings();
    RunModal([&] { instance->Editor().ShowPresetSettings(); },
             [&](const CDialog& dialog) {
                 // The plug-in's name, which otherwise begins this title, is left out without the
                 // product info.
                 EXPECT_EQ(dialog.Window().GetTitle(), "Current Preset Settings");
                 // The output tab is the one left out, so kInputTab still is the index of the
                 // input tab.
                 EXPECT_EQ(dialog.Tabs().GetPageCount(), 2);
                 dialog.ShowTab(kInputTab);
                 TypeInto(dialog.Field(4), "33");
                 Click(dialog.CheckBox(0));
                 Click(dialog.Button("Ok"));
             });
    EXPECT_EQ(Input(1).GetNumber(), 33);

    // Assigning again brings back the three services, so only the MIDI controller is absent for
    // the next two calls.
    partial.AssignFrom(&instance->Connections());
    partial.midiController = nullptr;
    instance->Editor().SetConnections(&partial);
    instance->Editor().ShowPresetSettings();
    instance->Editor().ShowGlobalSettings();
}

// No expectation follows: the test passes if everything unwinds. The window was opened by a call
// on the editor, and that call returns only after the reset has destroyed the editor, with an edit
// still uncommitted.
TEST_F(SettingsWindows, AHostMayDeleteThePlugInWhileAWindowIsOpen) {
    EditPreset([&](const CDialog& dialog) {
        dialog.ShowTab(kInputTab);
        Click(dialog.CheckBox(0));
        TypeInto(dialog.Field(0), "9");
        instance.reset();
    });
}

} // namespace
} // namespace Quarx::Testing
