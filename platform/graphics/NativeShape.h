#pragma once

#include "platform/graphics/Counted.h"
#include "platform/graphics/DrawTypes.h"

struct _cairo_region;

namespace Quarx::Platform {

/// A set of whole pixels, built from rectangles.
class CNativeShape : public CCounted {
public:
    static CNativeShape* Create(const SDrawRect& rect);
    CNativeShape* CreateCopy() const;

    bool IsEmpty() const;

    /// All zero for an empty shape.
    SDrawRect GetBounds() const;

    /// The rectangles that make up the shape, apart from each other, in rows from the top.
    int GetRectangleCount() const;
    SDrawRect GetRectangle(int index) const;

    void Unite(const SDrawRect& rect);
    void Intersect(const SDrawRect& rect);
    void Offset(int x, int y);

private:
    explicit CNativeShape(_cairo_region* region) : m_region(region) {}
    ~CNativeShape() override;

    _cairo_region* m_region;
};

} // namespace Quarx::Platform
