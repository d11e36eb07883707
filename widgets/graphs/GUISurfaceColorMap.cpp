/*
 * Paints a surface's values as colours: Draw chooses a grid of samples, Sample fills it from the
 * viewer, and the result is drawn over the whole box.
 */
#include "widgets/graphs/GUISurfaceColorMap.h"

#include "graphics/surfaces/DrawSurface.h"

namespace Quarx::DataModel::GUIWidgets {

CGUISurfaceColorMapDrawer::CGUISurfaceColorMapDrawer(const Controls::ISurfaceViewer& viewer)
    : CColorMapGraphics(viewer), m_viewer(viewer) {
    RedrawOn(viewer.GetChangedEvent());
}

void CGUISurfaceColorMapDrawer::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*) {
    const Core::C2DRectangle area = GetBox();
    // X takes its count from the width in both orientations.
    Core::C2DSize grid(GetSampleCount(m_viewer.GetXConfigConst(), area.size.width),
                       GetSampleCount(m_viewer.GetYConfigConst(), area.size.height));
    if (m_orientation == kVertical)
        std::swap(grid.width, grid.height);

    // A grid needs two samples each way, since Sample divides by the count less one. Otherwise, or
    // when the samples cannot grow to the grid, the box is filled with the low colour.
    if (grid.width < 2 || grid.height < 2 || !m_samples.GrowTo(grid)) {
        surface.SetFillColor(GetLowColor());
        surface.FillRectangle(area);
        return;
    }
    Sample(grid);
    m_samples.Draw(surface, {{}, grid}, area);
}

void CGUISurfaceColorMapDrawer::Sample(const Core::C2DSize& grid) {
    const double columnStep = 1.0 / (grid.width - 1);
    const double rowStep = 1.0 / (grid.height - 1);
    double up = 0;
    // Rows run from the bottom up: with three rows, row 2 is at 0, row 1 at 0.5 and row 0 at 1.
    for (int row = grid.height - 1; row >= 0; --row, up += rowStep) {
        double across = 0;
        for (int column = 0; column < grid.width; ++column, across += columnStep) {
            // When vertical, X grows upwards and Y to the right, matching the swapped grid.
            const double value = m_orientation == kVertical ? m_viewer.GetValueAt(up, across, true)
                                                            : m_viewer.GetValueAt(across, up, true);
            m_samples.Set(column, row, GetPixelAt(value));
        }
    }
}

} // namespace Quarx::DataModel::GUIWidgets
