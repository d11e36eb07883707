#pragma once

#include "datamodel/controls/ParamTextViewer.h"
#include "datamodel/objects/CaptureParam.h"
#include "graphics/drawers/TextDrawer.h"
#include "widgets/graphs/CurveViewer.h"
#include "widgets/graphs/GraphGraphics.h"
#include "widgets/graphs/GraphWidget.h"

namespace Quarx::DataModel::GUIWidgets {

/// Writes the values at the steps of an axis along a line, counted outwards from the axis's default. The labels read
/// as the text of a parameter with the axis's description would.
class CGUIRulerGraphics : public CGraphGraphics {
public:
    /// The configuration must outlive the drawing.
    explicit CGUIRulerGraphics(const Controls::IParamViewerConfig& config);

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;

    /// A vertical ruler runs upwards, its labels aligned at the right.
    void SetVertical(bool vertical) { SetAndInvalidate(m_vertical, vertical); }
    /// Pixels kept free at both ends of the line.
    void SetMargin(int margin) { SetAndInvalidate(m_margin, margin); }
    /// Whether labels are centred on their positions or start at them.
    void SetCentered(bool centered) { SetAndInvalidate(m_centered, centered); }
    void SetTextColor(const Graphics::CRGBColor& color);
    void SetFont(const Graphics::IFont& font);
    /// Takes the height of a label.
    void FitHeightToText();

    /// The labels' value format.
    Objects::CParamDataToText& GetConverter() { return m_labelText.GetConverter(); }

private:
    std::vector<double> GetLabelPositions() const;

    const Controls::IParamViewerConfig& m_config;
    Objects::CCaptureParam m_labelParam;
    Controls::CParamTextViewer m_labelText{&m_labelParam};
    Graphics::CTextDrawer m_label{m_labelText};
    int m_margin = 0;
    bool m_vertical = false;
    bool m_centered = true;
};

/// A ruler over the description of a parameter.
class CGUIRuler : public TGraphWidget<Controls::CParamViewerConfig, CGUIRulerGraphics> {
public:
    explicit CGUIRuler(const Objects::IConstParamInfo& info) : TGraphWidget(info) {}
    explicit CGUIRuler(const IConstCaptureParam* param) : CGUIRuler(param->GetInfo()) {}

    Controls::CParamViewerConfig& GetConfig() { return m_model; }
};

/// The ruler of a curve's X axis, or, when vertical, of its Y axis.
template <bool kVertical>
class TCurveRulerGraphics : public CGUIRulerGraphics {
public:
    explicit TCurveRulerGraphics(const Controls::ICurveViewer& viewer)
        : CGUIRulerGraphics(kVertical ? viewer.GetYConfigConst() : viewer.GetXConfigConst()) {
        SetVertical(kVertical);
    }
};

class CGUIXCurveRuler : public TViewerWidget<Controls::CCurveViewer, TCurveRulerGraphics<false>> {
public:
    explicit CGUIXCurveRuler(IConstCaptureCurve* curve) : TViewerWidget(curve) {}
};

class CGUIYCurveRuler : public TViewerWidget<Controls::CCurveViewer, TCurveRulerGraphics<true>> {
public:
    explicit CGUIYCurveRuler(IConstCaptureCurve* curve) : TViewerWidget(curve) {}
};

} // namespace Quarx::DataModel::GUIWidgets
