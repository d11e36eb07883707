// Redrawing a line graph should cost at most twice what Cairo takes to clear the area and stroke the same polyline.

#include "benchmarks/support/Interleaved.h"
#include "datamodel/objects/CaptureCurve.h"
#include "graphics/bitmaps/Bitmap.h"
#include "graphics/surfaces/DrawSurface.h"
#include "math/tables/LUTFunction.h"
#include "widgets/graphs/GUICurveViewer.h"

#include <cairo.h>

#include <cmath>
#include <vector>

namespace Quarx::DataModel {
namespace {

constexpr Core::C2DSize kSize(800, 400);
constexpr int kValueCount = 301;

/// A rippled hump, like the histogram of a stereo mix.
class CHistogram : public Objects::CCaptureCurve {
public:
    CHistogram() {
        Math::TLUTFunction<Core::TLinearTable<float>> function;
        auto& table = function.GetTable();
        table.SetCount(kValueCount);
        table.SetMax(1);
        for (int index = 0; index < kValueCount; ++index) {
            // The integer division gives 150, the middle index, so the distance runs from -2.5 to
            // 2.5 and the hump falls to about 0.002 at both ends. The ripple keeps the values
            // below 0.95, inside the maximum of 1 set below.
            const double distance = (index - kValueCount / 2) / 60.0;
            table.SetValue(index, std::exp(-distance * distance) * (0.85 + 0.1 * std::sin(index)));
        }
        SetValue(function);
        GetInfo().GetXInfo().SetMax(1);
        GetInfo().GetYInfo().SetMax(1);
    }
};

/// Enough for a run of a millisecond or more.
constexpr int kDrawsPerRun = 50;

// Redraws the viewer into a bitmap. Making a surface for each draw is part of the measured cost.
class CGraphRedraw {
public:
    explicit CGraphRedraw(bool antiAlias) : m_graph(&m_curve) {
        m_graph.SetSize(kSize);
        m_graph.GetGraphics().SetAntiAlias(antiAlias);
    }

    void Run() {
        for (int draw = 0; draw < kDrawsPerRun; ++draw) {
            // Matches the clearing that the Cairo side does before each stroke.
            m_bitmap.Clear();
            const std::unique_ptr<Graphics::IDrawSurface> surface(m_bitmap.CreateDrawSurface());
            m_graph.GetRecursiveGraphics().Draw(*surface, nullptr);
        }
    }

private:
    // Declared before the viewer that points to it, so that it is also destroyed after it.
    CHistogram m_curve;
    GUIWidgets::CGUICurveViewer m_graph;
    Graphics::CDIBBitmap m_bitmap{kSize, 32};
};

/// What Cairo alone needs for the same pixels: clearing the area and stroking the same polyline.
class CCairoStroke {
public:
    explicit CCairoStroke(bool antiAlias)
        : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize.width, kSize.height)),
          m_context(cairo_create(m_surface)) {
        // The rows are worked out once here, so that Cairo's time holds no curve evaluation.
        // Column 0 reads position 0 and column 799 position 1; a value of 1 lands on row 0 and a
        // value of 0 on row 399, as rows count downwards.
        const Controls::CCurveViewer viewer(&m_curve);
        for (int x = 0; x < kSize.width; ++x)
            m_rows.push_back((kSize.height - 1) * (1 - viewer.GetValueAt(x / (kSize.width - 1.0), false)));
        cairo_set_line_width(m_context, 1);
        cairo_set_antialias(m_context, antiAlias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    }

    ~CCairoStroke() {
        cairo_destroy(m_context);
        cairo_surface_destroy(m_surface);
    }

    CCairoStroke(const CCairoStroke&) = delete;
    CCairoStroke& operator=(const CCairoStroke&) = delete;

    void Run() {
        for (int draw = 0; draw < kDrawsPerRun; ++draw) {
            cairo_set_operator(m_context, CAIRO_OPERATOR_CLEAR);
            cairo_paint(m_context);
            // The operator stays set on the context, and a stroke under CLEAR would erase instead
            // of draw.
            cairo_set_operator(m_context, CAIRO_OPERATOR_OVER);
            // The first call finds no current point and so acts as a move. The halves put the line
            // on pixel centres.
            for (int x = 0; x < kSize.width; ++x)
                cairo_line_to(m_context, x + 0.5, m_rows[x] + 0.5);
            // Stroking also empties the path, so the next draw starts afresh.
            cairo_stroke(m_context);
        }
    }

private:
    CHistogram m_curve;
    std::vector<double> m_rows;
    cairo_surface_t* m_surface;
    cairo_t* m_context;
};

/// Mark: at most 2.
void RedrawOverCairo(benchmark::State& state) {
    const bool antiAlias = state.range(0) != 0;
    CGraphRedraw graph(antiAlias);
    CCairoStroke cairo(antiAlias);
    // The runs refer to these locals, which outlive the comparison.
    Benchmarks::CompareInterleaved(state, {[&] { graph.Run(); }}, {[&] { cairo.Run(); }});
}
BENCHMARK(RedrawOverCairo)->ArgName("antiAlias")->Arg(0)->Arg(1)->Iterations(Benchmarks::kComparisonRepetitions);

} // namespace
} // namespace Quarx::DataModel
