/*
 * Sets the surface's fill colour before filling the draw area, and does not restore it.
 */
#include "graphics/drawers/ColorDrawer.h"

#include "graphics/surfaces/DrawSurface.h"

namespace Quarx::Graphics {

void CColorDrawer::Draw(IDrawSurface& surface, const ISimple2DRegion* region) {
    surface.SetFillColor(m_color);
    surface.FillRectangle(GetDrawArea(region));
}

} // namespace Quarx::Graphics
