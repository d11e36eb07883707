#pragma once

#include "widgets/graphs/ColorMapGraphics.h"
#include "widgets/graphs/GraphWidget.h"
#include "widgets/graphs/SurfaceViewer.h"

namespace Quarx::DataModel::GUIWidgets {

/// Colours each point by the value of a surface there. With fewer than two samples on an axis it shows the low colour.
class CGUISurfaceColorMapDrawer : public CColorMapGraphics {
public:
    explicit CGUISurfaceColorMapDrawer(const Controls::ISurfaceViewer& viewer);

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;

    /// An EOrientation. Horizontal runs X to the right and Y upwards; vertical exchanges them.
    void SetOrientation(int orientation) { SetAndInvalidate(m_orientation, orientation); }

private:
    void Sample(const Core::C2DSize& grid);

    const Controls::ISurfaceViewer& m_viewer;
    int m_orientation = kHorizontal;
};

/// The colour map of one surface.
class CGUISurfaceColorMap : public TViewerWidget<Controls::CSurfaceViewer, CGUISurfaceColorMapDrawer> {
public:
    explicit CGUISurfaceColorMap(IConstCaptureSurface* surface) : TViewerWidget(surface) {}
};

} // namespace Quarx::DataModel::GUIWidgets
