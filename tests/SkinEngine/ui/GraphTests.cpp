/*
 * Runs skins of curve graphs, grids, scales, rulers and color maps, and checks them by the pixels
 * and parameter values they give. A test loads its elements behind two shared curves, changes a
 * curve or a parameter, and compares what is drawn before and after. The tests with clocks put a
 * manual timer provider in place of the skin's own, so that time passes only by their calls, and
 * hand the skin's own back before their local timers go out of scope.
 */
#include "platform/system/Clock.h"
#include "tests/SkinEngine/ui/SkinTest.h"
#include "tests/support/system/WakeLog.h"

namespace Quarx::Testing {
namespace {

/// Its skins start with the curve "c", flat at 0, and `Raise` makes that flat at 1.
class SkinGraphs : public CSkinTest {
protected:
    // Puts "top" at the head of the list of used names, so that `Raise` can look it up although no
    // graph refers to it.
    bool LoadGraphs(const std::string& elements, const char* used = "") {
        return Load(R"(<CURVE id="c" x_max="4" y_max="1"/><CURVE id="top" y_max="1" y_default="1"/>)" + elements,
                    R"(text_color="#FF0000")", (std::string("top;") + used).c_str());
    }

    // Copies the value of "top", whose default is 1, into "c", which spares the tests from
    // building a curve by hand.
    void Raise() { Get<DataModel::ICaptureCurve>("c").SetValue(Get<DataModel::ICaptureCurve>("top").GetValue()); }
};

TEST_F(SkinGraphs, AGraphFollowsItsCurve) {
    ASSERT_TRUE(LoadGraphs(R"(<CURVE_GRAPH curve_id="c" width="5" height="3" anti_alias="false"/>)")) << GetReport();
    const Sketch before = GetSketch();
    Raise();
    const Sketch after = GetSketch();
    // Row 0 is the top of the picture, so a curve at 0 lies in row 2 of 3 and one at 1 in row 0.
    // The last pixel of the curve's own row is left open, while the opposite row must be wholly
    // black.
    EXPECT_TRUE(before[2].starts_with("RRRR") && before[0] == "KKKKK") << ::testing::PrintToString(before);
    EXPECT_TRUE(after[0].starts_with("RRRR") && after[2] == "KKKKK") << ::testing::PrintToString(after);
}

TEST_F(SkinGraphs, GridAndScalesFollowAWrittenZoom) {
    ASSERT_TRUE(LoadGraphs(R"(<CURVE_GRID id="grid" curve_id="c" width="201" height="9" x_positions_count="5"
                                          y_positions_count="2" color="#00FF00"/>
                              <CURVE_XSCALE id="x" curve_id="c" width="201" height="20" x_positions_count="5"/>
                              <CURVE_YSCALE id="y" curve_id="c" width="60" height="90" y_positions_count="3"/>)",
                           "grid.*;x.x_zoom;y.y_zoom"));
    // Five positions over 201 pixels stand 50 apart, at 0, 50, 100, 150 and 200. Row 4 lies midway
    // between the two horizontal lines, so green there comes from a vertical one.
    EXPECT_EQ(std::pair(PixelAt(50, 4), PixelAt(100, 4)), std::pair(kGreen, kGreen));
    CEventCounter extra(Get<DataModel::IConstCaptureParam>("grid.x_extra_pixels").GetValueChangedEvent());
    const Pixels xScale = GetPixelsOf(1), yScale = GetPixelsOf(2);

    for (const char* zoom : {"grid.x_zoom", "x.x_zoom", "y.y_zoom"})
        Param(zoom).SetValue(2);
    // Zoom 2 doubles the distance to 100 pixels: the line at 50 moves to 100, and the one at 100
    // moves to 200.
    EXPECT_EQ(std::pair(PixelAt(50, 4), PixelAt(100, 4)), std::pair(kBlack, kGreen));
    // The doubled content is one width of 201 pixels wider than the grid, and this is announced
    // once.
    EXPECT_EQ(std::pair(extra.Take(), Value("grid.x_extra_pixels")), std::pair(1, 201.));
    EXPECT_NE(GetPixelsOf(1), xScale);
    EXPECT_NE(GetPixelsOf(2), yScale);
}

TEST_F(SkinGraphs, AnAxisTakesItsStepsFromItsParameterAndItsZoomRangeFromTheSkin) {
    ASSERT_TRUE(LoadGraphs(R"(<PARAM id="n" type="integer" max="10"/>
                              <RULER id="r" param_info_id="n.info" positions_count="5" zoom="0.5" max_zoom="4" width="99"/>)",
                           "r.positions_count;r.zoom"));
    // The integer parameter has the 11 steps 0 to 10, which take precedence over the five
    // positions that the element asks for.
    EXPECT_EQ(Value("r.positions_count"), 11);
    // A zoom of 0.5 is raised to 1, while `max_zoom` becomes the upper end of the parameter's
    // range.
    EXPECT_EQ(std::pair(Value("r.zoom"), Param("r.zoom").GetInfo().GetMax()), std::pair(1., 4.));
    EXPECT_FALSE(Has("r.offset"));
    EXPECT_GT(GetSkin().GetSize().height, 8);
}

TEST_F(SkinGraphs, AColorMapScrollsWithTheTimerUntilItIsPaused) {
    Platform::CManualClock clock;
    CManualTimerProvider timers;
    ASSERT_TRUE(
        LoadGraphs(R"(<CURVE_OVER_TIME_COLOR_MAP id="map" curve_id="c" width="40" height="4" duration_ms="4000"/>)",
                   "map.paused"));
    GetSkin().GetTimerSerializer().SetTimerProvider(&timers);
    // Passes one second in ten ticks, moving the clock before the timers so that a tick already
    // finds the new time. With 4000 ms over 40 pixels, a second fills about 10 columns; the
    // tolerance of 2 leaves room for where a tick falls.
    const auto litAfterASecond = [&] {
        for (int tick = 0; tick < 10; ++tick) {
            clock.Advance(100);
            timers.Advance(100);
        }
        return std::ranges::count(GetSketch()[1], 'W');
    };
    Raise();
    EXPECT_NEAR(litAfterASecond(), 10, 2);
    // Keeps the exact count, since a paused map must not move by even one column, which a
    // tolerance would hide.
    const auto lit = litAfterASecond();
    EXPECT_NEAR(lit, 20, 2);
    Param("map.paused").SetValue(1);
    EXPECT_EQ(litAfterASecond(), lit);
    GetSkin().GetTimerSerializer().SetTimerProvider(&GetSkin().GetTimerProvider());
}

TEST_F(SkinGraphs, TheClocksOfAStartedSkinTickInPhaseAndShareTheWindowsWakes) {
    Platform::CManualClock clock;
    CManualTimerProvider timers(&clock);
    // The log stands between the serializer and the manual timers, which lets the test compare the
    // wakes with the runs of the commands.
    CWakeLog log(timers);
    System::CTimerSerializer& serializer = GetSkin().GetTimerSerializer();
    serializer.SetTimerProvider(&log);
    // Clocks of 40 and 50 ms that the window had 20 ms before the skin came, whose graph and map tick every 50 ms.
    std::vector<std::pair<int64_t, char>> runs;
    Core::CLambdaCommand forty([&] { runs.emplace_back(log.Now(), 'F'); });
    Core::CLambdaCommand fifty([&] { runs.emplace_back(log.Now(), 'T'); });
    serializer.SetTimer(40, &forty);
    serializer.SetTimer(50, &fifty);
    timers.Advance(20);
    ASSERT_TRUE(LoadGraphs(R"(<CURVE_GRAPH curve_id="c" width="5" height="3"/>
                              <CURVE_OVER_TIME_COLOR_MAP curve_id="c" width="40" height="4"/>)"))
        << GetReport();
    timers.Advance(300);
    // Due at 60, 100, 140 ... and 70, 120, 170 ...: each runs as often, at most 20 ms late, so that the window wakes 7
    // times where it would wake 12.
    const std::vector<std::pair<int64_t, char>> expected = {{70, 'F'},  {70, 'T'},  {120, 'F'}, {120, 'T'}, {140, 'F'},
                                                            {180, 'F'}, {180, 'T'}, {220, 'F'}, {220, 'T'}, {270, 'F'},
                                                            {270, 'T'}, {320, 'F'}, {320, 'T'}};
    EXPECT_EQ(runs, expected);
    std::vector<int64_t> wakes;
    // Runs at the same time share a wake. The list is sorted by time, so comparing with the last
    // entry is enough to reduce its 13 runs to 7 wakes.
    for (const auto& [time, letter] : expected)
        if (wakes.empty() || wakes.back() != time)
            wakes.push_back(time);
    EXPECT_EQ(log.wakes, wakes);
    // The commands are locals of this test, so their timers must end before they do.
    serializer.KillTimer(&forty, false);
    serializer.KillTimer(&fifty, false);
    serializer.SetTimerProvider(&GetSkin().GetTimerProvider());
}

} // namespace
} // namespace Quarx::Testing
