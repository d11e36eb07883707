#include "graphics/drawers/MultiImageDrawer.h"

namespace Quarx::Graphics {

void CMultiImageDrawer::Draw(IDrawSurface& surface, const ISimple2DRegion* region) {
    const Core::C2DRectangle area = GetDrawArea(region);
    m_catalog.DrawPart(m_imageIndex, surface, area, area.origin);
}

} // namespace Quarx::Graphics
