#pragma once

#include "graphics/2DGraphicsBase.h"

namespace Quarx::Graphics {

/// Draws nothing, but has a size and may answer to the mouse inside it.
class C2DEmptyGraphics : public C2DGraphicsBase {
public:
    explicit C2DEmptyGraphics(bool mouseSensitive = true) : m_mouseSensitive(mouseSensitive) {}

    void SetMouseSensitive(bool mouseSensitive) { m_mouseSensitive = mouseSensitive; }
    void SetTransparent(bool transparent) { m_transparent = transparent; }

    void Draw(IDrawSurface&, const ISimple2DRegion*) override {}
    bool HitTest(const Core::C2DPoint& point) const override { return m_mouseSensitive && point.IsInside(GetBox()); }
    bool IsTransparent() const override { return m_transparent; }

private:
    bool m_transparent = true;
    bool m_mouseSensitive;
};

} // namespace Quarx::Graphics
