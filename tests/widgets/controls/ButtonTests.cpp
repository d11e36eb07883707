/*
 * Real pointer and key input is sent to a button on a stage, and then the parameter's journal, the
 * button's state and its pixels are compared. In a journal "[" opens a gesture, "]" closes it, and
 * the numbers are the values set, so "[ 1 ]" is one step in one gesture and "[ ]" a gesture
 * without a change. Take answers what was added since the last Take, so a gesture can be looked at
 * while it is still open.
 */
#include "tests/widgets/controls/StageTest.h"
#include "widgets/controls/Buttons.h"

namespace Quarx::Testing {

namespace {

using DataModel::Objects::CAction;
using namespace PushableWidget;

using ParamButton = StageTest;
using ActionButton = StageTest;
using ToggleSwitch = StageTest;

TEST_F(ParamButton, EachClickIsOneStepInOneGestureAndShowsItsFrame) {
    CParam param(2);
    CGUIImageParamButton button(&param);
    button.GetGraphics().SetImagesCount(3);
    button.GetGraphics().SetImage(kMouseOver, *MakeStrip({40, 40}, {kRed, kGreen, kBlue}), nullptr);
    button.GetGraphics().SetImage(kNormal, *MakeStrip({40, 40}, {kRed, kGreen, kBlue}), nullptr);
    // The pushed look is black in all its frames, so that a press can be told from every value.
    button.GetGraphics().SetImage(kPushed, *MakeStrip({40, 40}, {kBlack, kBlack, kBlack}), nullptr);
    Place(button);

    // The parameter runs from 0 to 2 and starts at 0, so the third click wraps round from 2 to 0.
    const struct {
        const char* journal;
        uint32_t frame;
    } clicks[] = {{"[ 1 ]", kGreen}, {"[ 2 ]", kBlue}, {"[ 0 ]", kRed}};
    for (const auto& [journal, frame] : clicks) {
        PressAt(At());
        EXPECT_EQ(PixelAt(), kBlack);
        User::Release();
        EXPECT_EQ(param.Take(), journal);
        EXPECT_EQ(PixelAt(), frame);
    }

    button.SetLoop(false);
    User::Click(At(), User::EButton::Left, 2);
    User::Stroke("Return");
    // The double click steps to 1 and 2. Return then finds the maximum, and without the loop its
    // gesture stays empty.
    EXPECT_EQ(param.Take(), "[ 1 ] [ 2 ] [ ]");
}

TEST_F(ParamButton, OnlyAReleaseOnTheButtonSteps) {
    CParam param(5, 0, kParamTypeInteger);
    CGUIInvisibleParamButton button(&param);
    Place(button);

    // Released beside the button, the press leaves an empty gesture and no step.
    User::Drag(At(), Beside());
    User::MoveTo(At());
    EXPECT_EQ(param.Take(), "[ ]");
    EXPECT_EQ(button.GetPushableState().GetValue(), kMouseOver);

    PressAt(At());
    User::MoveTo(Beside());
    User::MoveTo(At());
    EXPECT_EQ(button.GetPushableState().GetValue(), kPushed);
    User::Release();
    // Leaving with the button held closes the first gesture, and coming back opens a second one,
    // in which the release steps.
    EXPECT_EQ(param.Take(), "[ ] [ 1 ]");
}

TEST_F(ParamButton, ResetsByModifierRightButtonAndKey) {
    CParam param(5, 3, kParamTypeInteger);
    CGUIInvisibleParamButton button(&param);
    button.GetUserControl().SetResetModifier(GUI::kModifierControl);
    Place(button);

    User::Click(At());
    ClickWith("Control_L", At());
    EXPECT_EQ(param.Take(), "[ 4 ] [ 3 ]");
    User::Stroke("Up");
    User::Click(At(), User::EButton::Right);
    EXPECT_EQ(param.Take(), "[ 4 ] [ 3 ]");
    User::Stroke("Next");
    User::Stroke("space");
    User::Stroke("d");
    // One of the two keys before "d" steps to 4. The "d" sets the default of 3 outside a gesture,
    // hence no brackets.
    EXPECT_EQ(param.Take(), "[ 4 ] 3");
}

TEST_F(ParamButton, DisabledWhilePressedItComesUpWithoutStepping) {
    CParam param(5, 0, kParamTypeInteger);
    CGUIInvisibleParamButton button(&param);
    Place(button);

    PressAt(At());
    // Disabling has to close the gesture that the press opened. The release that follows finds
    // nothing to step.
    button.Enable(false);
    EXPECT_EQ(button.GetPushableState().GetValue(), kDisabled);
    User::Release();
    EXPECT_EQ(param.Take(), "[ ]");
    EXPECT_FALSE(button.GetPushableState().IsPushed());
}

TEST_F(ActionButton, RunsOnceAClickInsideItsGestureAndShowsItsLooks) {
    int runs = 0;
    CAction action;
    CGUIImageActionButton button(&action);
    // IsCaptured adds 1 only while the button's gesture is open, so a run outside it would not be
    // counted.
    action.SetCommand(new Core::CLambdaCommand([&] { runs += button.GetControl().IsCaptured(); }), true);
    for (const auto& [look, color] :
         {std::pair{kDisabled, kBlack}, {kNormal, kRed}, {kMouseOver, kGreen}, {kPushed, kBlue}})
        button.GetGraphics().SetImage(look, *MakeStrip({40, 40}, {color}), nullptr);
    button.GetGraphics().FitSizeToImages();
    Place(button);
    EXPECT_EQ(PixelAt(), kRed);

    PressAt(At());
    EXPECT_EQ(PixelAt(), kBlue);
    EXPECT_EQ(runs, 0);
    User::Release();
    EXPECT_EQ(PixelAt(), kGreen);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(button.GetControl().IsCaptured());

    User::Stroke("Return");
    User::Stroke("Up");
    User::Drag(At(), Beside());
    // Return adds the second run. The Up key and a drag that ends beside the button add none.
    EXPECT_EQ(runs, 2);

    action.Enable(false);
    EXPECT_EQ(PixelAt(), kBlack);
}

TEST_F(ActionButton, MayRunOnThePressAndBeDisabledByItsOwnAction) {
    int runs = 0;
    CAction action("Once", [&] {
        ++runs;
        // The action disables the button while the button is still handling the press, and the
        // release has to bring it up all the same.
        action.Enable(false);
    });
    action.Enable(false);
    CGUIInvisibleActionButton button(&action);
    button.GetUserControl().SetExecuteOnMouseDown(true);
    Place(button);
    // A disabled action does not run, even with the press as its trigger.
    User::Click(At());
    EXPECT_EQ(runs, 0);

    action.Enable(true);
    PressAt(At());
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(button.IsEnabled());
    User::Release();
    EXPECT_FALSE(button.GetPushableState().IsPushed());

    action.Enable(true);
    User::Stroke("Return");
    EXPECT_EQ(runs, 2);
}

TEST_F(ActionButton, MayBeDestroyedByItsAction) {
    std::unique_ptr<CGUIInvisibleActionButton> button;
    CAction action("Close", [&] { button.reset(); });
    // In the first round the release destroys the button. In the second the press does, and the
    // release arrives when there is no button left. In both, the button's own handler is still
    // running when it is destroyed.
    for (const bool onPress : {false, true}) {
        button = std::make_unique<CGUIInvisibleActionButton>(&action);
        button->GetUserControl().SetExecuteOnMouseDown(onPress);
        Place(*button);
        User::Click(At());
        EXPECT_EQ(button, nullptr);
    }
}

TEST_F(ToggleSwitch, ComesUpWhenThePointerLeavesAndGoesDownWhenItReturns) {
    CParam param(7);
    CGUIImageParamToggleSwitch toggle(&param);
    for (const auto& [look, color] : {std::pair{kNormal, kRed}, {kFocused, kRed}, {kMouseOver, kRed}, {kPushed, kBlue}})
        toggle.GetGraphics().SetImage(look, *MakeStrip({40, 40}, {color}), nullptr);
    toggle.GetGraphics().FitSizeToImages();
    Place(toggle);

    PressAt(At());
    // The press sets the maximum and leaves the gesture open. Leaving sets 0 and closes it, and
    // returning with the button held starts another.
    EXPECT_EQ(param.Take(), "[ 7");
    EXPECT_EQ(PixelAt(), kBlue);
    User::MoveTo(Beside());
    EXPECT_EQ(param.Take(), "0 ]");
    EXPECT_EQ(PixelAt(), kRed);
    User::MoveTo(At());
    EXPECT_EQ(param.Take(), "[ 7");
    User::MoveTo(Beside());
    User::Release();
    User::MoveTo(At());
    // The value of 0 comes from leaving. After a release outside, the return of the pointer
    // presses nothing.
    EXPECT_EQ(param.Take(), "0 ]");
}

TEST_F(ToggleSwitch, NeitherADoubleClickNorAKeyLeavesItDown) {
    CParam param(7);
    CGUIInvisibleParamToggleSwitch toggle(&param);
    Place(toggle);

    User::Click(At(), User::EButton::Left, 2);
    // Each of the two clicks goes down and up in a gesture of its own.
    EXPECT_EQ(param.Take(), "[ 7 0 ] [ 7 0 ]");

    User::KeyDown("Left");
    EXPECT_TRUE(toggle.GetUserControl().IsPressed());
    // The pointer leaves and returns around the release of the key, which must add no second press
    // to the key's one gesture.
    User::MoveTo(Beside());
    User::KeyUp("Left");
    User::MoveTo(At());
    EXPECT_EQ(param.Take(), "[ 7 0 ]");
}

} // namespace

} // namespace Quarx::Testing
