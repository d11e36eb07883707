/*
 * Drives the settings windows of an open editor as a user would, and compares what they show with
 * what the plug-in holds. The callback given to EditPreset or EditGlobal runs while the window is
 * open, so expectations inside it see uncommitted edits and those after it see the outcome.
 * Controls are found by their index on the tab in view, so a test shows the tab first, and a
 * control added to a tab shifts the numbers after it.
 */
#include "audio/connections/AudioPluginDefaultSettings.h"
#include "tests/plugin-gui/SettingsWindowsTest.h"

#include <gmock/gmock.h>

namespace Quarx::Testing {
namespace {

using namespace Audio::Plugin;
using testing::ElementsAre;
// The suite's tests are in two files.
using SettingsWindows = SSettingsWindowsTest;

TEST_F(SettingsWindows, EachRowShowsItsOwnValuesAndOkCommitsEvenAnUnfinishedEdit) {
    GiveTheGainItsOwnController();
    EditPreset([&](const CDialog& dialog) {
        EXPECT_EQ(dialog.Window().GetTitle(), "Test Filter Current Preset Settings");
        dialog.ShowTab(kInputTab);
        // The row for all comes first with a channel only, then a channel and a number for each of
        // four inputs: "3" and "20" are input 1.
        EXPECT_THAT(dialog.FieldTexts(), ElementsAre("0", "0", "0", "3", "20", "0", "0", "0", "0"));
        EXPECT_THAT(dialog.SelectedItems(), ElementsAre("Linear", "Linear", "Fast 5", "Linear", "Linear"));
        EXPECT_FALSE(dialog.CheckBox(1)->IsOn());
        EXPECT_TRUE(dialog.CheckBox(3)->IsOn());

        dialog.ShowTab(kOutputTab);
        Click(dialog.CheckBox(0));
        Click(dialog.CheckBox(3));
        Pick(dialog.List(1), "Slow 5");
        // Clicks stay in the window until Ok, so the setting is still off here.
        EXPECT_FALSE(OutputSetting(*instance).IsAutomationEnabled());

        dialog.ShowTab(kInputTab);
        // No Tab follows, so Ok finds the field still being edited. It must commit the text and
        // limit 300 to 127.
        TypeInto(dialog.Field(4), "300");
        Click(dialog.Button("Ok"));
    });
    EXPECT_EQ(std::pair(Input(1).GetChannel(), Input(1).GetNumber()), std::pair(3, 127));
    EXPECT_TRUE(OutputSetting(*instance).IsAutomationEnabled());
    EXPECT_EQ(OutputSetting(*instance).GetCurve(), 0);
    EXPECT_FALSE(instance->Connections().GetUseDefaultOutputCCSettings()->GetValue());
    EXPECT_TRUE(instance->IsModified());

    Run(*instance, "Undo");
    EXPECT_FALSE(OutputSetting(*instance).IsAutomationEnabled());
}

TEST_F(SettingsWindows, EveryOtherWayOutChangesNothingButEachWindowReopensOnItsLastTab) {
    const std::string before = instance->SaveState();
    const DialogUser waysOut[] = {[](const CDialog&) { User::Stroke("Escape"); },
                                  [](const CDialog& dialog) { Click(dialog.Button("Cancel")); },
                                  [](const CDialog& dialog) { User::Close(&dialog.Window()); }};
    int lastTab = kGeneralTab;
    for (const DialogUser& leave : waysOut) {
        EditPreset([&](const CDialog& dialog) {
            EXPECT_EQ(dialog.Tabs().GetSelectedIndex(), lastTab);
            // The tabs left open are input, output, input, so the three windows must open on
            // general, input and output.
            lastTab = lastTab == kInputTab ? kOutputTab : kInputTab;
            dialog.ShowTab(lastTab);
            Click(dialog.CheckBox(0));
            TypeInto(dialog.Field(0), "9");
            leave(dialog);
        });
        EXPECT_EQ(instance->SaveState(), before);
        EXPECT_FALSE(instance->IsModified());
    }
    // The preset window was left on the input tab, but the global one remembers its own.
    EditGlobal([&](const CDialog& dialog) {
        EXPECT_EQ(dialog.Tabs().GetSelectedIndex(), kGeneralTab);
        User::Stroke("Escape");
    });
}

TEST_F(SettingsWindows, TheRowForAllSetsAColumnAndOneRowLearnsAtATime) {
    InputsAreGlobal().SetValue(false);
    // Row 0 learns from this message, though it came before the window opened: it ends at channel
    // 4, number 11.
    SendControlChange(*instance, 4, 11);
    EditPreset([&](const CDialog& dialog) {
        dialog.ShowTab(kInputTab);
        Click(dialog.CheckBox(1));
        Pick(dialog.List(0), "Slow 5");
        TypeInto(dialog.Field(0), "9");
        User::Stroke("Tab");

        Click(dialog.Button("Learn", 0));
        Click(dialog.Button("Learn", 2));
        EXPECT_FALSE(dialog.Button("Learn", 0)->IsOn());
        SendControlChange(*instance, 2, 74);
        // A second press ends the learning, so the next message, 1 and 1, must change no row.
        Click(dialog.Button("Learn", 2));
        SendControlChange(*instance, 1, 1);
        EXPECT_THAT(dialog.FieldTexts(), ElementsAre("9", "4", "11", "9", "0", "2", "74", "9", "0"));
        Click(dialog.Button("Ok"));
    });
    for (const auto& setting : instance->Connections().GetMIDIController()->GetInputCCSettings()) {
        EXPECT_TRUE(setting.IsMIDIEnabled());
        EXPECT_EQ(setting.GetCurve(), 12);
    }
    EXPECT_EQ(Input(2).GetNumber(), 74);
}

TEST_F(SettingsWindows, UsingTheGlobalSettingDisablesTheTableAndReplacesThePresetsOwn) {
    GiveTheGainItsOwnController();
    EditPreset([&](const CDialog& dialog) {
        dialog.ShowTab(kInputTab);
        const auto countEnabled = [&] {
            return std::ranges::count_if(dialog.All<Platform::CToolkitView>(), &Platform::CToolkitView::IsEnabled);
        };
        const auto before = countEnabled();
        Click(dialog.CheckBox(0));
        // The row for all loses a check box, a channel and a list. Each of the four inputs loses
        // those, its number and its Learn button: 3 + 4 * 5 = 23.
        EXPECT_EQ(before - countEnabled(), 3 + 4 * 5);
        Click(dialog.Button("Ok"));
    });
    EXPECT_TRUE(InputsAreGlobal().GetValue());
    EXPECT_FALSE(Input(1).IsMIDIEnabled());
}

TEST_F(SettingsWindows, BuildingAWindowGivesBackTheCursorThatWasShownThoughOnlyTheApplicationHeldIt) {
    Platform::CApplication& application = Platform::CApplication::GetShared();
    Platform::CNativeCursor* const shown = Platform::CNativeCursor::Create(Platform::ECursorShape::Crosshair);
    application.SetCursor(*shown);
    // The application now holds the only reference, so a window that sets another cursor while it
    // is built must hold this one to give it back.
    shown->Release();

    EditPreset([&](const CDialog&) {
        EXPECT_EQ(&application.GetCursor(), shown);
        User::Stroke("Escape");
    });
    // The application is shared, so the crosshair must not stay for later tests.
    application.SetCursor(Platform::CApplication::GetSystemCursor(Platform::ECursorShape::Arrow));
}

} // namespace
} // namespace Quarx::Testing
