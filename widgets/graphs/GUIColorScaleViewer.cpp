/*
 * Paints a colour legend by filling a strip one pixel thick, one pixel per colour, and drawing it
 * over the whole box. The strip is refilled on every draw, so the colour setters only change the
 * gradient and ask for a redraw.
 */
#include "widgets/graphs/GUIColorScaleViewer.h"

#include "graphics/surfaces/DrawSurface.h"
#include "widgets/graphs/Plotting.h"

namespace Quarx::DataModel::GUIWidgets {

using namespace Plotting;

CColorScaleGraphics::CColorScaleGraphics(const Controls::IParamViewerConfig& config) : m_config(config) {
    RedrawOn(config.GetChangedEvent());
}

void CColorScaleGraphics::SetLowColor(const Graphics::CRGBColor& color) {
    m_gradient.SetStartColor(color);
    Invalidate();
}

void CColorScaleGraphics::SetHighColor(const Graphics::CRGBColor& color) {
    m_gradient.SetEndColor(color);
    Invalidate();
}

uint32_t CColorScaleGraphics::GetPixelAt(double position) const {
    const Objects::IConstParamInfo& info = m_config.GetParamInfo();
    const double range = info.GetMax() - info.GetMin();
    const double aboveMinimum = m_config.PositionToValue(position) - info.GetMin();
    // The gradient takes a fraction of the value range: with limits 20 and 220, a value of 70
    // gives 50 / 200 = 0.25. An empty range skips the division by zero.
    return m_gradient.GetPixelAt(range == 0 ? aboveMinimum : aboveMinimum / range);
}

int CColorScaleGraphics::GetColorCount() const {
    const double steps = m_config.GetVisibleStepsCount();
    const int length = m_vertical ? GetSize().height : GetSize().width;
    return ToCount(steps == Objects::kContinuousSteps ? length : steps + 0.5, CSampleBitmap::kMaxSide);
}

void CColorScaleGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*) {
    const Core::C2DRectangle area = GetBox();
    const int count = GetColorCount();
    const Core::C2DSize strip = m_vertical ? Core::C2DSize(1, count) : Core::C2DSize(count, 1);
    // Two colours at least keep the divisor `count - 1` below from being zero.
    if (count < 2 || !m_strip.GrowTo(strip))
        return;

    // Five colours on a vertical scale step by -0.25 from 1 to 0, so row 0, the top, gets the
    // highest position.
    const double step = (m_vertical ? -1.0 : 1.0) / (count - 1);
    double position = m_vertical ? 1 : 0;
    for (int index = 0; index < count; ++index, position += step)
        m_strip.Set(m_vertical ? 0 : index, m_vertical ? index : 0, GetPixelAt(position));
    surface.Clip(area);
    m_strip.Draw(surface, {{}, strip}, area);
}

} // namespace Quarx::DataModel::GUIWidgets
