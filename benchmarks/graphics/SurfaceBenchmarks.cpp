/*
 * Times single drawing operations on an 800 by 400 bitmap: fills, bitmap copies, curves, bars and
 * text. Each benchmark prepares its points or source bitmap first and passes a callable to a
 * shared loop, which owns the target and times nothing but the repeated call. The target is not
 * cleared between iterations, so each one draws over the result of the last.
 */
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
    // Declared before the surface so that it is destroyed after it.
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
    // The temporary surface fills the source once, outside the timing, and is gone by the end of
    // this statement, before the first copy reads the bitmap.
    std::unique_ptr<IDrawSurface>(source.CreateDrawSurface())->FillRectangle(kGraph);
    Measure(state, [&](IDrawSurface& surface) { surface.DrawBitmap(source, {}, {}, kGraph.size); });
}

void DrawSmoothCurve(benchmark::State& state) {
    std::vector<Core::C2DFloatPoint> curve;
    // Whole steps are exact in a float, so the loop reaches 300 and yields 301 points. They run
    // from x = 0 to 799, about 2.7 pixels apart, with y between 10 and 390.
    for (float step = 0; step <= 300; ++step)
        curve.emplace_back(step * 799 / 300, 200 + 190 * std::sin(step / 10));
    Measure(state, [&](IDrawSurface& surface) { surface.DrawPolylineF(curve.data(), static_cast<int>(curve.size())); });
}

/// A curve sampled once a column, as a graph draws it: segments one pixel long, some of them steep.
std::vector<Core::C2DFloatPoint> MakeColumnCurve() {
    std::vector<Core::C2DFloatPoint> curve;
    for (int x = 0; x < kGraph.size.width; ++x) {
        // The hump is 1 at column 400 and falls to about 0.37 at columns 280 and 520. At column
        // 400 the ripple factor is about 0.87, which puts y near 206.
        const float hump = std::exp(-std::pow((x - 400) / 120.0f, 2));
        curve.emplace_back(static_cast<float>(x), 380 - 200 * hump * (0.9f + 0.1f * std::sin(x / 25.0f)));
    }
    return curve;
}

void DrawCurveOfColumns(benchmark::State& state) {
    const std::vector<Core::C2DFloatPoint> curve = MakeColumnCurve();
    Measure(state, [&](IDrawSurface& surface) { surface.DrawPolylineF(curve.data(), static_cast<int>(curve.size())); });
}

/// Bars in every column, from the bottom up to a curve, drawn in one call as a bar graph draws them.
void DrawBarsOfColumns(benchmark::State& state) {
    std::vector<Core::C2DPoint> ends;
    // Each column adds two points, the bottom and then the tip, so 800 columns make 1600 ends.
    // This order must hold, as the ends carry no other mark of which bar they belong to.
    for (const Core::C2DFloatPoint& tip : MakeColumnCurve())
        ends.insert(ends.end(), {{static_cast<int>(tip.x), 399}, {static_cast<int>(tip.x), static_cast<int>(tip.y)}});
    Measure(state, [&](IDrawSurface& surface) { surface.DrawSegments(ends.data(), static_cast<int>(ends.size())); });
}

void DrawBarsOneByOne(benchmark::State& state) {
    Measure(state, [](IDrawSurface& surface) {
        // Bars shrink from the full height at column 0 to a single point at column 799, where x /
        // 2 is 399.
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
BENCHMARK(DrawCurveOfColumns);
BENCHMARK(DrawBarsOfColumns);
BENCHMARK(DrawBarsOneByOne);
BENCHMARK(DrawLabel);

} // namespace
} // namespace Quarx::Graphics
