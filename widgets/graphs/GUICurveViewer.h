#pragma once

#include "foundation/geometry/RGBColor.h"
#include "widgets/graphs/CurveViewer.h"
#include "widgets/graphs/GraphGraphics.h"
#include "widgets/graphs/GraphWidget.h"

#include <optional>

namespace Quarx::DataModel::GUIWidgets {

/// Draws a curve as a line, or as bars that start at the Y axis's default. Samples that are not finite are left out.
class CCurveGraphics : public CZoomableGraphics {
public:
    explicit CCurveGraphics(Controls::ICurveViewer& viewer);

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
    /// Hits the bars, or the line within two pixels.
    bool HitTest(const Core::C2DPoint& point) const override;

    void SetColor(const Graphics::CRGBColor& color) { SetAndInvalidate(m_color, color); }
    void SetPenStyle(int style) { SetAndInvalidate(m_penStyle, style); }
    void SetBarGraph(bool bars) { SetAndInvalidate(m_barGraph, bars); }
    /// Keeps values beyond the Y range at the edge.
    void SetClamp(bool clamp) { SetAndInvalidate(m_clamp, clamp); }
    /// Samples per pixel along a continuous X axis. An axis with steps is sampled once a step.
    void SetSampleRate(float rate) { SetAndInvalidate(m_sampleRate, rate); }
    void SetAntiAlias(bool antiAlias) { SetAndInvalidate(m_antiAlias, antiAlias); }
    bool IsAntiAlias() const { return m_antiAlias; }

private:
    struct SSampling {
        int count;
        double step; ///< Pixels.
    };

    /// The extent along the X axis.
    int GetLength() const { return m_viewer.IsVertical() ? GetSize().height : GetSize().width; }
    std::optional<SSampling> GetSampling() const;
    double GetValueAtPixel(double offset) const;

    template <class Point>
    Point ToPoint(double offset, double value) const;
    template <class Point>
    void DrawLine(Graphics::IDrawSurface& surface, const SSampling& sampling) const;
    template <class Point>
    void DrawBars(Graphics::IDrawSurface& surface, double step) const;

    Controls::ICurveViewer& m_viewer;
    Graphics::CRGBColor m_color;
    int m_penStyle = 0;
    float m_sampleRate = 1;
    bool m_barGraph = false;
    bool m_clamp = false;
    bool m_antiAlias = false;
};

/// The graph of one curve.
class CGUICurveViewer : public TViewerWidget<Controls::CCurveViewer, CCurveGraphics> {
public:
    explicit CGUICurveViewer(IConstCaptureCurve* curve) : TViewerWidget(curve) {}
};

} // namespace Quarx::DataModel::GUIWidgets
