#pragma once

#include "widgets/graphs/GraphGraphics.h"
#include "widgets/graphs/GraphWidget.h"
#include "widgets/graphs/HSVGradient.h"
#include "widgets/graphs/SampleBitmap.h"

namespace Quarx::DataModel::GUIWidgets {

/// Fills its area with a gradient over a parameter's range. Colours follow the value while the bar follows the
/// position, so a logarithmic axis bends the gradient.
class CColorScaleGraphics : public CGraphGraphics {
public:
    /// The configuration must outlive the drawing.
    explicit CColorScaleGraphics(const Controls::IParamViewerConfig& config);

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
    /// A scale too short for two colours draws nothing.
    bool IsTransparent() const override { return GetColorCount() < 2; }

    void SetLowColor(const Graphics::CRGBColor& color);
    void SetHighColor(const Graphics::CRGBColor& color);
    /// A vertical scale runs upwards.
    void SetVertical(bool vertical) { SetAndInvalidate(m_vertical, vertical); }

private:
    uint32_t GetPixelAt(double position) const;
    int GetColorCount() const;

    const Controls::IParamViewerConfig& m_config;
    CHSVGradient m_gradient;
    CSampleBitmap m_strip;
    bool m_vertical = false;
};

/// The legend of a colour map.
class CGUIColorScaleViewer : public TGraphWidget<Controls::CParamViewerConfig, CColorScaleGraphics> {
public:
    explicit CGUIColorScaleViewer(const Objects::IConstParamInfo& info) : TGraphWidget(info) {}

    Controls::CParamViewerConfig& GetConfig() { return m_model; }
};

} // namespace Quarx::DataModel::GUIWidgets
