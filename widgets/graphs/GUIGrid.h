#pragma once

#include "foundation/geometry/RGBColor.h"
#include "widgets/graphs/CurveViewer.h"
#include "widgets/graphs/GraphGraphics.h"
#include "widgets/graphs/GraphWidget.h"

namespace Quarx::DataModel::GUIWidgets {

/// Draws a line at every step of two axes, counted outwards from each axis's default, its origin. A continuous axis
/// has a line at every pixel; one whose origin is not finite has none.
class CGridGraphics : public CZoomableGraphics {
public:
    CGridGraphics(const Controls::IParamViewerConfig& xConfig, const Controls::IParamViewerConfig& yConfig);
    explicit CGridGraphics(const TXYPair<Controls::CParamViewerConfig>& axes) : CGridGraphics(axes.x, axes.y) {}
    /// The viewer's orientation plays no part.
    explicit CGridGraphics(const Controls::ICurveViewer& viewer)
        : CGridGraphics(viewer.GetXConfigConst(), viewer.GetYConfigConst()) {}

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;

    /// The X lines are the vertical ones.
    void SetShowXLines(bool show) { SetAndInvalidate(m_x.shown, show); }
    void SetShowYLines(bool show) { SetAndInvalidate(m_y.shown, show); }
    /// The number of lines between two main lines.
    void SetXSubdivCount(int count) { SetAndInvalidate(m_x.subdivisions, count); }
    void SetYSubdivCount(int count) { SetAndInvalidate(m_y.subdivisions, count); }

    void SetColor(const Graphics::CRGBColor& color) { SetAndInvalidate(m_mainPen.color, color); }
    void SetPenStyle(int style) { SetAndInvalidate(m_mainPen.style, style); }
    void SetOriginColor(const Graphics::CRGBColor& color) { SetAndInvalidate(m_originPen.color, color); }
    void SetOriginPenStyle(int style) { SetAndInvalidate(m_originPen.style, style); }
    void SetSubdivColor(const Graphics::CRGBColor& color) { SetAndInvalidate(m_subdivisionPen.color, color); }
    void SetSubdivPenStyle(int style) { SetAndInvalidate(m_subdivisionPen.style, style); }

private:
    struct SPen {
        Graphics::CRGBColor color;
        int style = 0;
    };

    struct SAxis {
        const Controls::IParamViewerConfig& config;
        bool shown = true;
        int subdivisions = 0;
    };

    int GetExtent(const SAxis& axis) const { return &axis == &m_x ? GetSize().width : GetSize().height; }
    double GetLineCount(const SAxis& axis) const;
    bool HasLines(const SAxis& axis) const;
    void DrawOrigin(Graphics::IDrawSurface& surface, const SAxis& axis) const;
    void DrawLines(Graphics::IDrawSurface& surface, const SAxis& axis, int direction) const;
    void DrawLine(Graphics::IDrawSurface& surface, const SAxis& axis, double offset, const SPen& pen) const;

    SAxis m_x;
    SAxis m_y;
    SPen m_mainPen;
    SPen m_originPen;
    SPen m_subdivisionPen;
};

/// A grid over the descriptions of two parameters.
class CGUIGrid : public TGraphWidget<TXYPair<Controls::CParamViewerConfig>, CGridGraphics> {
public:
    CGUIGrid(const Objects::IConstParamInfo& xInfo, const Objects::IConstParamInfo& yInfo)
        : TGraphWidget(xInfo, yInfo) {}

    Controls::CParamViewerConfig& GetXConfig() { return m_model.x; }
    Controls::CParamViewerConfig& GetYConfig() { return m_model.y; }
};

/// A grid over the axes of a curve.
class CGUICurveGridViewer : public TViewerWidget<Controls::CCurveViewer, CGridGraphics> {
public:
    explicit CGUICurveGridViewer(IConstCaptureCurve* curve) : TViewerWidget(curve) {}
};

} // namespace Quarx::DataModel::GUIWidgets
