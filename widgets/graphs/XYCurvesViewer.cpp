/*
 * Draws the points whose column comes from one curve and whose row comes from another at the same
 * position. Draw sets up the pen and picks whole or fractional pixels; Plot samples both curves
 * and hands over all points in one call.
 */
#include "widgets/graphs/XYCurvesViewer.h"

#include "graphics/surfaces/DrawSurface.h"
#include "widgets/graphs/Plotting.h"

namespace Quarx::DataModel::GUIWidgets {

using namespace Plotting;
using Graphics::IDrawSurface;

// Both axes of the plot show curve values, so the extra pixels come from the Y configuration of
// each viewer.
CXYCurvesGraphics::CXYCurvesGraphics(const Controls::ICurveViewer& horizontal, const Controls::ICurveViewer& vertical)
    : CZoomableGraphics(horizontal.GetYConfigConst(), vertical.GetYConfigConst()), m_horizontal(horizontal),
      m_vertical(vertical) {
    for (const Controls::ICurveViewer* viewer : {&horizontal, &vertical}) {
        ReportExtraPixelsOn(viewer->GetDisplayChangedEvent());
        RedrawOn(viewer->GetChangedEvent());
    }
}

void CXYCurvesGraphics::Draw(IDrawSurface& surface, const Graphics::ISimple2DRegion*) {
    // Plot divides by the number of samples less one.
    if (m_positionsCount < 2)
        return;
    surface.SaveState();
    surface.SetPenColor(m_color);
    surface.SetPenStyle(m_penStyle);
    if (m_antiAlias)
        Plot<Core::C2DFloatPoint>(surface, &IDrawSurface::DrawPolylineF, &IDrawSurface::DrawPointsF);
    else
        Plot<Core::C2DPoint>(surface, &IDrawSurface::DrawPolyline, &IDrawSurface::DrawPoints);
    surface.RestoreState();
}

template <class Point>
void CXYCurvesGraphics::Plot(IDrawSurface& surface, DrawFunction<Point> drawCurve, DrawFunction<Point> drawDots) const {
    const auto [width, height] = GetSize();
    const int count = ToCount(m_positionsCount, kMaxSamples);
    // The samples include both ends: 5 of them lie at 0, 0.25, 0.5, 0.75 and 1.
    const double step = 1.0 / (count - 1);
    std::vector<Point> points;
    points.reserve(count);
    double position = 0;
    for (int sample = 0; sample < count; ++sample, position += step) {
        const double x = m_horizontal.GetValueAt(position, false);
        const double y = m_vertical.GetValueAt(position, false);
        // In curve style the line runs straight across a point left out, joining its neighbours.
        if (std::isfinite(x) && std::isfinite(y))
            points.emplace_back(ToCoordinate<Point>(x * (width - 1)), ToRow<Point>(y, height));
    }
    (surface.*(m_graphStyle == kCurve ? drawCurve : drawDots))(points.data(), static_cast<int>(points.size()));
}

} // namespace Quarx::DataModel::GUIWidgets
