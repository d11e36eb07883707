#include "widgets/graphs/GUICurveViewer.h"

#include "graphics/surfaces/DrawSurface.h"
#include "widgets/graphs/Plotting.h"

#include <limits>

namespace Quarx::DataModel::GUIWidgets {

using namespace Plotting;
using Core::C2DFloatPoint;
using Core::C2DPoint;
using Graphics::IDrawSurface;

namespace {

constexpr int kHitTolerance = 2;

void Stroke(IDrawSurface& surface, const C2DPoint& from, const C2DPoint& to) {
    surface.DrawLine(from, to);
}

void Stroke(IDrawSurface& surface, const C2DFloatPoint& from, const C2DFloatPoint& to) {
    surface.DrawLineF(from, to);
}

void Stroke(IDrawSurface& surface, const std::vector<C2DPoint>& points) {
    surface.DrawPolyline(points.data(), static_cast<int>(points.size()));
}

void Stroke(IDrawSurface& surface, const std::vector<C2DFloatPoint>& points) {
    surface.DrawPolylineF(points.data(), static_cast<int>(points.size()));
}

} // namespace

CCurveGraphics::CCurveGraphics(Controls::ICurveViewer& viewer)
    : CZoomableGraphics(viewer.GetXConfig(), viewer.GetYConfig()), m_viewer(viewer) {
    ReportExtraPixelsOn(viewer.GetDisplayChangedEvent());
    RedrawOn(viewer.GetChangedEvent());
}

void CCurveGraphics::Draw(IDrawSurface& surface, const Graphics::ISimple2DRegion*) {
    const std::optional<SSampling> sampling = GetSampling();
    if (!sampling)
        return;
    surface.SetTransparentText(true);
    surface.SetPenColor(m_color);
    surface.SetPenStyle(m_penStyle);

    if (m_barGraph && m_antiAlias)
        DrawBars<C2DFloatPoint>(surface, sampling->step);
    else if (m_barGraph)
        DrawBars<C2DPoint>(surface, sampling->step);
    else if (m_antiAlias)
        DrawLine<C2DFloatPoint>(surface, *sampling);
    else
        DrawLine<C2DPoint>(surface, *sampling);
}

std::optional<CCurveGraphics::SSampling> CCurveGraphics::GetSampling() const {
    const Core::C2DSize size = GetSize();
    if (size.width <= 0 || size.height <= 0)
        return std::nullopt;

    const double steps = m_viewer.GetXConfigConst().GetVisibleStepsCount();
    if (steps == Objects::kContinuousSteps) {
        const auto length = static_cast<float>(GetLength());
        const float rate = std::min(m_sampleRate, static_cast<float>(kMaxSamples) / length);
        const int count = ToCount(length * rate + 0.5, kMaxSamples);
        return count < 2 ? std::nullopt : std::optional(SSampling{count, 1 / rate});
    }
    const int count = ToCount(steps, kMaxSamples);
    if (count < 2 || size.width < 2 || size.height < 2)
        return std::nullopt;
    return SSampling{count, (GetLength() - 1.0) / (count - 1)};
}

double CCurveGraphics::GetValueAtPixel(double offset) const {
    const int last = GetLength() - 1;
    return last > 0 ? m_viewer.GetValueAt(offset / last, m_clamp) : std::numeric_limits<double>::quiet_NaN();
}

template <class Point>
Point CCurveGraphics::ToPoint(double offset, double value) const {
    if (m_viewer.IsVertical())
        return {ToCoordinate<Point>(value * (GetSize().width - 1)), ToCoordinate<Point>(offset)};
    return {ToCoordinate<Point>(offset), ToRow<Point>(value, GetSize().height)};
}

template <class Point>
void CCurveGraphics::DrawLine(IDrawSurface& surface, const SSampling& sampling) const {
    std::vector<Point> points;
    points.reserve(sampling.count);
    double offset = -sampling.step;
    for (int sample = 0; sample < sampling.count; ++sample) {
        offset += sampling.step;
        if (const double value = GetValueAtPixel(offset); std::isfinite(value))
            points.push_back(ToPoint<Point>(offset, value));
    }
    if (points.empty())
        return;
    Stroke(surface, points);

    const int edge = GetLength() - 1;
    if (offset >= edge)
        return;
    if (const double value = GetValueAtPixel(edge); std::isfinite(value))
        Stroke(surface, points.back(), ToPoint<Point>(edge, value));
}

template <class Point>
void CCurveGraphics::DrawBars(IDrawSurface& surface, double step) const {
    // On a logarithmic axis a default of 0 lies infinitely far below: the bars then come in over the edge.
    const double baseline = m_viewer.GetYConfigConst().GetDefaultPosition(false);
    if (std::isnan(baseline))
        return;
    for (double exact = 0; exact < GetLength(); exact += step) {
        const double offset = ToCoordinate<Point>(exact);
        const double value = GetValueAtPixel(offset);
        const Point foot = ToPoint<Point>(offset, baseline);
        const Point tip = ToPoint<Point>(offset, value);
        if (std::isfinite(value) && tip != foot)
            Stroke(surface, foot, tip);
    }
}

bool CCurveGraphics::HitTest(const C2DPoint& point) const {
    const bool vertical = m_viewer.IsVertical();
    const double value = GetValueAtPixel(vertical ? point.y : point.x);
    if (!std::isfinite(value))
        return false;

    // Depths are counted from the edge where the Y axis ends: the top, or the right when vertical.
    const int deepest = (vertical ? GetSize().width : GetSize().height) - 1;
    const int depth = vertical ? deepest - point.x : point.y;
    const int curve = ToPixel(deepest * (1 - value));
    if (!m_barGraph)
        return depth >= curve - kHitTolerance && depth < curve + kHitTolerance;
    const int baseline = ToPixel(deepest * (1 - m_viewer.GetYConfigConst().GetDefaultPosition(false)));
    return depth < baseline ? depth >= curve : depth <= curve;
}

} // namespace Quarx::DataModel::GUIWidgets
