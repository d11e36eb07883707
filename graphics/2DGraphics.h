#pragma once

#include "graphics/2DSize.h"

namespace Quarx::Graphics {

class IDrawSurface;
class ISimple2DRegion;

/// Fires with the rectangle that must be drawn again, in the coordinates of the object that owns the event.
using IInvalidateEvent = Core::TIArgEventProvider<const Core::C2DRectangle&>;

/// [main] Something that draws itself.
class I2DDrawer {
public:
    virtual ~I2DDrawer() = default;

    /// Draws with the object's origin at the surface's origin. A null region means the whole area.
    virtual void Draw(IDrawSurface& surface, const ISimple2DRegion* region) = 0;

    /// Whether the object answers to the mouse at a point in its own coordinates.
    virtual bool HitTest(const Core::C2DPoint& point) const = 0;
};

/// A drawing object: the look of a widget, a decoration or an icon.
class I2DGraphics : public virtual I2DDrawer, public virtual I2DSize {
public:
    virtual IInvalidateEvent& GetInvalidateEvent() const = 0;

    /// Whether parts of the area stay uncovered, so that what lies below must be drawn first.
    virtual bool IsTransparent() const = 0;
};

} // namespace Quarx::Graphics
