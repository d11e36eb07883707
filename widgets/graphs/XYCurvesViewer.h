#pragma once

#include "foundation/geometry/RGBColor.h"
#include "widgets/graphs/CurveViewer.h"
#include "widgets/graphs/GraphGraphics.h"
#include "widgets/graphs/GraphWidget.h"

namespace Quarx::DataModel::GUIWidgets {

/// Plots one curve against another: both are sampled at the same positions, and their values are a point's column
/// and row. Points that are not finite are left out.
class CXYCurvesGraphics : public CZoomableGraphics {
public:
    enum EGraphStyle : int { kDots = 0, kCurve = 1 };

    CXYCurvesGraphics(const Controls::ICurveViewer& horizontal, const Controls::ICurveViewer& vertical);
    explicit CXYCurvesGraphics(const TXYPair<Controls::CCurveViewer>& viewers)
        : CXYCurvesGraphics(viewers.x, viewers.y) {}

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;

    void SetColor(const Graphics::CRGBColor& color) { SetAndInvalidate(m_color, color); }
    void SetPenStyle(int style) { SetAndInvalidate(m_penStyle, style); }
    void SetGraphStyle(EGraphStyle style) { SetAndInvalidate(m_graphStyle, style); }
    EGraphStyle GetGraphStyle() const { return m_graphStyle; }
    void SetAntiAlias(bool antiAlias) { SetAndInvalidate(m_antiAlias, antiAlias); }
    bool GetAntiAlias() const { return m_antiAlias; }
    /// The number of samples. Fewer than 2 draw nothing.
    void SetPositionsCount(int count) { SetAndInvalidate(m_positionsCount, count); }
    int GetPositionsCount() const { return m_positionsCount; }

private:
    template <class Point>
    using DrawFunction = void (Graphics::IDrawSurface::*)(const Point*, int);

    template <class Point>
    void Plot(Graphics::IDrawSurface& surface, DrawFunction<Point> drawCurve, DrawFunction<Point> drawDots) const;

    const Controls::ICurveViewer& m_horizontal;
    const Controls::ICurveViewer& m_vertical;
    Graphics::CRGBColor m_color;
    int m_penStyle = 0;
    EGraphStyle m_graphStyle = kDots;
    int m_positionsCount = 1024;
    bool m_antiAlias = false;
};

/// The plot of two curves against each other.
class CXYCurvesViewer : public TGraphWidget<TXYPair<Controls::CCurveViewer>, CXYCurvesGraphics> {
public:
    CXYCurvesViewer(IConstCaptureCurve* horizontal, IConstCaptureCurve* vertical)
        : TGraphWidget(horizontal, vertical) {}

    Controls::CCurveViewer& GetXViewer() { return m_model.x; }
    Controls::CCurveViewer& GetYViewer() { return m_model.y; }
};

} // namespace Quarx::DataModel::GUIWidgets
