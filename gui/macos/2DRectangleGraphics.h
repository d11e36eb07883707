#pragma once

#include "foundation/geometry/RGBColor.h"
#include "graphics/2DGraphicsBase.h"

namespace Quarx::Graphics {

/// The outline of its own area. It is never hit by the mouse, so it can lie over other graphics.
class C2DRectangleGraphics : public C2DGraphicsBase {
public:
    void Draw(IDrawSurface& surface, const ISimple2DRegion* region) override;
    bool HitTest(const Core::C2DPoint&) const override { return false; }
    bool IsTransparent() const override { return true; }

    void SetColor(const CRGBColor& color) { SetAndInvalidate(m_color, color); }
    /// Goes to the surface as its pen style, which the surfaces of this platform draw solid and one pixel wide.
    void SetPenWidth(int width) { SetAndInvalidate(m_penWidth, width); }

private:
    CRGBColor m_color{255, 255, 255};
    int m_penWidth = 0;
};

} // namespace Quarx::Graphics
