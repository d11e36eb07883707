#pragma once

#include "platform/port/PortTypes.h"

#include <vector>

namespace Quarx::Platform::Port {

/// A set of pixels, kept as rectangles that do not overlap.
class CRegion {
public:
    CRegion() = default;
    explicit CRegion(const Rect& rect);

    void Subtract(const Rect& hole);
    void Subtract(const CRegion& hole);
    void Add(const CRegion& other);

    /// What lies inside the rectangle.
    CRegion IntersectedWith(const Rect& rect) const;
    void Clear() { m_rects.clear(); }

    /// The smallest rectangle around it; empty for an empty region.
    Rect GetBounds() const;
    bool IsEmpty() const { return m_rects.empty(); }
    const std::vector<Rect>& GetRects() const { return m_rects; }

    bool operator==(const CRegion&) const = default;

private:
    std::vector<Rect> m_rects;
};

} // namespace Quarx::Platform::Port
