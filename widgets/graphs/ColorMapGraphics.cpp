/*
 * Keeps the colours of a colour map in step with its gradient and works out how many samples an
 * axis needs.
 */
#include "widgets/graphs/ColorMapGraphics.h"

#include "widgets/graphs/Plotting.h"

namespace Quarx::DataModel::GUIWidgets {

using namespace Plotting;

CColorMapGraphics::CColorMapGraphics(const Controls::IFunctionViewer& viewer)
    : CZoomableGraphics(viewer.GetXConfigConst(), viewer.GetYConfigConst()) {
    ReportExtraPixelsOn(viewer.GetDisplayChangedEvent());
}

void CColorMapGraphics::SetLowColor(const Graphics::CRGBColor& color) {
    // The gradient changes before the event is fired, so listeners already find the new colour in
    // it.
    m_gradient.SetStartColor(color);
    ChangeSetting(m_lowColor, color);
}

void CColorMapGraphics::SetHighColor(const Graphics::CRGBColor& color) {
    m_gradient.SetEndColor(color);
    ChangeSetting(m_highColor, color);
}

int CColorMapGraphics::GetSampleCount(int pixels) const {
    // For example, 200 pixels at a rate of 0.5 ask for 100 samples.
    return ToCount(static_cast<float>(pixels) * m_sampleRate, CSampleBitmap::kMaxSide);
}

int CColorMapGraphics::GetSampleCount(const Controls::IParamViewerConfig& axis, int pixels) const {
    const double steps = axis.GetVisibleStepsCount();
    // An axis with steps ignores the pixels and the sample rate.
    return steps == Objects::kContinuousSteps ? GetSampleCount(pixels) : ToCount(steps + 0.5, CSampleBitmap::kMaxSide);
}

} // namespace Quarx::DataModel::GUIWidgets
