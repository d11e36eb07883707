/*
 * Exercises the menu and the settings panel through which a parameter is tied to a MIDI
 * controller, using the gain as the input and the peak as the output. A test queues a menu choice,
 * runs the action that opens the menu, sends controller messages through the instance and then
 * reads the stored setting. Inputs and outputs each start on shared global settings and leave them
 * once one of their parameters is changed. Many checks ask whether a gesture is still open, since
 * it has to end however the menu, panel or editor goes away.
 */
#include "plugin-gui/AudioPluginSkinGUI.h"
#include "tests/plugin-gui/Dialogs.h"

#include <gmock/gmock.h>

namespace Quarx::Testing {
namespace {

using namespace Audio::Plugin;
using testing::ElementsAre;

constexpr const char* kGainMenu = "Show_dsp.input1_ControlSetup";
constexpr const char* kPeakMenu = "Show_dsp.output0_ControlSetup";

struct ControlSetup : SDialogTest {
    ControlSetup() { instance.Open(); }

    // The choice has to be queued before the action runs, because the menu takes it when it opens.
    void Choose(const char* menu, const char* item) {
        menus.Choose({item});
        Run(instance, menu);
    }

    CDialog OpenSettings(const char* menu) {
        User::MoveTo({200, 200});
        Choose(menu, "Settings...");
        // The panel is found as the key window, so nothing else may take the focus between the
        // choice and this line.
        return CDialog(*Platform::CApplication::GetShared().GetKeyWindow());
    }

    bool IsInGesture() { return instance.Editor().GetSkinWindow().GetSkinUI().IsCaptured(); }
    bool InputsAreGlobal() { return instance.Connections().GetUseDefaultInputCCSettings()->GetValue(); }

    CEditedInstance instance;
    // Index 1 is the gain, as 0 is the bypass.
    IMIDICCSetting& gain = InputSetting(instance, 1);
};

TEST_F(ControlSetup, LearningTiesTheParameterToTheNextControllerUntilItIsSwitchedOff) {
    Choose(kGainMenu, "MIDI Learn");
    SendControlChange(instance, 2, 74);
    EXPECT_FALSE(InputsAreGlobal());
    EXPECT_TRUE(instance.IsModified());

    // Choosing the item a second time switches learning off, so controller 20 on channel 3 is not
    // taken up, while 74 on channel 2 still moves the gain: 127 sets it to its top value of 2.
    Choose(kGainMenu, "MIDI Learn");
    SendControlChange(instance, 3, 20);
    SendControlChange(instance, 2, 74, 127);
    EXPECT_EQ(std::pair(gain.GetChannel(), gain.GetNumber()), std::pair(2, 74));
    EXPECT_EQ(instance.Param(CTestFilter::kGain).GetValue(), 2);

    Choose(kGainMenu, "MIDI Unlearn");
    // Once unlearned, the controller's 0 no longer reaches the parameter, which keeps its 2.
    SendControlChange(instance, 2, 74, 0);
    EXPECT_EQ(instance.Param(CTestFilter::kGain).GetValue(), 2);
    // The second menu was opened while learning was on, hence the star on its first item.
    EXPECT_THAT(menus.GetShown(), ElementsAre("MIDI Learn, MIDI Unlearn, (*Enable Automation), Settings...",
                                              "*MIDI Learn, MIDI Unlearn, (*Enable Automation), Settings...",
                                              "MIDI Learn, MIDI Unlearn, (*Enable Automation), Settings..."));
}

TEST_F(ControlSetup, AnOutputsAutomationIsAnUndoStepWhileDismissingAndUnlearningKeepTheGlobalSettings) {
    // No choice is queued here, so the menu is dismissed without one.
    Run(instance, kGainMenu);
    Choose(kGainMenu, "MIDI Unlearn");
    EXPECT_FALSE(IsInGesture());
    EXPECT_FALSE(instance.History().CanUndo());

    Choose(kPeakMenu, "Enable Automation");
    EXPECT_TRUE(OutputSetting(instance).IsAutomationEnabled());
    EXPECT_FALSE(instance.Connections().GetUseDefaultOutputCCSettings()->GetValue());
    // Inputs and outputs leave the global settings separately.
    EXPECT_TRUE(InputsAreGlobal());
    Run(instance, "Undo");
    EXPECT_FALSE(OutputSetting(instance).IsAutomationEnabled());
}

TEST_F(ControlSetup, TheEditorMayCloseWhileTheMenuIsOpen) {
    // The editor goes first and Escape ends the menu after it, so the menu's action returns to an
    // editor that is already closed.
    menus.LetAppear([&] {
        instance.Editor().Close();
        User::Stroke("Escape");
    });
    Run(instance, kGainMenu);
    EXPECT_FALSE(IsInGesture());
}

TEST_F(ControlSetup, ThePanelLearnsUntilItCloses) {
    CDialog panel = OpenSettings(kGainMenu);
    EXPECT_EQ(panel.Window().GetTitle(), "\"Gain\" - MIDI & Automation Setttings");
    EXPECT_TRUE(InputsAreGlobal());

    Click(panel.Button("Learn"));
    SendControlChange(instance, 5, 21);
    EXPECT_THAT(panel.FieldTexts(), ElementsAre("5", "21"));
    EXPECT_FALSE(InputsAreGlobal());

    User::Stroke("Escape");
    // Closing the panel ended the learning, so this message must not replace 5 and 21.
    SendControlChange(instance, 6, 22);
    EXPECT_EQ(std::pair(gain.GetChannel(), gain.GetNumber()), std::pair(5, 21));
    panel = OpenSettings(kGainMenu);
    EXPECT_FALSE(panel.Button("Learn")->IsOn());
}

TEST_F(ControlSetup, OnlyAnOutputHasAutomationNeedsAChannelAndListsTheCurvesInReverse) {
    // "Slow 5" is curve 12 for the gain but 0 for the peak, as the stored order is the reverse for
    // one of them. Channel 0 is allowed for an input, while an output is raised to 1.
    const struct {
        const char* menu;
        IMIDICCSetting& setting;
        size_t buttons;
        int lowestChannel;
        int slowestCurve;
    } cases[] = {{kGainMenu, gain, 2, 0, 12}, {kPeakMenu, OutputSetting(instance), 3, 1, 0}};
    for (const auto& [menu, setting, buttons, lowestChannel, slowestCurve] : cases) {
        setting.SetChannel(9);
        const CDialog panel = OpenSettings(menu);
        EXPECT_EQ(panel.All<Platform::CButton>().size(), buttons) << menu;
        Pick(panel.List(0), "Slow 5");
        TypeInto(panel.Field(0), "0");
        // The typed channel is still unfinished here; closing the window commits it.
        User::Close(&panel.Window());
        EXPECT_EQ(setting.GetChannel(), lowestChannel) << menu;
        EXPECT_EQ(setting.GetCurve(), slowestCurve) << menu;
    }
}

TEST_F(ControlSetup, AGestureEndsWithThePanelHoweverThatGoes) {
    const DialogUser typing = [](const CDialog& panel) { TypeInto(panel.Field(1), "7"); };
    const DialogUser draggingTheMaximum = [](const CDialog& panel) {
        const Platform::CView* view = panel.Window().GetContentView();
        // The handle of the maximum is grasped 20 from the right edge, level with the first list.
        // Dragging it down lowers the maximum from 2.
        const int right = User::At(view, static_cast<int>(view->GetFrame().size.width) - 20, 0).x;
        const int middle = User::CenterOf(panel.List(0)).y;
        User::MoveTo({right, middle});
        User::Press();
        for (const int distance : {10, 25})
            User::MoveTo({right, middle + distance});
    };
    // Two ways to begin a gesture times two ways to end it make four rounds, each with a fresh
    // panel.
    for (const DialogUser& begin : {typing, draggingTheMaximum}) {
        for (const bool withTheEditor : {false, true}) {
            const CDialog panel = OpenSettings(kGainMenu);
            begin(panel);
            EXPECT_TRUE(IsInGesture());
            withTheEditor ? instance.Editor().Close() : panel.Window().Close();
            EXPECT_FALSE(IsInGesture());
            // The drag left the mouse button pressed, which would carry over into the next round.
            User::Release();
            instance.Open();
        }
    }
    EXPECT_EQ(gain.GetNumber(), 7);
    EXPECT_LT(gain.GetMax(), 2);
}

} // namespace
} // namespace Quarx::Testing
