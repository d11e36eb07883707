/*
 * Tests how values become colours: first the gradient alone, then a colour scale, a surface map
 * and a map that scrolls a curve through time. Most pictures run from red over green to blue, so a
 * sketch letter tells low, middle or high. The history tests share a fixture with a manual clock
 * and manual timers: a slice appears only when a test advances the clock and then fires the
 * timers, in that order.
 */
#include "datamodel/objects/CaptureSurface.h"
#include "platform/system/Clock.h"
#include "tests/support/system/ManualTimerProvider.h"
#include "tests/widgets/graphs/Graphs.h"
#include "widgets/graphs/GUIColorScaleViewer.h"
#include "widgets/graphs/GUICurveOverTimeColorMap.h"
#include "widgets/graphs/GUISurfaceColorMap.h"

namespace Quarx::DataModel::GUIWidgets {
namespace {

using Graphics::CRGBColor;

/// From red to blue the gradient is green half way.
void UseRedToBlue(auto& graphics) {
    graphics.SetLowColor(kRedColor);
    graphics.SetHighColor(kBlueColor);
}

TEST(HSVGradient, InterpolatesHueSaturationAndValueApart) {
    const CRGBColor white(255, 255, 255);
    const CRGBColor magenta(255, 0, 255);
    const CRGBColor untouched(1, 2, 3);
    // Hue runs straight from start to end, not the short way round: red is 0 and magenta 300
    // degrees, so 0.1 gives hue 30, (255, 127, 0), and 0.5 gives hue 150. Blue to white at 0.5
    // halves hue 240 to 120 and saturation to 0.5, a pale green.
    const struct {
        CRGBColor start, end;
        double position;
        CRGBColor expected;
    } cases[] = {{{}, white, 0.5, {127, 127, 127}},        {kBlueColor, white, 0.5, {127, 255, 127}},
                 {kRedColor, magenta, 0.1, {255, 127, 0}}, {kRedColor, magenta, 0.3, {127, 255, 0}},
                 {kRedColor, magenta, 0.5, {0, 255, 127}}, {kRedColor, magenta, 0.7, {0, 127, 255}},
                 {kRedColor, magenta, 0.9, {127, 0, 255}}, {kRedColor, {200, 0, 100}, 1, {200, 0, 100}},
                 {kRedColor, magenta, 1.5, untouched},     {kRedColor, magenta, NAN, untouched}};
    for (const auto& [start, end, position, expected] : cases) {
        CHSVGradient gradient;
        gradient.SetStartColor(start);
        gradient.SetEndColor(end);
        // Positions outside the range, or NAN, must not write to the output, so it starts with a
        // recognisable colour.
        CRGBColor color = untouched;
        gradient.GetColorAt(position, color);
        EXPECT_EQ(color, expected) << position;
    }

    double red = 0, green = 0, blue = 0;
    CHSVGradient().GetColorAtDouble(0.5, red, green, blue);
    EXPECT_EQ(std::vector({red, green, blue}), std::vector(3, 0.5));
}

TEST(ColorScale, RunsFromLowToHighRightwardsOrUpwards) {
    const CParamInfo info = Range(-10, 10);
    CGUIColorScaleViewer scale(info);
    UseRedToBlue(scale.GetGraphics());
    scale.SetSize({3, 3});
    EXPECT_EQ(SketchOf(scale), Sketch(3, "RGB"));
    scale.GetGraphics().SetVertical(true);
    EXPECT_EQ(SketchOf(scale), Sketch({"BBB", "GGG", "RRR"}));

    scale.SetSize({2, 41});
    // Only three samples are spread over 41 rows, so the first, middle and last row show them
    // unmixed.
    scale.GetConfig().SetStepsCount(3);
    scale.GetConfig().SetReverse(true);
    const Sketch stretched = SketchOf(scale);
    EXPECT_EQ(Sketch({stretched[0], stretched[20], stretched[40]}), Sketch({"RR", "GG", "BB"}));
    EXPECT_FALSE(scale.GetGraphics().IsTransparent());
    scale.GetConfig().SetStepsCount(1);
    EXPECT_TRUE(CPicture(scale).IsBlank());
    EXPECT_TRUE(scale.GetGraphics().IsTransparent());
}

class CTestSurface : public Objects::CCaptureSurface {
public:
    explicit CTestSurface(const char* formula) {
        GetInfo().SetXInfo(Range(0, 2));
        GetInfo().SetYInfo(Range(0, 1));
        GetInfo().SetZInfo(Range(0, 2));
        Set(formula);
    }

    void Set(const char* formula) {
        // The builder's result is dereferenced at once, so the formula has to parse.
        SetValue(*Math::CBinaryFunctionFormulaBuilder("x", "y").BuildFromFormula(formula));
    }
};

TEST(SurfaceColorMap, ColoursTheConnectedSurfaceInBothOrientations) {
    CTestSurface placeholder("0");
    // With x at 0, 1, 2 the top row, y = 1, gives -2, 1, 4; clamped to 0 to 2 it has the same
    // colours as the bottom row's 0, 1, 2.
    CTestSurface surface("x + 2 * y * x - 2 * y");
    CGUISurfaceColorMap map(&placeholder);
    CGUISurfaceColorMapDrawer& drawer = map.GetGraphics();
    UseRedToBlue(drawer);
    map.SetSize({3, 3});
    map.GetViewer().Connect(&surface);
    EXPECT_EQ(SketchOf(map), Sketch(3, "RGB")) << "values beyond the range are clamped";

    CEventCounter redraws(drawer.GetInvalidateEvent());
    placeholder.Set("1");
    // Equals 0 at y = 0, x at y = 0.5 and 2 at y = 1, so the rows differ and a swapped or flipped
    // axis would show.
    surface.Set("x * (1 - abs(2 * y - 1)) + 2 * y * (2 * y - 1)");
    EXPECT_EQ(redraws.Take(), 1);
    EXPECT_EQ(SketchOf(map), Sketch({"BBB", "RGB", "RRR"}));
    drawer.SetOrientation(CColorMapGraphics::kVertical);
    EXPECT_EQ(SketchOf(map), Sketch({"RBB", "RGB", "RRB"}));

    drawer.SetSampleRate(0.5f);
    EXPECT_EQ(SketchOf(map), Sketch(3, "RRR")) << "one sample a side is too few";
}

/// Six slices of one tick each.
class HistoryMap : public testing::Test {
protected:
    static constexpr int kTick = 50;

    HistoryMap() {
        UseRedToBlue(drawer);
        drawer.SetDuration(6 * kTick);
        map.SetSize({6, 3});
        // This first tick fixes the starting time, from which the slices are then counted.
        timers.Tick();
    }

    // The curve is set before the clock moves, so the slices that fall due are sampled from the
    // new formula.
    void Record(const char* formula, double ticks = 1) {
        curve.Set(formula);
        clock.Advance(ticks * kTick);
        timers.Tick();
    }

    Platform::CManualClock clock;
    Testing::CManualTimerProvider timers;
    CTestCurve curve{"0"};
    // Declared after the timers and the curve it uses, so it is destroyed before them.
    CGUICurveOverTimeColorMap map{timers, &curve};
    CGUICurveOverTimeColorMapDrawer& drawer = map.GetGraphics();
};

TEST_F(HistoryMap, ScrollsAndFillsSkippedColumns) {
    EXPECT_EQ(timers.GetPeriods(), std::vector({kTick}));
    CEventCounter redraws(drawer.GetInvalidateEvent());
    Record("x");
    EXPECT_EQ(SketchOf(map), Sketch({".....B", ".....G", ".....R"}));
    EXPECT_TRUE(drawer.IsTransparent()) << "the slices not yet written show what lies below";
    EXPECT_EQ(redraws.Take(), 1);
    // 0.4 and 0.6 of a tick add up to one slice, which takes the curve as it is when the slice
    // falls due: 0, red. The next record spans two slices, and the skipped one lies halfway
    // between 0 and 1, hence green before blue.
    Record("1", 0.4);
    EXPECT_EQ(redraws.Take(), 0) << "no slice was due, so the picture stands";
    Record("0", 0.6);
    Record("1", 2);
    EXPECT_EQ(SketchOf(map), Sketch({"..BRGB", "..GRGB", "..RRGB"}));
    for (const char* formula : {"0", "0.5", "0", "x"})
        Record(formula);
    EXPECT_EQ(SketchOf(map), Sketch({"GBRGRB", "GBRGRG", "GBRGRR"}));
    EXPECT_EQ(redraws.Take(), 6);
    EXPECT_FALSE(drawer.IsTransparent());
    map.SetSize({5, 3});
    EXPECT_TRUE(drawer.IsTransparent()) << "the next drawing empties the ring";
    EXPECT_TRUE(CPicture(map).IsBlank());
}

TEST_F(HistoryMap, WhatLiesBelowShowsThroughOnlyUntilEverySliceIsWritten) {
    const auto overWhite = [this] {
        Testing::CCanvas canvas(6, 3);
        canvas.surface->SetFillColor({255, 255, 255});
        canvas.surface->FillRectangle({0, 0, 6, 3});
        map.GetRecursiveGraphics().Draw(*canvas.surface, nullptr);
        return canvas.GetSketch();
    };
    Record("x");
    EXPECT_EQ(overWhite(), Sketch({"WWWWWB", "WWWWWG", "WWWWWR"}));
    for (const char* formula : {"0", "0.5", "0", "1", "x"})
        Record(formula);
    EXPECT_EQ(overWhite(), Sketch({"BRGRBB", "GRGRBG", "RRGRBR"}));
}

TEST_F(HistoryMap, AfterAStallTheNewestColumnHoldsTheLatestSamples) {
    // Gaps of exactly the map's width, just over it and far beyond it: each time the column of 0
    // must have scrolled out.
    for (const double ticks : {6.0, 7.0, 1e10}) {
        Record("0");
        Record("1", ticks);
        const std::string row = SketchOf(map)[0];
        EXPECT_EQ(row.back(), 'B') << ticks;
        EXPECT_EQ(row.find_first_of(".R"), std::string::npos) << row;
    }
}

TEST_F(HistoryMap, FreezesWhenPausedAndClearsOnResume) {
    Record("1");
    drawer.SetPaused(true);
    Record("0", 3);
    EXPECT_EQ(SketchOf(map)[0], ".....B");
    // Resuming drops the old picture, and the time spent paused does not appear as skipped
    // columns.
    drawer.SetPaused(false);
    Record("0.5");
    EXPECT_EQ(SketchOf(map)[0], ".....G");
}

TEST_F(HistoryMap, TurningANonSquareMapRunsTimeDownwards) {
    Record("1");
    drawer.SetOrientation(CColorMapGraphics::kVertical);
    // Lets the map start over in its new layout. Three rows now share six ticks, so the two ticks
    // recorded next make exactly one slice.
    timers.Tick();
    Record("5 * x", 2);
    EXPECT_EQ(SketchOf(map), Sketch({"......", "......", "RBBBBB"}));
}

TEST_F(HistoryMap, ZoomThatChangesOnlyTheAllocationStartsAfresh) {
    Controls::CParamViewerConfig& axis = map.GetViewer().GetXConfig();
    axis.SetStepsCount(3);
    axis.SetZoomSteps(true);
    Record("1");
    axis.SetZoom(2);
    timers.Tick();
    // The emptied ring starts from 0, so the skipped slice is 0.5, green. Had the earlier 1
    // survived, both columns would be blue.
    Record("1", 2);
    EXPECT_EQ(SketchOf(map), Sketch(3, "....GB")) << "nothing is interpolated from before";
}

TEST_F(HistoryMap, ASliceAfterTheXAxisChangedSamplesItsNewPlaces) {
    Record("x");
    map.GetViewer().GetXConfig().SetReverse(true);
    Record("x");
    EXPECT_EQ(SketchOf(map), Sketch({"....BR", "....GG", "....RB"}));
}

TEST_F(HistoryMap, ADestroyedMapLeavesNoTimer) {
    // The temporary map dies at the end of this statement, so the one timer left belongs to the
    // fixture's map.
    CGUICurveOverTimeColorMap(timers, &curve).SetRefreshPeriod(20);
    EXPECT_EQ(timers.GetTimerCount(), 1u);
}

} // namespace
} // namespace Quarx::DataModel::GUIWidgets
