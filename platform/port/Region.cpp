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
        rest.push_back({rect.top, rect.left, cut.top, rect.right});
        rest.push_back({cut.top, rect.left, cut.bottom, cut.left});
        rest.push_back({cut.top, cut.right, cut.bottom, rect.right});
        rest.push_back({cut.bottom, rect.left, rect.bottom, rect.right});
    }
    std::erase_if(rest, [](const Rect& rect) { return rect.IsEmpty(); });
    m_rects = std::move(rest);
}

} // namespace Quarx::Platform::Port
