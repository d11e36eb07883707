/*
 * Drags, wheel notches, keys and typed values are sent to knobs, sliders and pads, and the
 * journals of their parameters are compared with values worked out from the geometry. Sizes and
 * ranges are chosen so that a pixel is mostly one unit, which lets a distance be read as a change
 * of value. The last test destroys widgets in the middle of their own edits.
 */
#include "gui/clipboard/Clipboard.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "tests/support/gui/KeptClipboard.h"
#include "tests/widgets/controls/StageTest.h"
#include "widgets/controls/Buttons.h"
#include "widgets/controls/Knobs.h"
#include "widgets/controls/Pads.h"
#include "widgets/controls/TextWidgets.h"

namespace Quarx::Testing {

namespace {

using namespace PushableWidget;

/// A continuous knob on which a pixel is one unit of the parameter.
class Knob : public StageTest {
protected:
    Knob() {
        // All looks share the same three frames, so a pixel depends on the value and not on the
        // state of the knob.
        for (int look = 0; look < kStateCount; ++look)
            m_knob.GetGraphics().SetImage(look, *MakeStrip({40, 120}, {kRed, kGreen, kBlue}), nullptr);
        m_knob.GetGraphics().SetImagesCount(3);
        m_knob.GetControl().SetStepsCount(DataModel::Objects::kContinuousSteps);
        Place(m_knob, {40, 120});
        User::MoveTo(At());
    }

    CParam m_param{60, 10};
    CGUIImageParamKnob m_knob{&m_param};
};

TEST_F(Knob, ADragIsOneGestureAndShowsTheNearestFrame) {
    PressAt(At(10, 100));
    EXPECT_EQ(m_knob.GetPushableState().GetValue(), kPushed);
    // The press at 100 holds the value 10, and going up raises it: 96 gives 14 and 94 gives 16.
    // The frames stand for 0, 30 and 60, so the change from red to green lies at 15.
    const struct {
        int y;
        uint32_t frame;
    } moves[] = {{96, kRed}, {94, kGreen}, {30, kBlue}, {45, kBlue}, {70, kGreen}};
    for (const auto& [y, frame] : moves) {
        User::MoveTo(At(10, y));
        EXPECT_EQ(PixelAt(), frame) << y;
    }
    User::Release();
    // At 30 the sum is 80 and at 45 it is 65, and both are held at 60, which is noted once. The
    // excess is not forgotten: at 70 the value is 10 + 30 = 40.
    EXPECT_EQ(m_param.Take(), "[ 14 16 60 40 ]");
    EXPECT_FALSE(m_knob.GetPushableState().IsPushed());
}

TEST_F(Knob, ShiftSlowsADragWithoutAJumpAndNothingEndsItsGestureEarly) {
    m_knob.SetHorizontal(true);
    PressAt(At(10, 10));
    User::MoveTo(At(20, 10));
    User::KeyDown("Shift_L");
    User::MoveTo(At(40, 10));
    User::KeyUp("Shift_L");
    User::MoveTo(At(45, 10));
    User::Scroll(At(45, 10), 1);
    User::Stroke("Up");
    User::Release();
    // The first 10 pixels give 20. With Shift a pixel counts a tenth, so 20 pixels give 22, and
    // the next 5 without it give 27. The wheel and the key add one each inside the open gesture.
    EXPECT_EQ(m_param.Take(), "[ 20 22 27 28 29 ]");
}

TEST_F(Knob, KeysStepEachInAGestureOfItsOwn) {
    // Arrows move by 1, Prior and Next by 5, and Shift makes an arrow move by 0.1. Each row starts
    // from the value that the row before it left, so their order matters.
    const struct {
        const char* key;
        const char* modifier;
        const char* journal;
    } strokes[] = {{"Up", nullptr, "[ 11 ]"},   {"Right", nullptr, "[ 12 ]"},    {"Prior", nullptr, "[ 17 ]"},
                   {"Down", nullptr, "[ 16 ]"}, {"Left", "Shift_L", "[ 15.9 ]"}, {"Next", nullptr, "[ 10.9 ]"},
                   {"d", nullptr, "10"},        {"minus", nullptr, "[ 9 ]"},     {"x", nullptr, ""}};
    for (const auto& [key, modifier, journal] : strokes) {
        User::Stroke(key, modifier);
        EXPECT_EQ(m_param.Take(), journal) << key;
    }

    m_knob.GetControl().SetReverse(true);
    // Reversing turns the arrows round but not the signs: minus still lowers to 8, and Down now
    // raises to 9.
    User::Stroke("minus");
    User::Stroke("Down");
    EXPECT_EQ(m_param.Take(), "[ 8 ] [ 9 ]");
}

TEST_F(Knob, AWheelNotchIsAStepOrAPixel) {
    // A count of -1 makes the notch a pixel: 60 units over 60 pixels are 1, over 20 pixels 3, and
    // a range of 0 pixels moves nothing. Seven steps lie 10 apart, so 10 becomes 20, and a single
    // step has no position but 0.
    const struct {
        int steps;
        int pixelRange;
        const char* journal;
    } cases[] = {{-1, 60, "[ 11 ]"}, {-1, 20, "[ 13 ]"}, {-1, 0, "[ ]"}, {7, 0, "[ 20 ]"}, {1, 60, "[ 0 ]"}};
    for (const auto& [steps, pixelRange, journal] : cases) {
        m_param.SetValue(10);
        // Drops the note of the setting above, so that the journal holds the notch alone.
        m_param.Take();
        m_knob.GetControl().SetStepsCount(steps);
        m_knob.SetPixelRange(pixelRange);
        User::Scroll(At(), 1);
        EXPECT_EQ(m_param.Take(), journal) << steps << " steps, " << pixelRange << " pixels";
    }
}

TEST_F(Knob, TheRightButtonAndTheModifierReset) {
    m_param.SetValue(30);
    User::Click(At(), User::EButton::Right);
    m_param.SetValue(40);
    ClickWith("Alt_L", At());
    // The values without brackets are the ones that the test sets itself. Each reset to the
    // default of 10 has a gesture of its own.
    EXPECT_EQ(m_param.Take(), "30 [ 10 ] 40 [ 10 ]");
}

TEST_F(Knob, ADoubleClickOrEAsksForAValueInOneGesture) {
    User::Click(At(), User::EButton::Left, 2);
    // The first click is an empty gesture. The second opens one that stays open until the box is
    // answered.
    EXPECT_EQ(m_param.Take(), "[ ] [");
    // The box has taken the keyboard from the stage, so the typing that follows goes to it.
    EXPECT_FALSE(m_stage.GetWindow().GetNativeWindow()->IsKeyWindow());
    User::Type("75");
    User::Stroke("Return");
    // The entry of 75 is held at the maximum.
    EXPECT_EQ(m_param.Take(), "60 ]");

    User::Click(At());
    User::Stroke("e");
    User::Type("12");
    User::Stroke("Return");
    EXPECT_EQ(m_param.Take(), "[ ] [ 12 ]");
}

TEST_F(Knob, TheValueBoxRefusesAPasteLongerThanAnyValue) {
    // Stands before the clipboard is filled with the test's own text.
    const CKeptClipboard kept;
    System::IClipboard& clipboard = System::CClipboard::GetInstance();
    const std::string digits(10'000, '7');
    clipboard.SetData(digits.data(), digits.size(), "UTF8_STRING");
    User::Click(At(), User::EButton::Left, 2);
    EXPECT_EQ(m_param.Take(), "[ ] [");
    User::Stroke("v", "Control_L");
    User::Type("5");
    User::Stroke("Return");
    // The refused paste leaves the old text selected, so the typed 5 replaces it and is the whole
    // value.
    EXPECT_EQ(m_param.Take(), "5 ]") << "the value's text stayed selected";
}

/// The window that has the keyboard, in screen pixels from the top.
Core::C2DRectangle GetKeyWindowOnScreen() {
    // With no key window the answer is a default rectangle, which the callers compare like any
    // other.
    const Platform::CWindow* window = Platform::CApplication::GetShared().GetKeyWindow();
    if (!window)
        return {};
    const Platform::UIRect frame = window->GetFrame();
    const double screenHeight = Platform::CApplication::GetShared().GetScreenFrame().size.height;
    // Window frames count upwards from the bottom of the screen, and the pointer's positions
    // downwards from the top. On a screen of 1000, a window at 300 with a height of 100 has its
    // top at 600.
    return {int(frame.origin.x), int(screenHeight - frame.origin.y - frame.size.height), int(frame.size.width),
            int(frame.size.height)};
}

Core::C2DPoint CenterOf(const Core::C2DRectangle& rectangle) {
    return rectangle.origin + Core::C2DVector(rectangle.size.width / 2, rectangle.size.height / 2);
}

TEST_F(Knob, TheValueBoxOpensOverTheTextOfTheValueBesideIt) {
    CParam other{5, 10};
    CGUIParamTextWidget otherText{&other};
    m_stage.Add(otherText, {80, 20, 60, 14});
    const User::ScreenPoint clicked = At(10, 30);
    User::Click(clicked, User::EButton::Left, 2);
    // The only text on the stage shows another parameter, so the box must not be laid over it.
    EXPECT_EQ(GetKeyWindowOnScreen().origin, clicked) << "with no text of its value, at the pointer";
    User::Stroke("Escape");

    CGUIParamTextWidget text{&m_param};
    m_stage.Add(text, {20, 150, 60, 14});
    CGUIParamTextControl control{&m_param, false};
    m_stage.Add(control, {100, 150, 60, 14});
    // The centres follow from the places given above: 20 + 60 / 2 = 50 and 150 + 14 / 2 = 157 for
    // the text, and 130 and 157 for the control. The control shows the value itself, so its box
    // belongs over it and not over the other text.
    const struct {
        const char* opener;
        User::ScreenPoint at;
        Core::C2DPoint textCenter;
    } cases[] = {
        {"a knob", At(10, 30), m_stage.At(50, 157)},
        {"the text control", m_stage.At(105, 152), m_stage.At(130, 157)},
    };
    for (const auto& [opener, at, textCenter] : cases) {
        User::Click(at, User::EButton::Left, 2);
        const Core::C2DPoint center = CenterOf(GetKeyWindowOnScreen());
        // A pixel of tolerance allows for halves lost in rounding.
        EXPECT_LE(std::abs(center.x - textCenter.x), 1) << opener;
        EXPECT_LE(std::abs(center.y - textCenter.y), 1) << opener;
        // Closes the box, so that the next case does not measure this one's window.
        User::Stroke("Escape");
    }
}

/// A bar of 110 pixels with margins of 5, and a black thumb of 11.
class Slider : public StageTest {
protected:
    void SetUpSlider(bool horizontal) {
        const Core::C2DSize barSize = horizontal ? Core::C2DSize(110, 11) : Core::C2DSize(11, 110);
        auto& graphics = m_slider.GetGraphics();
        auto& bar = graphics.GetBarDrawer();
        m_slider.SetHorizontal(horizontal);
        // The margins leave 100 of the 110 pixels for the range of 0 to 100, so a pixel is one
        // unit and the value is the position less 5.
        bar.SetMarginBefore(5);
        bar.SetMarginAfter(5);
        for (int look = kDisabled; look <= kMouseOver; ++look) {
            bar.GetLitImages().SetImage(look, *MakeStrip(barSize, {kGreen}), nullptr);
            bar.GetUnlitImages().SetImage(look, *MakeStrip(barSize, {kRed}), nullptr);
            graphics.GetThumbDrawer().GetCatalog().SetImage(look, *MakeStrip({11, 11}, {kBlack}), nullptr);
        }
        bar.FitSizeToImages();
        graphics.GetThumbDrawer().FitSizeToImages();
        // The total size is right only after the bar and the thumb have taken the sizes of their
        // images.
        Place(m_slider, graphics.GetTotalSize());
    }

    CParam m_param{100};
    CSkinLinearParamSlider m_slider{&m_param};
};

TEST_F(Slider, APressOnTheTrackJumpsAndDragsOnInOneGesture) {
    SetUpSlider(true);
    PressAt(At(55, 5));
    EXPECT_EQ(PixelAt(55, 5), kBlack);
    User::MoveTo(At(85, 5));
    User::Release();
    // The press at 55 jumps to 50, and the move to 85 gives 80 in the same gesture.
    EXPECT_EQ(m_param.Take(), "[ 50 80 ]");
    // At 80 the thumb covers the pixels 79 to 89, with the lit bar before it and the unlit bar
    // after it.
    EXPECT_EQ((Pixels{PixelAt(55, 5), PixelAt(78, 5), PixelAt(79, 5), PixelAt(89, 5), PixelAt(90, 5)}),
              (Pixels{kGreen, kGreen, kBlack, kBlack, kRed}));

    // Ten pixels back from 80 are 70. Had the press jumped to the pointer, the drag would have
    // ended at 66.
    User::Drag(At(81, 5), At(71, 5));
    EXPECT_EQ(m_param.GetValue(), 70) << "a press on the thumb does not jump";
}

TEST_F(Slider, AVerticalOneGrowsUpwards) {
    SetUpSlider(false);
    User::Click(At(5, 15));
    // Counted from the bottom: 110 - 15 - 5 = 90. The unlit part therefore lies above the thumb.
    EXPECT_EQ(m_param.Take(), "[ 90 ]");
    EXPECT_EQ((Pixels{PixelAt(5, 5), PixelAt(5, 15), PixelAt(5, 25)}), (Pixels{kRed, kBlack, kGreen}));
}

using Pad = StageTest;

TEST_F(Pad, HoveringSetsTheCoordinatesAndDraggingDoesNot) {
    CParam x(100);
    CParam y(100);
    CGUIParamMouseCoordinates pad(&x, &y);
    // The 101 pixels are the positions 0 to 100, one for each unit.
    Place(pad, {101, 101});

    User::MoveTo(At(50, 50));
    User::MoveTo(At(100, 25));
    User::Press();
    User::MoveTo(At(30, 30));
    User::Release();
    User::MoveTo(Beside());
    EXPECT_EQ(x.GetValue(), 100);
    // Y counts from the bottom, so the pixel 25 is 75. The move with the button held and the one
    // off the pad leave both values as they were.
    EXPECT_EQ(y.GetValue(), 75);
    // Hovering sets values without opening a gesture.
    EXPECT_EQ(x.Take().find('['), std::string::npos);
}

class ScratchPad : public StageTest {
protected:
    ScratchPad() {
        Place(m_pad, {100, 100});
        User::MoveTo(At());
    }

    // The journals stand in the order x, y, z, so an empty part shows an axis that was not
    // touched.
    std::string Take() { return m_x.Take() + "|" + m_y.Take() + "|" + m_z.Take(); }

    CParam m_x{40, 10};
    CParam m_y{40, 10};
    CParam m_z{40, 10};
    CParamScratchPad m_pad{&m_x, &m_y, &m_z};
};

TEST_F(ScratchPad, DragsAddUpAndKeepTheirGestureThroughKeys) {
    PressAt(At(50, 50));
    User::MoveTo(At(55, 53));
    User::Release();
    // Five pixels to the right raise x from 10 to 15, and three down lower y to 7.
    EXPECT_EQ(Take(), "[ 15 ]|[ 7 ]|");

    m_pad.SetYPixelRange(0);
    PressAt(At(20, 20));
    User::Stroke("minus");
    User::KeyDown("Shift_L");
    User::MoveTo(At(40, 40));
    User::Release();
    User::KeyUp("Shift_L");
    // A pixel range of 0 holds y still, though its gesture is opened. With Shift, 20 pixels count
    // as 2, so x goes from 15 to 17. The minus lowers z in a gesture that closes with the drag.
    EXPECT_EQ(Take(), "[ 17 ]|[ ]|[ 9 ]");
}

TEST_F(ScratchPad, KeysWheelAndResetsReachTheirAxes) {
    // Left and Right move x, Up, Down, Prior and Next move y, and the minus moves z. Each row
    // builds on the one before, and "d" sets all three back to 10 without gestures.
    const struct {
        const char* key;
        const char* journal;
    } strokes[] = {{"Right", "[ 11 ]||"}, {"Up", "|[ 11 ]|"},  {"Prior", "|[ 16 ]|"}, {"minus", "||[ 9 ]"},
                   {"d", "10|10|10"},     {"Left", "[ 9 ]||"}, {"Down", "|[ 9 ]|"},   {"Next", "|[ 4 ]|"}};
    for (const auto& [key, journal] : strokes) {
        User::Stroke(key);
        EXPECT_EQ(Take(), journal) << key;
    }
    User::Scroll(At(), 1);
    // The wheel moves z, which "d" had set back to 10.
    EXPECT_EQ(Take(), "||[ 11 ]");
    User::Click(At(), User::EButton::Right);
    EXPECT_EQ(Take(), "[ 10 ]|[ 10 ]|[ 10 ]");
    ClickWith("Alt_L", At());
    // All three are at their default already, so the gestures stay empty.
    EXPECT_EQ(Take(), "[ ]|[ ]|[ ]");
}

TEST_F(ScratchPad, AsksForAValueOfZUnlessThatIsTurnedOff) {
    m_pad.SetFineEditEnabled(false);
    User::Click(At(), User::EButton::Left, 2);
    User::Stroke("e");
    // Neither the double click nor the key may open a box or a gesture on z.
    EXPECT_EQ(m_z.Take(), "");

    m_pad.SetFineEditEnabled(true);
    User::Click(At(), User::EButton::Left, 2);
    User::Type("5");
    User::Stroke("Return");
    EXPECT_EQ(m_z.Take(), "[ 5 ]");
}

TEST_F(Pad, AJoystickIsDraggedByItsHandleOnly) {
    CParam x(80, 40);
    CParam y(80, 40);
    CParam z(80, 40);
    CGUIImageParamJoystick joystick(&x, &y, &z);
    for (int look = 0; look < kStateCount; ++look)
        joystick.GetGraphics().SetImage(look, *MakeStrip({20, 20}, {look == kPushed ? kBlue : kRed}), nullptr);
    Place(joystick, {100, 100});
    // Margins of 10 leave 80 pixels for the range of 0 to 80, so a pixel is one unit. At the
    // default of 40 the handle's centre is at 50, 50.
    joystick.GetGraphics().SetHMargin(10);
    joystick.GetGraphics().SetVMargin(10);
    joystick.SetZEnabled(false);

    // This press misses the handle, which reaches from 40 to 59, so nothing is dragged and no
    // gesture opens.
    User::Drag(At(30, 50), At(20, 20));
    EXPECT_EQ(x.Take() + y.Take(), "");

    PressAt(At(50, 50));
    User::MoveTo(At(75, 20));
    // The handle follows the pointer to 75, 20 and covers 65 to 84 across and 10 to 29 down. The
    // old place is white again.
    EXPECT_EQ((Pixels{PixelAt(50, 50), PixelAt(64, 10), PixelAt(65, 10), PixelAt(84, 29)}),
              (Pixels{kWhite, kWhite, kBlue, kBlue}));
    User::Release();
    // x is 75 - 10 = 65, and y counts from the bottom: 90 - 20 = 70.
    EXPECT_EQ(x.Take() + y.Take(), "[ 65 ][ 70 ]");
    EXPECT_EQ(PixelAt(75, 20), kRed);

    User::Scroll(At(75, 20), 1);
    EXPECT_EQ(z.GetValue(), 40);
}

using Destruction = StageTest;

TEST_F(Destruction, AWidgetThatItsOwnEditDestroysEndsTheGesture) {
    CParam param(9, 4, kParamTypeInteger);
    std::unique_ptr<GUI::CLightWidget> widget;
    // Any change of the value destroys the widget at once, while the widget is still inside the
    // edit that made the change.
    const Core::CConnection destroyer(param.GetValueChangedEvent(), [&] { widget.reset(); });

    const std::function<GUI::CLightWidget*()> makers[] = {[&] { return new CGUIInvisibleParamButton(&param); },
                                                          [&] { return new CGUIInvisibleParamToggleSwitch(&param); },
                                                          [&] { return new CGUIParamTextControl(&param, true); },
                                                          [&] { return new CParamScratchPad(&param, &param, &param); }};
    const std::function<void()> edits[] = {[&] { User::Drag(At(5, 35), At(35, 5)); }, [&] { User::Stroke("Up"); },
                                           [&] { User::Scroll(At(), 1); },
                                           [&] { User::Click(At(), User::EButton::Right); }};
    int destroyed = 0;
    for (const auto& make : makers) {
        for (const auto& edit : edits) {
            // Set before the new widget exists, since a change would destroy it. Starting at 1,
            // away from the default of 4, makes a reset a change too.
            param.SetValue(1);
            // The pointer is taken away first, so that the new widget sees it enter.
            User::MoveTo(Beside());
            widget.reset(make());
            Place(*widget);
            User::MoveTo(At());
            edit();
            destroyed += !widget;
            // Holds for the widgets that survive as well as for the destroyed ones: no edit may
            // leave the parameter's gesture open.
            EXPECT_FALSE(param.IsCaptured());
        }
    }
    // Four widgets with four edits are 16 cases, less the wheel on the button and on the switch,
    // and the right button on the switch.
    EXPECT_EQ(destroyed, 13) << "buttons and switches ignore the wheel, and switches the right button";
}

} // namespace

} // namespace Quarx::Testing
