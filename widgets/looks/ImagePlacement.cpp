/*
 * Resolves symbolic image centres and shifts drawing and hit testing between a drawing and one of
 * its parts.
 */
#include "widgets/looks/ImagePlacement.h"

#include "graphics/surfaces/DrawSurface.h"

namespace Quarx::DataModel::GUIWidgets {

Core::C2DPoint ResolveCenter(const Core::C2DPoint& center, const Core::C2DSize& size) {
    // Each coordinate is resolved alone, and integer division rounds down: a width of 15 gives 7.
    return {center.x == kImageMiddle ? size.width / 2 : center.x,
            center.y == kImageMiddle ? size.height / 2 : center.y};
}

void DrawAt(const Core::C2DPoint& position, Graphics::I2DDrawer& part, Graphics::IDrawSurface& surface,
            const Graphics::ISimple2DRegion* region) {
    const Core::C2DVector offset(position);
    surface.Translate(offset);
    part.Draw(surface, region);
    // The surface is shared with the caller, so the shift is taken back.
    surface.Translate(-offset);
}

bool HitTestAt(const Core::C2DPoint& position, const Graphics::I2DDrawer& part, const Core::C2DPoint& point) {
    return part.HitTest(point + -Core::C2DVector(position));
}

} // namespace Quarx::DataModel::GUIWidgets
