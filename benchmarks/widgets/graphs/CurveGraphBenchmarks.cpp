// Redrawing a line graph should cost at most twice what Cairo takes to clear the area and stroke the same polyline.

#include "datamodel/objects/CaptureCurve.h"
#include "graphics/bitmaps/Bitmap.h"
#include "graphics/surfaces/DrawSurface.h"
#include "math/tables/LUTFunction.h"
#include "widgets/graphs/GUICurveViewer.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>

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
            const double distance = (index - kValueCount / 2) / 60.0;
            table.SetValue(index, std::exp(-distance * distance) * (0.85 + 0.1 * std::sin(index)));
        }
        SetValue(function);
        GetInfo().GetXInfo().SetMax(1);
        GetInfo().GetYInfo().SetMax(1);
    }
};

void RedrawLineGraph(benchmark::State& state) {
    CHistogram curve;
    GUIWidgets::CGUICurveViewer graph(&curve);
    graph.SetSize(kSize);
    graph.GetGraphics().SetAntiAlias(state.range(0) != 0);
    Graphics::CDIBBitmap bitmap(kSize, 32);
    for (auto _ : state) {
        bitmap.Clear();
        const std::unique_ptr<Graphics::IDrawSurface> surface(bitmap.CreateDrawSurface());
        graph.GetRecursiveGraphics().Draw(*surface, nullptr);
    }
}
BENCHMARK(RedrawLineGraph)->ArgName("antiAlias")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void ClearAndStrokeWithCairo(benchmark::State& state) {
    CHistogram curve;
    const Controls::CCurveViewer viewer(&curve);
    std::vector<double> rows;
    for (int x = 0; x < kSize.width; ++x)
        rows.push_back((kSize.height - 1) * (1 - viewer.GetValueAt(x / (kSize.width - 1.0), false)));

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize.width, kSize.height);
    cairo_t* context = cairo_create(surface);
    cairo_set_line_width(context, 1);
    cairo_set_antialias(context, state.range(0) != 0 ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    for (auto _ : state) {
        cairo_set_operator(context, CAIRO_OPERATOR_CLEAR);
        cairo_paint(context);
        cairo_set_operator(context, CAIRO_OPERATOR_OVER);
        for (int x = 0; x < kSize.width; ++x)
            cairo_line_to(context, x + 0.5, rows[x] + 0.5);
        cairo_stroke(context);
    }
    cairo_destroy(context);
    cairo_surface_destroy(surface);
}
BENCHMARK(ClearAndStrokeWithCairo)->ArgName("antiAlias")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Quarx::DataModel
