#include "graphics/bitmaps/Bitmap.h"
#include "graphics/fonts/SharedFont.h"
#include "graphics/surfaces/DrawSurface.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace Quarx::Graphics {
namespace {

constexpr Core::C2DRectangle kGraph(0, 0, 800, 400);

template <class Drawing>
void Measure(benchmark::State& state, Drawing draw) {
    const CDIBBitmap bitmap(kGraph.size, 32);
    const std::unique_ptr<IDrawSurface> surface(bitmap.CreateDrawSurface());
    for (auto _ : state)
        draw(*surface);
}

void FillGraph(benchmark::State& state) {
    Measure(state, [](IDrawSurface& surface) { surface.FillRectangle(kGraph); });
}

void CopyGraph(benchmark::State& state) {
    const CDIBBitmap source(kGraph.size, 32);
    std::unique_ptr<IDrawSurface>(source.CreateDrawSurface())->FillRectangle(kGraph);
    Measure(state, [&](IDrawSurface& surface) { surface.DrawBitmap(source, {}, {}, kGraph.size); });
}

void DrawSmoothCurve(benchmark::State& state) {
    std::vector<Core::C2DFloatPoint> curve;
    for (float step = 0; step <= 300; ++step)
        curve.emplace_back(step * 799 / 300, 200 + 190 * std::sin(step / 10));
    Measure(state, [&](IDrawSurface& surface) { surface.DrawPolylineF(curve.data(), static_cast<int>(curve.size())); });
}

void DrawBarsOneByOne(benchmark::State& state) {
    Measure(state, [](IDrawSurface& surface) {
        for (int x = 0; x < kGraph.size.width; ++x)
            surface.DrawLine({x, 399}, {x, x / 2});
    });
}

void DrawLabel(benchmark::State& state) {
    Measure(state, [](IDrawSurface& surface) {
        surface.SetFont(GetDefaultSharedFont());
        surface.DrawRotatedText("Abs Threshold", {0, 0, 120, 20}, {});
    });
}

BENCHMARK(FillGraph);
BENCHMARK(CopyGraph);
BENCHMARK(DrawSmoothCurve);
BENCHMARK(DrawBarsOneByOne);
BENCHMARK(DrawLabel);

} // namespace
} // namespace Quarx::Graphics
