#pragma once

#include "foundation/geometry/Geometry.h"
#include "platform/graphics/NativeShape.h"

namespace Quarx::Graphics {

/// The part of a drawing object that must be drawn.
class ISimple2DRegion {
public:
    virtual ~ISimple2DRegion() = default;

    /// All zero for an empty region.
    virtual Core::C2DRectangle GetBounds() const = 0;
    virtual bool IsEmpty() const = 0;

    /// An independent copy, owned by the caller.
    [[nodiscard]] virtual ISimple2DRegion* Clone() const = 0;

    virtual void Intersect(const Core::C2DRectangle& rectangle) = 0;
    virtual void Offset(const Core::C2DVector& vector) = 0;

    /// The bounds of the part of the region inside the rectangle.
    virtual Core::C2DRectangle GetIntersectionBounds(const Core::C2DRectangle& rectangle) const = 0;

    /// The rectangles that make up the region, apart from each other; none for an empty region.
    virtual int GetRectangleCount() const = 0;
    /// `index` from 0 to below `GetRectangleCount()`.
    virtual Core::C2DRectangle GetRectangle(int index) const = 0;
};

class CSimple2DRegion : public virtual ISimple2DRegion {
public:
    explicit CSimple2DRegion(const Core::C2DRectangle& rectangle);

    /// With `owned` the region takes over the caller's reference. Without a shape it stays empty for good.
    CSimple2DRegion(Platform::CNativeShape* shape, bool owned);

    Core::C2DRectangle GetBounds() const override;
    bool IsEmpty() const override;
    ISimple2DRegion* Clone() const override;
    void Intersect(const Core::C2DRectangle& rectangle) override;
    void Offset(const Core::C2DVector& vector) override;
    Core::C2DRectangle GetIntersectionBounds(const Core::C2DRectangle& rectangle) const override;
    int GetRectangleCount() const override;
    Core::C2DRectangle GetRectangle(int index) const override;

    virtual void AddRectangle(const Core::C2DRectangle& rectangle);

private:
    Platform::TCountedPtr<Platform::CNativeShape> m_shape;
};

} // namespace Quarx::Graphics
