/*
 * Draws the outline of the graphic's box in its colour and pen, whatever the region, and nothing
 * at zero size.
 */
#include "gui/macos/2DRectangleGraphics.h"

#include "graphics/surfaces/DrawSurface.h"

namespace Quarx::Graphics {

void C2DRectangleGraphics::Draw(IDrawSurface& surface, const ISimple2DRegion*) {
    if (GetSize() == Core::C2DSize())
        return;
    surface.SetTransparentText(true);
    surface.SetPenColor(m_color);
    surface.SetPenStyle(m_penWidth);
    surface.DrawRectangle(GetBox());
}

} // namespace Quarx::Graphics
