/*
 * Loads small skins from markup, drives them with simulated mouse and keyboard input, and checks
 * parameter values, events, sizes and pixels. Elements at the top level of a skin stack downwards,
 * so the points that a test clicks follow from the order and heights of the elements before them.
 * Pictures that a test writes, and actions or widget factories that it registers, must be in place
 * before Load, which resolves them while it builds the skin. FindNative serves the test of the
 * edit colour, and CClickCounter with its factory the test of custom widgets at the end.
 */
#include "SkinEngine/ui/custom/CustomWidget.h"
#include "gui/controls/TextEditBoxBase.h"
#include "tests/SkinEngine/ui/SkinTest.h"
#include "widgets/controls/Knobs.h"
#include "widgets/controls/TextWidgets.h"

namespace Quarx::Testing {
namespace {

using namespace AppEngine;
using namespace DataModel::GUIWidgets;
using Core::C2DSize;
using SkinControls = CSkinTest;

// The knob stands before the PARAM it names, so Load must bind identifiers that are declared
// further down. Its own k.value and k.pushed are listed in the third argument of Load because the
// test reads them.
TEST_F(SkinControls, DraggingAKnobChangesALaterParameterInOneGesture) {
    ASSERT_TRUE(Load(R"(<IMAGE_PARAM_KNOB id="k" param_id="gain" image="strip.png" images_count="3" pixel_range="100"
                                          orientation="horizontal" h_align="left"/>
                        <PARAM_TEXT param_id="gain" value_format=".0" content="{value} {unit}" width="150" height="20"/>
                        <PARAM id="gain" max="10" unit="dB"/>)",
                     R"(text_color="#FFFFFF")", "k.value;k.pushed"))
        << GetReport();
    // The counters have to exist before the press. Take gives the events since the previous Take,
    // which is why the capture counted at the press reads 0 after the release.
    CEventCounter began(Param("gain").GetCaptureEvent()), ended(Param("gain").GetReleaseEvent());
    CEventCounter captured(Param("k.value").GetCaptureEvent()), released(Param("k.value").GetReleaseEvent());
    CEventCounter pushes(Get<DataModel::IConstCaptureParam>("k.pushed").GetValueChangedEvent());
    const Pixels textBefore = GetPixelsOf(1);
    // The h_align keeps the 20 pixel wide knob at the left edge above the 150 pixel wide text, so
    // (5, 5) lies inside its strip: red at the minimum, green half way, blue at the maximum.
    EXPECT_EQ(PixelAt(5, 5), kRed);

    User::MoveTo(At(10, 10));
    User::Press();
    EXPECT_EQ(std::tuple(captured.Take(), released.Take(), pushes.Take(), Value("k.pushed")), std::tuple(1, 0, 1, 1.));
    // 50 of the 100 pixels in pixel_range are half of the way, which selects the middle one of the
    // three images.
    User::MoveTo(At(60, 10));
    EXPECT_EQ(PixelAt(5, 5), kGreen);
    // 100 pixels from the press cover the whole range, so gain ends at its maximum of 10. The
    // pointer is now far outside the knob, and only the capture keeps the drag going.
    User::MoveTo(At(110, 10));
    EXPECT_TRUE(GetSkin().GetSkinUI().IsCaptured());
    User::Release();

    EXPECT_EQ(std::tuple(captured.Take(), released.Take(), pushes.Take()), std::tuple(0, 1, 1));
    // Two moves inside one press still make a single gesture on gain: one capture and one release.
    EXPECT_EQ(std::pair(began.Take(), ended.Take()), std::pair(1, 1));
    EXPECT_EQ(Value("gain"), 10);
    EXPECT_EQ(PixelAt(5, 5), kBlue);
    EXPECT_STREQ(GetWidget<CGUIParamTextWidget>(1).GetTextViewer().GetValue(), "10 dB");
    // The string alone would not show that the text was painted again, so the pixels are compared
    // too.
    EXPECT_NE(GetPixelsOf(1), textBefore);
}

// The text starts out showing 0 and grows to six digits, so the row must be laid out anew after
// the change. Settle gives it the chance before the positions are read.
TEST_F(SkinControls, AValueTextWithoutAWidthPushesItsNeighbourAside) {
    for (const char* element : {"PARAM_TEXT", "PARAM_TEXT_CONTROL"}) {
        ASSERT_TRUE(Load(R"(<PARAM id="p" max="100000"/><ROW><)" + std::string(element) +
                         R"( param_id="p" value_format=".0"/><IMAGE image="r.png"/></ROW>)"))
            << GetReport();
        Param("p").SetValue(100000);
        User::Settle();
        const auto& text = GetWidget(0);
        EXPECT_GE(GetWidget(1).GetPosition().x, text.GetPosition().x + text.GetSize().width) << element;
    }
}

// Without a unit the text must end at the number: "1.5", with no trailing space.
TEST_F(SkinControls, AValueTextShowsTheUnitOnlyWhereThereIsOne) {
    const std::pair<const char*, const char*> cases[] = {{R"(unit="dB")", "1.5 dB"}, {"", "1.5"}};
    for (const auto& [unit, shown] : cases) {
        ASSERT_TRUE(
            Load(R"(<PARAM id="p" max="10" default="1.5" )" + std::string(unit) + R"(/><PARAM_TEXT param_id="p"/>)"))
            << GetReport();
        EXPECT_STREQ(GetWidget<CGUIParamTextWidget>(0).GetTextViewer().GetValue(), shown);
    }
}

TEST_F(SkinControls, ImagesGiveTheControlsTheirSize) {
    WriteImage("track.png", Sketch(10, std::string(200, 'R')));
    WriteImage("thumb.png", Sketch(21, std::string(15, 'G')));
    // The strip is 20 by 60. Three images give 60 / 3 = 20 in height, while a count of 0 or -3
    // leaves the picture whole. Where no count is given, the knob with a hover image and the
    // horizontal meter split it in two: 60 / 2 = 30 high and 20 / 2 = 10 wide. The slider adds its
    // thumb to the track less one shared pixel, 200 + 15 - 1 = 214, and takes the greater height,
    // 21; a width of its own replaces the 214.
    const std::pair<const char*, C2DSize> cases[] = {
        {R"(IMAGE_PARAM_KNOB image="strip.png" images_count="3")", {20, 20}},
        {R"(IMAGE_PARAM_KNOB image="strip.png" image_hover="track.png")", {200, 30}},
        {R"(IMAGE_PARAM_KNOB image="strip.png" images_count="0")", {20, 60}},
        {R"(IMAGE_PARAM_BUTTON image="strip.png" images_count="-3")", {20, 60}},
        {R"(IMAGE_PARAM_METER image="strip.png" image_orientation="horizontal")", {10, 60}},
        {R"(IMAGE_PARAM_MENU_BUTTON image="strip.png")", {20, 60}},
        {R"(IMAGE_PARAM_SLIDER image="track.png" thumb_image="thumb.png" orientation="horizontal")", {214, 21}},
        {R"(IMAGE_PARAM_SLIDER image="track.png" thumb_image="thumb.png" orientation="horizontal" width="120")",
         {120, 21}},
        {R"(IMAGE_PARAM_LINEAR_METER image="strip.png")", {20, 60}},
        {R"(PARAM_TEXT_EDIT_BOX)", {100, 20}},
    };
    for (const auto& [element, size] : cases) {
        ASSERT_TRUE(Load(R"(<PARAM id="p" max="1"/><)" + std::string(element) + R"( param_id="p"/>)")) << GetReport();
        // The control is the only visible element, so the size of the skin is the size of the
        // control.
        EXPECT_EQ(GetSkin().GetSize(), size) << element;
    }
}

// No attribute names bar_selected.png: the controls find the lit picture by adding the suffix to
// the name of the plain one.
TEST_F(SkinControls, ABarIsLitUpToItsValueFromTheEndThatReverseNames) {
    WriteImage("bar.png", {"RRRR"});
    WriteImage("bar_selected.png", {"GGGG"});
    ASSERT_TRUE(Load(R"(<PARAM id="p" max="4" default="1"/>
                        <IMAGE_PARAM_LINEAR_METER id="m" param_id="p" image="bar.png" orientation="horizontal"/>
                        <IMAGE_PARAM_SLIDER param_id="p" image="bar.png" orientation="horizontal" reverse="true"/>)",
                     "", "m.value"));
    // A value of 1 out of 4 lights one of the four pixels, the first for the meter and the last
    // for the reversed slider. The meter's own value is the same share, 1 / 4 = 0.25.
    EXPECT_EQ(GetSketch(), (Sketch{"GRRR", "RRRG"}));
    EXPECT_EQ(Value("m.value"), 0.25);
}

TEST_F(SkinControls, ButtonsShowTheirStatesAndActOnAClick) {
    WriteImage("button.png", Sketch(20, std::string(20, 'R')));
    WriteImage("button_pushed.png", Sketch(20, std::string(20, 'G')));
    int runs = 0;
    DataModel::Objects::CAction action("Run", [&] { ++runs; });
    // Registered before Load, since the button looks up "run" while the skin is built. The
    // action_id names nothing that exists, and the button must go by action.
    GetSkin().GetSkinModel().AddConstAction("run", &action, nullptr, false);
    ASSERT_TRUE(Load(R"(<PARAM id="held" type="boolean"/><PARAM id="on" type="boolean"/>
                        <IMAGE_ACTION_BUTTON image="button.png" action="run" action_id="other"/>
                        <INVISIBLE_PARAM_TOGGLE_SWITCH param_id="held" width="20" height="20"/>
                        <INVISIBLE_PARAM_BUTTON id="b" param_id="on" width="20" height="20" loop="false"/>)",
                     "", "b.loop"))
        << GetReport();
    User::MoveTo(At(10, 10));
    EXPECT_EQ(PixelAt(3, 3), kRed);
    User::Press();
    EXPECT_EQ(PixelAt(3, 3), kGreen);
    User::Release();
    EXPECT_EQ(runs, 1);

    // This switch holds its parameter at 1 only while the mouse button is down.
    User::MoveTo(At(10, 30));
    User::Press();
    EXPECT_EQ(Value("held"), 1);
    User::Release();
    EXPECT_EQ(Value("held"), 0);

    // The first click steps from 0 to 1. With loop off the second stays at the maximum instead of
    // wrapping to 0.
    User::Click(At(10, 50));
    User::Click(At(10, 50));
    EXPECT_EQ(Value("on"), 1);
    // Switching loop on at run time lets the next click wrap from 1 to 0.
    Param("b.loop").SetValue(1);
    User::Click(At(10, 50));
    EXPECT_EQ(Value("on"), 0);
    // The action is a local of this test and the fixture outlives it, so the skin whose button
    // refers to it is unloaded first.
    Unload();
}

// The margin puts the 100 by 20 box at (30, 30), so the click hits its centre. Home moves the
// caret before the 0 already there, and the 4 makes it 40. The parameter keeps its old value until
// Return commits the text.
TEST_F(SkinControls, TypingIntoAnEditBoxSetsItsParameter) {
    ASSERT_TRUE(Load(R"(<PARAM id="p" max="100"/><WIDGET margin="30"><PARAM_TEXT_EDIT_BOX param_id="p"/></WIDGET>)"));
    User::Click(At(80, 40));
    User::Stroke("Home");
    User::Type("4");
    EXPECT_EQ(Value("p"), 0);
    User::Stroke("Return");
    EXPECT_EQ(Value("p"), 40);
}

/// The first native widget of that type, at any depth below the skin.
template <class Widget>
Widget* FindNative(GUI::IWidget& parent) {
    // The caller owns the iterator that CreateChildIterator returns.
    const std::unique_ptr<Containers::I2WaysIterator<GUI::IWidget>> child(parent.CreateChildIterator());
    for (child->First(); !child->IsEnd(); child->Next()) {
        // A child is tested before its own children, so the search goes depth first in child
        // order. The parent passed in is never tested itself, and null means that no descendant
        // matches.
        if (auto* found = dynamic_cast<Widget*>(&child->Get()))
            return found;
        if (auto* found = FindNative<Widget>(child->Get()))
            return found;
    }
    return nullptr;
}

// Without background_edit_color the box uses background_color while editing; where both are given,
// the edit colour wins.
TEST_F(SkinControls, AnEditBoxKeepsTheColourForEditing) {
    using GUI::Widgets::CTextEditBoxBase;
    const struct {
        const char* attributes;
        Graphics::CRGBColor editColor;
    } cases[] = {{R"(background_color="#102030")", {0x10, 0x20, 0x30}},
                 {R"(background_color="#102030" background_edit_color="#405060")", {0x40, 0x50, 0x60}}};
    for (const auto& [attributes, editColor] : cases) {
        ASSERT_TRUE(Load(R"(<PARAM id="p"/><PARAM_TEXT_EDIT_BOX param_id="p" )" + std::string(attributes) + "/>"))
            << GetReport();
        const CTextEditBoxBase* box = FindNative<CTextEditBoxBase>(GetSkin());
        ASSERT_TRUE(box);
        EXPECT_EQ(box->GetEditBackgroundColor(), editColor) << attributes;
    }
}

TEST_F(SkinControls, DraggingOnTheZoomPadWritesZoomsAndOffsets) {
    ASSERT_TRUE(Load(R"(<PARAM id="xz" min="1" max="10"/><PARAM id="yz" min="1" max="10"/>
                        <PARAM id="xo" max="1"/><PARAM id="yo" max="1"/>
                        <XY_ZOOM_SELECT_PAD width="201" height="201" x_zoom_param_id="xz" y_zoom_param_id="yz"
                                            x_offset_param_id="xo" y_offset_param_id="yo"/>)"))
        << GetReport();
    // The selection is 100 by 50 on a pad that spans 200 pixels each way, so the zooms are 200 /
    // 100 = 2 and 200 / 50 = 4. An offset is a share of the room the selection leaves: 20 / (200 -
    // 100) = 0.2 across and, measured from the bottom edge, (200 - 80) / (200 - 50) = 0.8 up.
    User::Drag(At(20, 30), At(120, 80));
    EXPECT_NEAR(Value("xz"), 2, 0.05);
    EXPECT_NEAR(Value("yz"), 4, 0.1);
    EXPECT_NEAR(Value("xo"), 0.2, 0.02);
    EXPECT_NEAR(Value("yo"), 0.8, 0.02);
}

TEST_F(SkinControls, PadsMoveTheAxesThatAreBoundAndEnabled) {
    ASSERT_TRUE(
        Load(R"(<PARAM id="a" max="1"/><PARAM id="b" max="1" default="0.5"/><PARAM id="c" max="1" default="0.5"/>
                        <XYZ_PARAM_SCRATCH_PAD id="pad" x_param_id="a" x_pixel_range="80" width="101" height="20"/>
                        <XYZ_IMAGE_PARAM_JOYSTICK x_param_id="b" y_param_id="c" y_enabled="false" thumb_image="strip.png"
                                                  width="101" height="101"/>)",
             "", "pad.x_pixel_range;pad.y_pixel_range"));
    EXPECT_EQ(std::pair(Value("pad.x_pixel_range"), Value("pad.y_pixel_range")), std::pair(80., 40.));
    // 40 pixels of an x_pixel_range of 80 move a from 0 to 0.5.
    User::Drag(At(10, 10), At(50, 10));
    EXPECT_NEAR(Value("a"), 0.5, 1e-6);
    // The joystick begins at y = 20, so its centre is (50, 70). Going 25 pixels right over a span
    // of 100 adds 0.25 to b, while the 30 pixels upwards must not reach c, whose axis is disabled.
    User::Drag(At(50, 70), At(75, 40));
    EXPECT_NEAR(Value("b"), 0.75, 0.01);
    EXPECT_EQ(Value("c"), 0.5);
}

TEST_F(SkinControls, APadWithoutZLeavesTheWheelAndThePlusKeyAlone) {
    ASSERT_TRUE(Load(R"(<PARAM id="a" max="1"/><PARAM id="z" max="1"/>
                        <XYZ_PARAM_SCRATCH_PAD x_param_id="a" z_param_id="z" width="40" height="20"/>
                        <XYZ_PARAM_SCRATCH_PAD x_param_id="a" width="40" height="20"/>)"))
        << GetReport();
    // The wheel and the key together bring z to 0.1.
    User::Scroll(At(10, 10), 3);
    User::Stroke("KP_Add");
    EXPECT_NEAR(Value("z"), 0.1, 1e-6);
    // The second pad has no z to show a wrong write, so gestures on the model's null parameter are
    // counted as well.
    CEventCounter gestures(GetSkin().GetSkinModel().GetNullParam().GetCaptureEvent());
    User::Scroll(At(10, 30), 3);
    User::Stroke("KP_Add");
    EXPECT_EQ(gestures.Take(), 0);
    EXPECT_NEAR(Value("z"), 0.1, 1e-6);
}

/// Counts the clicks on it in the parameter "clicks", which only it refers to.
class CClickCounter final : public ICustomWidget, ICustomWidgetGraphics, ICustomWidgetMouseHandler {
public:
    Core::IMessageLog* SetContext(Core::IMessageLog*) override { return nullptr; }

    // Returning false when "clicks" is not found makes the whole Load fail.
    bool Connect(IAppGuiConnect& connection) override {
        m_clicks = Runtime::QueryInterface<DataModel::ICaptureParam>(connection.FindObject("clicks"));
        return m_clicks != nullptr;
    }

    // The object may go before the widget does, so the pointer is dropped here and OnLeftClick
    // checks it.
    void Disconnect() override { m_clicks = nullptr; }
    ICustomWidgetGraphics* GetGraphics() override { return this; }
    ICustomWidgetKeyboardHandler* GetKeyboardHandler() override { return nullptr; }
    ICustomWidgetMouseHandler* GetMouseHandler() override { return this; }

private:
    // The default sizes apply where the element gives none: width="80" replaces the 40, and the
    // height stays 20.
    int GetDefaultWidth() const override { return 40; }
    int GetDefaultHeight() const override { return 20; }
    void SetWidth(int width) override { m_width = width; }
    void SetHeight(int) override {}
    void Draw(Platform::CDrawContext*) override {}
    bool IsTransparent() const override { return true; }
    // Only the right half takes clicks: at a width of 80, x = 30 misses and x = 60 hits.
    bool HitTest(int x, int) const override { return x > m_width / 2; }

    bool OnLeftClick(const GUI::IMouseEvent&) override {
        if (m_clicks)
            m_clicks->SetValue(m_clicks->GetValue() + 1);
        return true;
    }

    DataModel::ICaptureParam* m_clicks = nullptr;
    int m_width = 0;
};

struct CClickCounterFactory final : ICustomWidgetFactory {
    ICustomWidget* Create(const Containers::IConstNamedAttributes& attributes) const override {
        // The presence of the attribute counts, not its value, so refused="" also yields no
        // widget.
        return attributes.GetValue("refused") ? nullptr : new CClickCounter;
    }
};

TEST_F(SkinControls, ACustomWidgetReplacesAnElementAndLetsGoOfRemovedObjects) {
    // The factory takes over the built-in IMAGE element for the skins loaded after this call.
    GetSkin().GetUIFactory().AddCustomWidgetFactory("IMAGE", new CClickCounterFactory, true);
    ASSERT_TRUE(Load(R"(<IMAGE width="80"/><PARAM id="clicks" max="9"/>)")) << GetReport();
    EXPECT_EQ(GetSkin().GetSize(), C2DSize(80, 20));
    DataModel::ICaptureParam& clicks = Param("clicks");
    User::Click(At(30, 10));
    User::Click(At(60, 10));
    EXPECT_EQ(clicks.GetValue(), 1);
    GetSkin().GetSkinModel().RemoveObject("clicks");
    // This point counted before. Had the widget kept its pointer after the removal, the count
    // would now be 2.
    User::Click(At(60, 10));
    EXPECT_EQ(clicks.GetValue(), 1);

    // The first skin fails because Connect finds no "clicks", the second because the factory
    // returns null although the parameter is there.
    EXPECT_FALSE(Load("<IMAGE/>"));
    EXPECT_FALSE(Load(R"(<IMAGE refused=""/><PARAM id="clicks"/>)"));
}

} // namespace
} // namespace Quarx::Testing
