/*
 * Checks how image meters, a group box and a joystick look by drawing them into sketches, where a
 * letter is a pixel's colour and a dot an uncovered pixel. The tests put tiny letter images into a
 * widget's graphics, set values, sizes or margins, and compare the result. The linear meter tests
 * share a fixture that owns the parameter and the meter. Where redrawing itself matters, a test
 * listens to the invalidate event instead.
 */
#include "graphics/Simple2DRegion.h"
#include "tests/support/GeometryPrinters.h"
#include "tests/widgets/controls/Controls.h"
#include "widgets/controls/GUIImageGroupBox.h"
#include "widgets/controls/Meters.h"
#include "widgets/controls/Pads.h"

namespace Quarx::Testing {

namespace {

using InactiveWidget::kActive;
using InactiveWidget::kInactive;

TEST(ImageMeter, ShowsTheNearestFrameOfTheStripForItsState) {
    // Over three frames, 1 of 4 falls at 0.25 * 2 = 0.5, and the expected G shows that a half goes
    // to the upper frame.
    CParam param(4, 1);
    CGUIImageParamMeter meter(&param);
    auto& graphics = meter.GetGraphics();
    graphics.SetImage(kActive, *MakeImage({"RGB"}), nullptr);
    graphics.SetImage(kInactive, *MakeImage({"WKW"}), nullptr);
    graphics.SetVertical(false);
    graphics.SetImagesCount(3);
    graphics.FitSizeToImages();
    EXPECT_EQ(DrawSketch(graphics), Sketch{"G"});
    meter.Enable(false);
    EXPECT_EQ(DrawSketch(graphics), Sketch{"K"});

    graphics.SetImagesCount(0);
    graphics.FitSizeToImages();
    EXPECT_EQ(DrawSketch(graphics), Sketch{"WKW"});
}

TEST(ImageMeter, AfterConnectOnlyTheNewParameterRedrawsIt) {
    CParam first(1);
    CParam second(1);
    CGUIImageParamMeter meter(&first);
    meter.GetViewer().Connect(&second);
    int redraws = 0;
    // Connected only after the switch to the second parameter, so a redraw caused by the switch
    // itself is not counted.
    const Core::CConnection counter(meter.GetGraphics().GetInvalidateEvent(),
                                    [&](const Core::C2DRectangle&) { ++redraws; });

    first.SetValue(1);
    EXPECT_EQ(redraws, 0);
    second.SetValue(1);
    EXPECT_EQ(redraws, 1);
}

class LinearMeter : public testing::Test {
protected:
    // Margins and thumb centre have to be set before this call, because the total size is taken
    // once, after bar and thumb have been fitted.
    void SetImages(const Core::C2DSize& bar, const Sketch& thumb) {
        m_bar.SetHorizontal(bar.width > bar.height);
        m_bar.GetLitImages().SetImage(kActive, *MakeStrip(bar, {kGreen}), nullptr);
        m_bar.GetUnlitImages().SetImage(kActive, *MakeStrip(bar, {kRed}), nullptr);
        if (!thumb.empty())
            m_graphics.GetThumbDrawer().GetCatalog().SetImage(kActive, *MakeImage(thumb), nullptr);
        m_bar.FitSizeToImages();
        m_graphics.GetThumbDrawer().FitSizeToImages();
        m_graphics.SetSize(m_graphics.GetTotalSize());
    }

    CParam m_param{8};
    CGUIImageParamLinearMeter m_meter{&m_param};
    CBarGraphics& m_graphics = m_meter.GetGraphics();
    CMultiBitmapLinearDrawer& m_bar = m_graphics.GetBarDrawer();
};

TEST_F(LinearMeter, TheThumbRidesOnTheLitBar) {
    SetImages({9, 1}, {"KKK", "KKK", "KKK"});
    EXPECT_TRUE(m_graphics.IsTransparent());
    // The thumb overhangs the 9-pixel bar by one pixel at each end, hence 11 columns. Each step of
    // the value moves its centre one pixel: 3 puts it on column 1 + 3 = 4, and reversed on 1 + (8
    // - 3) = 6.
    const struct {
        double value;
        bool reverse;
        Sketch sketch;
    } cases[] = {{0, false, {"KKK........", "KKKRRRRRRR.", "KKK........"}},
                 {3, false, {"...KKK.....", ".GGKKKRRRR.", "...KKK....."}},
                 {8, false, {"........KKK", ".GGGGGGGKKK", "........KKK"}},
                 {3, true, {".....KKK...", ".RRRRKKKGG.", ".....KKK..."}}};
    for (const auto& [value, reverse, sketch] : cases) {
        m_param.SetValue(value);
        m_meter.GetViewer().SetReverse(reverse);
        EXPECT_EQ(DrawSketch(m_graphics), sketch) << value;
    }
}

TEST_F(LinearMeter, AVerticalBarKeepsTheThumbBetweenItsMargins) {
    // Margins shorten the thumb's travel, not the bar: the thumb moves between rows 3 and 1, yet
    // row 0 is lit at the maximum.
    m_bar.SetMarginBefore(2);
    m_bar.SetMarginAfter(1);
    m_graphics.SetThumbCenter({0, kImageMiddle});
    SetImages({1, 6}, {"KK"});
    EXPECT_EQ(DrawSketch(m_graphics), (Sketch{"R.", "R.", "R.", "KK", "R.", "R."}));
    m_param.SetValue(8);
    EXPECT_EQ(DrawSketch(m_graphics), (Sketch{"G.", "KK", "G.", "G.", "G.", "G."}));
}

TEST_F(LinearMeter, WithoutAThumbItIsAsLargeAndAsOpaqueAsItsBar) {
    SetImages({9, 2}, {});
    EXPECT_EQ(m_meter.GetSize(), Core::C2DSize(9, 2));
    EXPECT_FALSE(m_graphics.IsTransparent());
    m_meter.SetSize({6, 5});
    EXPECT_EQ(m_bar.GetSize(), Core::C2DSize(6, 2));
    EXPECT_TRUE(m_graphics.IsTransparent());
}

TEST(GroupBox, CornersKeepTheirSizeAndTheRestIsTiled) {
    CGUIImageGroupBox box;
    auto& graphics = box.GetGraphics();
    // Parts run row by row from the top left. Of 6 columns the top corners take 2 + 1, so the RG
    // tile is cut to RGR.
    const Sketch parts[] = {{"KK"}, {"RG"}, {"K"}, {"B"}, {"W"}, {"B", "R"}, {"K"}, {"G"}, {"KK"}};
    for (int part = 0; part < CImageGroupBoxGraphics::kPartCount; ++part) {
        EXPECT_TRUE(graphics.IsTransparent());
        graphics.SetImage(part, *MakeImage(parts[part]), nullptr);
    }
    EXPECT_FALSE(graphics.IsTransparent());

    box.SetSize({6, 5});
    EXPECT_EQ(DrawSketch(graphics), (Sketch{"KKRGRK", "BWWWWB", "BWWWWR", "BWWWWB", "KGGGKK"}));
    // A partial redraw must tile in step with the full one: column 3 is G in both.
    const Graphics::CSimple2DRegion region({3, 0, 3, 2});
    EXPECT_EQ(DrawSketch(graphics, &region), (Sketch{"...GRK", "...WWB", "......", "......", "......"}));
    box.SetSize({2, 2});
    EXPECT_EQ(DrawSketch(graphics), (Sketch{"KK", "KK"}));
}

TEST(GroupBox, ACentreAloneIsStretchedOverTheWholeOpaqueBox) {
    CImageGroupBoxGraphics graphics;
    graphics.SetImage(CImageGroupBoxGraphics::kCenter, *MakeImage({"R"}), nullptr);
    graphics.SetDrawMode(Graphics::kImageStretched);
    graphics.SetSize({3, 2});
    EXPECT_EQ(DrawSketch(graphics), (Sketch{"RRR", "RRR"}));
    EXPECT_FALSE(graphics.IsTransparent());
}

TEST(Joystick, TheHandleFollowsItsImageMarginsAndCentre) {
    CParam x(1, 0);
    CParam y(1, 1);
    CGUIImageParamJoystick joystick(&x, &y, &y);
    auto& graphics = joystick.GetGraphics();
    joystick.SetSize({4, 3});

    // The handle is centred on pixel (1, 1) of its image, so only K lies inside.
    graphics.SetImage(PushableWidget::kNormal, *MakeImage({"RG", "BK"}), nullptr);
    EXPECT_EQ(DrawSketch(graphics), (Sketch{"K...", "....", "...."}));
    graphics.SetHMargin(1);
    EXPECT_EQ(DrawSketch(graphics), (Sketch{"BK..", "....", "...."}));
    graphics.SetVMargin(1);
    graphics.SetHandleCenter({0, 0});
    EXPECT_EQ(DrawSketch(graphics), (Sketch{"....", ".RG.", ".BK."}));
    EXPECT_TRUE(graphics.HitTest({2, 2}));
    EXPECT_FALSE(graphics.HitTest({0, 0}));

    std::vector<Core::C2DRectangle> areas;
    const Core::CConnection recorder(graphics.GetInvalidateEvent(),
                                     [&](const Core::C2DRectangle& area) { areas.push_back(area); });
    // Both the old and the new place must be reported, or the old handle would stay on screen.
    x.SetValue(1);
    EXPECT_EQ(areas, (std::vector<Core::C2DRectangle>{{1, 1, 2, 2}, {3, 1, 2, 2}}));
}

} // namespace

} // namespace Quarx::Testing
