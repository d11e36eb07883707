#include "graphics/2DGraphicsBase.h"
#include "graphics/surfaces/DrawSurface.h"
#include "gui/light/GraphicsLightWidget.h"
#include "tests/support/light/LightStage.h"
#include "tests/widgets/graphs/Graphs.h"
#include "widgets/graphs/ChangedAreas.h"
#include "widgets/graphs/GUICurveViewer.h"

namespace Quarx::DataModel::GUIWidgets {
namespace {

using Core::C2DRectangle;

/// A drawing that shows nothing and keeps the clip of each of its drawings: the parts of the window drawn again.
class CDrawingProbe : public Graphics::C2DGraphicsBase {
public:
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*) override {
        clips.push_back(surface.GetClipBox());
    }
    bool HitTest(const Core::C2DPoint&) const override { return false; }
    bool IsTransparent() const override { return true; }

    std::vector<C2DRectangle> clips;
};

/// A window with a probe under a curve graph, both over the whole window.
struct SCurveWindow {
    explicit SCurveWindow(const char* formula, bool bars) : curve(formula) {
        stage.Add(probeWidget, {0, 0, kWidth, kHeight});
        stage.Add(graph, {0, 0, kWidth, kHeight});
        graph.GetGraphics().SetBarGraph(bars);
        Testing::User::Settle();
        probe.clips.clear();
    }

    /// The columns drawn again since the last call, or none.
    std::optional<std::pair<int, int>> TakeDrawnColumns() {
        Testing::User::Settle();
        std::optional<C2DRectangle> drawn;
        for (const C2DRectangle& clip : std::exchange(probe.clips, {}))
            drawn = drawn ? drawn->Union(clip) : clip;
        if (!drawn)
            return std::nullopt;
        return std::pair(drawn->origin.x, drawn->GetRight());
    }

    static constexpr int kWidth = 40;
    static constexpr int kHeight = 20;

    CTestCurve curve;
    Testing::CLightStage stage{{kWidth, kHeight}};
    CDrawingProbe probe;
    GUI::LightWidgets::CGraphicsLightWidget probeWidget{&probe, false};
    CGUICurveViewer graph{&curve};
};

TEST(CurveRedraw, OnlyThePartWhosePixelsMoveIsDrawnAgain) {
    const struct {
        bool bars;
        const char* after;
        bool redrawn;
        int firstColumn, lastColumn; ///< The changed columns, which the redraw covers, and a little around them.
    } cases[] = {
        {false, "0.25", false, 0, 0},
        {true, "0.25", false, 0, 0},
        {false, "0.25 + 0.0001 * x", false, 0, 0},
        {false, "0.25 + 0.5 * (x > 0.75)", true, 30, 39},
        {true, "0.25 + 0.5 * (x > 0.75)", true, 30, 39},
        {false, "0.25 + 0.5 * (abs(x - 0.5) < 0.1)", true, 16, 23},
        {true, "0.25 + (x >= 0.2) / (x >= 0.2) - 1", true, 0, 7},
    };
    for (const auto& [bars, after, redrawn, firstColumn, lastColumn] : cases) {
        SCurveWindow window("0.25", bars);
        window.curve.Set(after);
        const auto columns = window.TakeDrawnColumns();
        EXPECT_EQ(columns.has_value(), redrawn) << after << " bars " << bars;
        if (!columns || !redrawn)
            continue;
        constexpr int kMargin = 3;
        EXPECT_LE(columns->first, firstColumn) << after << " bars " << bars;
        EXPECT_GE(columns->first, firstColumn - kMargin) << after << " bars " << bars;
        EXPECT_GT(columns->second, lastColumn) << after << " bars " << bars;
        EXPECT_LE(columns->second, lastColumn + 1 + kMargin) << after << " bars " << bars;
    }
}

TEST(CurveRedraw, AfterAPartialRedrawTheScreenShowsWhatAFreshWindowShows) {
    const struct {
        bool bars;
        const char* before;
        const char* after;
    } cases[] = {
        {false, "0.5 + 0.4 * (x > 0.5)", "0.5 - 0.4 * (x > 0.5)"},
        {false, "0.2 + 0.6 * (x > 0.5) + ((abs(x - 0.5) > 0.2) / (abs(x - 0.5) > 0.2) - 1)", "0.2 + 0.6 * (x > 0.5)"},
        {true, "0.2 + 0.6 * x", "0.8 - 0.6 * x"},
    };
    for (const auto& [bars, before, after] : cases) {
        Testing::Sketch changed;
        {
            SCurveWindow window(before, bars);
            window.curve.Set(after);
            ASSERT_TRUE(window.TakeDrawnColumns()) << after;
            changed = window.stage.GetSketch();
        }
        SCurveWindow fresh(after, bars);
        EXPECT_EQ(changed, fresh.stage.GetSketch()) << after;
    }
}

TEST(CurveRedraw, ASeriesOfChangesInPartsShowsWhatAFreshWindowShowsAlsoAcrossAChangeOfTheAxis) {
    // Each change keeps parts of the curve before it and of the one before that, to the bit or not; a step without a
    // formula zooms or turns round the Y axis instead, which moves the parts that the curve keeps.
    struct SStep {
        const char* formula;
        double zoom = 1;
        bool reverse = false;
    };
    const auto setAxis = [](SCurveWindow& window, const SStep& step) {
        Controls::CParamViewerConfig& axis = window.graph.GetViewer().GetYConfig();
        axis.SetZoom(step.zoom);
        axis.SetReverse(step.reverse);
        Testing::User::Settle();
    };
    const char* const kBump = "0.25 + 0.5 * (abs(x - 0.5) < 0.1)";
    const char* const kMovedBump = "0.25 + 0.5 * (abs(x - 0.3) < 0.1)";
    const char* const kSteps = "0.2 + 0.1 * (x > 0.2) + 0.1 * (x > 0.45) + 0.1 * (x > 0.7)";
    const char* const kComb = "0.25 + 0.5 * (x > 0.1) * (x < 0.9) * (abs(x * 40 - round(x * 40)) < 0.2)";
    const struct {
        bool bars;
        std::vector<SStep> steps;
    } cases[] = {
        {false, {{kBump}, {kMovedBump}, {kBump}}},          {true, {{kBump}, {kMovedBump}, {kBump}}},
        {false, {{kSteps}, {kComb}, {kBump}, {kSteps}}},    {true, {{kSteps}, {kComb}, {kBump}, {kSteps}}},
        {false, {{kComb}, {"0.25 + 0.0001 * x"}, {kComb}}}, {false, {{kBump}, {nullptr, 2}, {kMovedBump}}},
        {true, {{kBump}, {nullptr, 2}, {kMovedBump}}},      {false, {{kSteps}, {nullptr, 1, true}, {kBump}}},
        {true, {{kSteps}, {nullptr, 1, true}, {kBump}}},
    };
    for (const auto& [bars, steps] : cases) {
        const char* formula = "0.25";
        SStep axis{nullptr};
        Testing::Sketch changed;
        {
            SCurveWindow window(formula, bars);
            for (const SStep& step : steps) {
                if (!step.formula) {
                    setAxis(window, axis = step);
                    continue;
                }
                window.curve.Set(formula = step.formula);
                Testing::User::Settle();
            }
            changed = window.stage.GetSketch();
        }
        SCurveWindow fresh(formula, bars);
        setAxis(fresh, axis);
        EXPECT_EQ(changed, fresh.stage.GetSketch()) << formula << " bars " << bars << " zoom " << axis.zoom;
    }
}

TEST(CurveRedraw, AHiddenGraphStopsAskingForRedrawsAndShowsTheLatestCurveWhenShownAgain) {
    SCurveWindow window("0.25", false);
    window.graph.Show(false);
    Testing::User::Settle();
    Testing::CEventCounter requests(window.graph.GetGraphics().GetInvalidateEvent());
    for (const char* formula : {"0.5", "0.75", "0.5 * x", "0.25 + 0.5 * x", "0.75 - 0.5 * x"})
        window.curve.Set(formula);
    EXPECT_LE(requests.Take(), 2);
    const auto isHeard = [](const CTestCurve& curve) {
        return dynamic_cast<const Core::CEventProvider&>(curve.GetValueChangedEvent()).HasListeners();
    };
    EXPECT_FALSE(isHeard(window.curve)) << "the changes of the curve still reach the hidden graph's viewer";
    // Nor does a curve connected meanwhile, as a skin binds its curves after building the graphs.
    CTestCurve other("0.25");
    window.graph.GetViewer().Connect(&other);
    other.Set("0.75 - 0.5 * x");
    EXPECT_FALSE(isHeard(other));

    // Shown again, it follows its curve as before. Each window is read before another opens over it.
    window.graph.Show(true);
    Testing::User::Settle();
    const Sketch shown = window.stage.GetSketch();
    other.Set("0.5 * x");
    Testing::User::Settle();
    const Sketch changed = window.stage.GetSketch();
    EXPECT_EQ(shown, SCurveWindow("0.75 - 0.5 * x", false).stage.GetSketch());
    EXPECT_EQ(changed, SCurveWindow("0.5 * x", false).stage.GetSketch()) << "a change after the graph was shown again";
}

TEST(ChangedAreas, KeepsDistantChangesApartAndMergesTheClosestWhenThereAreTooMany) {
    CChangedAreas areas;
    areas.Add(0, {0, 0, 2, 2});
    areas.Add(1, {1, 0, 2, 2});
    areas.Add(50, {50, 10, 2, 2});
    EXPECT_EQ(areas.Take(), (std::vector<C2DRectangle>{{0, 0, 3, 2}, {50, 10, 2, 2}}));

    constexpr auto kLast = static_cast<int>(CChangedAreas::kMaxAreas) - 1;
    for (int index = 0; index <= kLast; ++index)
        areas.Add(index * 100, {index * 100, 50 * index, 2, 2});
    areas.Add(kLast * 100 + 10, {kLast * 100 + 10, 50 * kLast, 2, 2});
    const std::vector<C2DRectangle> merged = areas.Take();
    ASSERT_EQ(merged.size(), CChangedAreas::kMaxAreas);
    EXPECT_EQ(merged.back(), C2DRectangle(kLast * 100, 50 * kLast, 12, 2));
}

TEST(ChangedAreas, MergesTheFirstOfEqualNeighboursAndWeighsAMergedRunAnew) {
    // Each run is far from the next in samples; what comes out is the two areas left after merging.
    const struct {
        const char* name;
        std::vector<C2DRectangle> runs;
        std::vector<C2DRectangle> areas;
    } cases[] = {
        {"equal gaps", {{0, 0, 2, 2}, {20, 0, 2, 2}, {40, 0, 2, 2}}, {{0, 0, 22, 2}, {40, 0, 2, 2}}},
        // The first two overlap and go together; the two wide apart on the right then cost less than the tall pair
        // on the left, though the second alone beside the third would have cost less still.
        {"merged run weighed anew",
         {{0, 0, 2, 40}, {1, 0, 2, 20}, {10, 0, 2, 2}, {112, 0, 2, 2}},
         {{0, 0, 3, 40}, {10, 0, 104, 2}}},
    };
    for (const auto& [name, runs, expected] : cases) {
        CChangedAreas areas;
        for (size_t run = 0; run < runs.size(); ++run)
            areas.Add(static_cast<int>(20 * run), runs[run]);
        EXPECT_EQ(areas.Take(), expected) << name;
    }
}

} // namespace
} // namespace Quarx::DataModel::GUIWidgets
