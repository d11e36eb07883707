#pragma once

#include "foundation/geometry/RGBColor.h"
#include "graphics/2DGraphicsBase.h"

namespace Quarx::Graphics {

/// Fills whatever it is asked to draw with one colour.
class CColorDrawer : public C2DGraphicsBase {
public:
    /// `hit` is the answer to every hit test.
    explicit CColorDrawer(const CRGBColor& color, bool hit = true) : m_color(color), m_hit(hit) {}

    void SetColor(const CRGBColor& color) { SetAndInvalidate(m_color, color); }

    void Draw(IDrawSurface& surface, const ISimple2DRegion* region) override;
    bool HitTest(const Core::C2DPoint&) const override { return m_hit; }
    bool IsTransparent() const override { return false; }

private:
    CRGBColor m_color;
    bool m_hit;
};

} // namespace Quarx::Graphics
