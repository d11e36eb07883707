/*
 * Does set arithmetic on pixels with lists of rectangles. Subtract splits what a hole cuts, and
 * Add relies on it to keep the list free of overlaps.
 */
#include "platform/port/Region.h"

namespace Quarx::Platform::Port {

CRegion::CRegion(const Rect& rect) {
    if (!rect.IsEmpty())
        m_rects.push_back(rect);
}

void CRegion::Subtract(const Rect& hole) {
    std::vector<Rect> rest;
    for (const Rect& rect : m_rects) {
        const Rect cut = Intersection(rect, hole);
        if (cut.IsEmpty()) {
            rest.push_back(rect);
            continue;
        }
        // Up to four pieces remain: full-width strips above and below, and short ones beside the
        // cut. Taking rows 2 to 5 and columns 3 to 6 from a 10 by 10 square leaves 20 + 9 + 12 +
        // 50 = 91 pixels.
        rest.push_back({rect.top, rect.left, cut.top, rect.right});
        rest.push_back({cut.top, rect.left, cut.bottom, cut.left});
        rest.push_back({cut.top, cut.right, cut.bottom, rect.right});
        rest.push_back({cut.bottom, rect.left, rect.bottom, rect.right});
    }
    // A hole that reaches an edge leaves empty strips there.
    std::erase_if(rest, [](const Rect& rect) { return rect.IsEmpty(); });
    m_rects = std::move(rest);
}

void CRegion::Subtract(const CRegion& hole) {
    for (const Rect& rect : hole.m_rects)
        Subtract(rect);
}

void CRegion::Add(const CRegion& other) {
    for (const Rect& rect : other.m_rects) {
        CRegion part(rect);
        // Keeps just the pixels not yet held.
        part.Subtract(*this);
        m_rects.insert(m_rects.end(), part.m_rects.begin(), part.m_rects.end());
    }
}

CRegion CRegion::IntersectedWith(const Rect& rect) const {
    CRegion inside;
    for (const Rect& part : m_rects) {
        if (const Rect both = Intersection(part, rect); !both.IsEmpty())
            inside.m_rects.push_back(both);
    }
    return inside;
}

Rect CRegion::GetBounds() const {
    Rect bounds;
    for (const Rect& rect : m_rects)
        bounds = Union(bounds, rect);
    return bounds;
}

} // namespace Quarx::Platform::Port
