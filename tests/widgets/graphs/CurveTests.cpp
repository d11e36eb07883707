/*
 * Tests curve viewers and the graphs drawn from them: value mapping, relayed events, line and bar
 * drawing, sampling, hit testing and plotting one curve against another. A viewer sits between
 * curve and graph, so changes to the curve or to an axis reach the drawing through its events.
 * Graph sizes are small and chosen so that samples fall on whole pixels, which lets the expected
 * sketches be worked out by hand.
 */
#include "tests/support/light/LightStage.h"
#include "tests/widgets/graphs/Graphs.h"
#include "widgets/graphs/GUICurveViewer.h"
#include "widgets/graphs/XYCurvesViewer.h"

namespace Quarx::DataModel::GUIWidgets {
namespace {

TEST(CurveViewer, MapsThroughBothAxes) {
    CTestCurve curve("2 * x", Range(10, 20), Range(20, 30));
    const Controls::CCurveViewer viewer(&curve);
    // Positions and values are fractions of the axes: 2 * 0.25 = 0.5, whatever the ranges 10 to 20
    // and 20 to 30 say. The flag clamps the result, turning 2 into 1.
    EXPECT_DOUBLE_EQ(viewer.GetValueAt(0.25, false), 0.5);
    EXPECT_DOUBLE_EQ(viewer.GetValueAt(1, false), 2);
    EXPECT_DOUBLE_EQ(viewer.GetValueAt(1, true), 1);
}

TEST(CurveViewer, RelaysTheEventsOfTheConnectedCurveAndItsAxes) {
    CTestCurve first("x");
    CTestCurve second("x", Range(0, 50));
    Controls::CCurveViewer viewer(&first);
    std::string log;
    const Core::CConnection listeners[] = {{viewer.GetDisplayChangedEvent(), [&] { log += "display "; }},
                                           {viewer.GetScaleChangedEvent(), [&] { log += "scale "; }},
                                           {viewer.GetChangedEvent(), [&] { log += "changed "; }},
                                           {viewer.GetCaptureEvent(), [&] { log += "capture "; }},
                                           {viewer.GetReleaseEvent(), [&] { log += "release "; }}};
    const auto take = [&] { return std::exchange(log, ""); };

    viewer.GetXConfig().SetZoom(2);
    EXPECT_EQ(take(), "display scale changed ");
    // The viewer is not vertical to begin with, so this call changes nothing and only the next one
    // is logged.
    viewer.SetVertical(false);
    viewer.SetVertical(true);
    EXPECT_EQ(take(), "scale changed ");

    viewer.Connect(&second);
    EXPECT_TRUE(take().ends_with("changed "));
    EXPECT_EQ(viewer.GetXConfig().GetParamInfo().GetMax(), 50);
    // Both curves go through the same gesture, but the log may hold it just once, from the second.
    for (CTestCurve* curve : {&first, &second}) {
        curve->Capture();
        curve->Set("1");
        curve->Release();
    }
    EXPECT_EQ(take(), "capture changed release ");
}

TEST(CurveGraph, DrawsLinesAndBarsInBothOrientations) {
    // Five pixels put the samples at 0, 0.25, 0.5, 0.75 and 1. Bars start from 0.5, the middle
    // row, so x = 0.5 has no bar. The huge value is cut off at the edge; 0 / 0 at the middle
    // sample is bridged by the line, while a curve that is infinite everywhere draws nothing.
    const struct {
        const char* formula;
        bool bars, vertical;
        Sketch expected;
    } cases[] = {
        {"x", false, false, {"....R", "...R.", "..R..", ".R...", "R...."}},
        {"x", false, true, {"R....", ".R...", "..R..", "...R.", "....R"}},
        {"x", true, false, {"....R", "...RR", "RR.RR", "RR...", "R...."}},
        {"x", true, true, {"RRR..", ".RR..", ".....", "..RR.", "..RRR"}},
        {"x + 1000000 * 1000000 * 1000000 * 1000000", true, false, {"RRRRR", "RRRRR", "RRRRR", ".....", "....."}},
        {"0.25 + 0 / (x - 0.5)", false, false, {".....", ".....", ".....", "RRRRR", "....."}},
        {"1 / (x - x)", true, false, Sketch(5, ".....")},
    };
    for (const auto& [formula, bars, vertical, expected] : cases) {
        CTestCurve curve(formula, Range(0, 1), Range(0, 1, 0.5));
        CGUICurveViewer graph(&curve);
        graph.SetSize({5, 5});
        graph.GetViewer().SetVertical(vertical);
        graph.GetGraphics().SetColor(kRedColor);
        graph.GetGraphics().SetBarGraph(bars);
        EXPECT_EQ(SketchOf(graph), expected) << formula << " bars " << bars << " vertical " << vertical;
    }
}

TEST(CurveGraph, AChangeOfTheCurveReachesTheScreenByItself) {
    CTestCurve curve("0");
    Testing::CLightStage stage({4, 4});
    CGUICurveViewer graph(&curve);
    // From here on the test asks for no redraw: the stage must pick up each change through the
    // graph's own events.
    stage.Add(graph, {1, 1, 3, 3});
    EXPECT_EQ(stage.GetSketch(), Sketch({"WWWW", "WWWW", "WWWW", "WKKK"}));
    curve.Set("x");
    EXPECT_EQ(stage.GetSketch(), Sketch({"WWWW", "WWWK", "WWKW", "WKWW"}));
    graph.GetGraphics().SetBarGraph(true);
    curve.Set("1 - x");
    EXPECT_EQ(stage.GetSketch(), Sketch({"WWWW", "WKWW", "WKKW", "WKKW"}));
    graph.GetViewer().SetVertical(true);
    curve.Set("0.5");
    EXPECT_EQ(stage.GetSketch(), Sketch({"WWWW", "WKKW", "WKKW", "WKKW"}));
}

TEST(CurveGraph, SamplingFollowsTheRateOrTheSteps) {
    CTestCurve curve("1");
    CGUICurveViewer graph(&curve);
    CCurveGraphics& graphics = graph.GetGraphics();
    graph.SetSize({8, 2});
    graphics.SetSampleRate(0.25f);
    EXPECT_EQ(SketchOf(graph), Sketch({"KKKKKKKK", "........"})) << "the line is closed to the edge";
    // 8 * 0.25 gives two samples, four pixels apart, and bars show them singly.
    graphics.SetBarGraph(true);
    EXPECT_EQ(SketchOf(graph)[0], "K...K...");

    const std::pair<float, bool> rates[] = {{0, true}, {-1, true}, {NAN, true}, {1e30f, false}};
    for (const auto& [rate, blank] : rates) {
        graphics.SetSampleRate(rate);
        EXPECT_EQ(CPicture(graph).IsBlank(), blank) << rate;
    }

    graph.SetSize({7, 2});
    // The step count now overrides the rate, still 1e30 from the loop: three steps over 7 pixels
    // land on columns 0, 3 and 6.
    graph.GetViewer().GetXConfig().SetStepsCount(3);
    EXPECT_EQ(SketchOf(graph)[0], "K..K..K");
    graph.GetViewer().GetXConfig().SetStepsCount(1);
    EXPECT_TRUE(CPicture(graph).IsBlank());
}

TEST(CurveGraph, AntiAliasingSharesALineBetweenRowsAndClampingKeepsItInside) {
    CTestCurve curve("0.375");
    CGUICurveViewer graph(&curve);
    graph.SetSize({9, 5});
    graph.GetGraphics().SetAntiAlias(true);
    const CPicture picture(graph);
    // 0.375 lies at 4 - 0.375 * 4 = 2.5 rows from the top, so rows 2 and 3 each get about half the
    // opacity, read from the top byte.
    for (const int row : {2, 3})
        EXPECT_NEAR(picture.At(4, row) >> 24, 128, 70) << row;

    curve.Set("5");
    EXPECT_TRUE(CPicture(graph).IsBlank());
    graph.GetGraphics().SetAntiAlias(false);
    graph.GetGraphics().SetClamp(true);
    EXPECT_EQ(SketchOf(graph)[0], "KKKKKKKKK");
}

TEST(CurveGraph, IsHitOnItsLineOrItsBars) {
    CTestCurve curve("0.75");
    CGUICurveViewer graph(&curve);
    graph.SetSize({21, 21});
    // Depth is counted from the high end, the top or, when vertical, the right. The line at 0.75
    // lies at depth 5 and is hit from 3 to 6; the bar is hit from its tip at depth 5 down to 19,
    // but not on the outermost column.
    const auto hits = [&](bool vertical) {
        std::string result;
        for (int depth = 0; depth < 21; ++depth)
            result += graph.HitTest(vertical ? Core::C2DPoint(20 - depth, 9) : Core::C2DPoint(9, depth)) ? 'x' : '.';
        return result;
    };
    EXPECT_EQ(hits(false), "...xxxx..............");
    graph.GetGraphics().SetBarGraph(true);
    graph.GetViewer().SetVertical(true);
    EXPECT_EQ(hits(true), ".....xxxxxxxxxxxxxxx.");
    graph.SetSize({1, 1});
    EXPECT_FALSE(graph.HitTest({0, 0}));
}

TEST(XYCurves, PlotsOneCurveAgainstTheOtherAndFollowsBoth) {
    CTestCurve horizontal("x");
    CTestCurve vertical("1 - 2 * abs(x - 0.5)");
    CXYCurvesViewer plot(&horizontal, &vertical);
    CXYCurvesGraphics& graphics = plot.GetGraphics();
    plot.SetSize({5, 3});
    // Positions 0, 0.5 and 1 pair x values 0, 0.5, 1 with y values 0, 1, 0, which gives a peak in
    // the middle column.
    graphics.SetPositionsCount(3);
    EXPECT_EQ(SketchOf(plot), Sketch({"..K..", ".....", "K...K"}));
    graphics.SetGraphStyle(CXYCurvesGraphics::kCurve);
    EXPECT_EQ(SketchOf(plot), Sketch({"..K..", ".K.K.", "K...K"}));

    CEventCounter redraws(graphics.GetInvalidateEvent());
    horizontal.Set("0 / (x - x)");
    vertical.Set("0");
    // The count is already 3, so this adds no redraw to the two from the curves.
    graphics.SetPositionsCount(3);
    EXPECT_EQ(redraws.Take(), 2);
    EXPECT_TRUE(CPicture(plot).IsBlank());

    // Zoom 3 makes the content three times the height of 3, so 9 - 3 = 6 pixels lie outside the
    // view.
    plot.GetYViewer().GetYConfig().SetZoom(3);
    EXPECT_EQ(graphics.GetXExtraPixels(), 0);
    EXPECT_EQ(graphics.GetYExtraPixels(), 6);
}

} // namespace
} // namespace Quarx::DataModel::GUIWidgets
