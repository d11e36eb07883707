/*
 * Draws a grid of lines outwards from each axis's default position. Draw filters the axes through
 * HasLines, then DrawLines walks each axis once per direction and hands whole-pixel offsets to
 * DrawLine, which alone drops those outside the widget and turns the rest into surface
 * coordinates. Step count and origin are read from the configurations at each drawing, so nothing
 * is cached between drawings.
 */
#include "widgets/graphs/GUIGrid.h"

#include "graphics/surfaces/DrawSurface.h"
#include "widgets/graphs/Plotting.h"

namespace Quarx::DataModel::GUIWidgets {

using namespace Plotting;
using Graphics::IDrawSurface;

namespace {

constexpr int kForwards = 1;
constexpr int kBackwards = -1;

/// Stays a real number, because with zoom an interval may reach arbitrarily far beyond the widget.
double RoundOffset(double pixels) {
    return std::trunc(pixels + 0.5);
}

} // namespace

// Both configurations are held by reference and must outlive the drawing.
CGridGraphics::CGridGraphics(const Controls::IParamViewerConfig& xConfig, const Controls::IParamViewerConfig& yConfig)
    : CZoomableGraphics(xConfig, yConfig), m_x{xConfig}, m_y{yConfig} {
    for (const Controls::IParamViewerConfig* config : {&xConfig, &yConfig}) {
        ReportExtraPixelsOn(config->GetZoomChangedEvent());
        RedrawOn(config->GetChangedEvent());
    }
}

void CGridGraphics::Draw(IDrawSurface& surface, const Graphics::ISimple2DRegion*) {
    if (GetSize().width <= 0 || GetSize().height <= 0)
        return;
    surface.SaveState();
    surface.SetTransparentText(true);
    if (HasLines(m_x)) {
        DrawLines(surface, m_x, kForwards);
        DrawLines(surface, m_x, kBackwards);
    }
    if (HasLines(m_y)) {
        DrawOrigin(surface, m_y);
        DrawLines(surface, m_y, kForwards);
        DrawLines(surface, m_y, kBackwards);
    }
    // The X origin comes last so that it lies over the Y lines that cross it.
    if (HasLines(m_x))
        DrawOrigin(surface, m_x);
    surface.RestoreState();
}

double CGridGraphics::GetLineCount(const SAxis& axis) const {
    const double steps = axis.config.GetVisibleStepsCount();
    return std::min(steps == Objects::kContinuousSteps ? GetExtent(axis) : steps, kMaxSamples);
}

// More than one line is required because DrawLines divides by the count less one.
bool CGridGraphics::HasLines(const SAxis& axis) const {
    return axis.shown && GetLineCount(axis) > 1 && std::isfinite(axis.config.GetDefaultPosition(false));
}

void CGridGraphics::DrawOrigin(IDrawSurface& surface, const SAxis& axis) const {
    DrawLine(surface, axis, RoundOffset((GetExtent(axis) - 1) * axis.config.GetDefaultPosition(false)), m_originPen);
}

/// Walks from the origin to one edge. The interval that crosses the edge still gets its subdivisions.
void CGridGraphics::DrawLines(IDrawSurface& surface, const SAxis& axis, int direction) const {
    const int last = GetExtent(axis) - 1;
    if (last < 1)
        return;
    const double interval = 1 / (GetLineCount(axis) - 1);
    // With an extent of 101, five lines and a default of 0.5, the interval is 0.25: forwards the
    // main lines fall at 75 and 100, and the pass at 125 ends the loop.
    double position = SkipToView(axis.config.GetDefaultPosition(false), direction * interval);
    double offset = 0;
    do {
        position += direction * interval;
        offset = RoundOffset(last * position);
        for (int index = 0; index < axis.subdivisions; ++index) {
            // Counts back from the main line just reached towards the origin. In that example one
            // subdivision gives 12.5, rounded to 13, so the line before 75 is at 62.
            const double back = RoundOffset((index + 1) * interval / (axis.subdivisions + 1.0) * last);
            DrawLine(surface, axis, offset - direction * back, m_subdivisionPen);
        }
        DrawLine(surface, axis, offset, m_mainPen);
    } while (direction == kForwards ? offset <= last : offset >= 0);
}

/// The offset counts from the axis's start: the left column or the bottom row.
void CGridGraphics::DrawLine(IDrawSurface& surface, const SAxis& axis, double offset, const SPen& pen) const {
    // Written as a negation so that NaN is rejected too; the cast to int below needs a value in
    // range.
    if (!(offset >= 0 && offset < GetExtent(axis)))
        return;
    surface.SetPenColor(pen.color);
    surface.SetPenStyle(pen.style);
    const auto [width, height] = GetSize();
    const int pixel = static_cast<int>(offset);
    // The axis is told by its address, so callers must pass the member itself, not a copy.
    if (&axis == &m_x)
        surface.DrawLine({pixel, 0}, {pixel, height});
    else
        surface.DrawLine({0, height - 1 - pixel}, {width, height - 1 - pixel});
}

} // namespace Quarx::DataModel::GUIWidgets
