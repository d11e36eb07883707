/*
 * Clips one rectangle against another by pairing the larger near edges with the smaller far edges.
 */
#include "platform/graphics/DrawTypes.h"

#include <algorithm>

namespace Quarx::Platform {

SDrawRect SDrawRect::Intersect(const SDrawRect& other) const {
    const double left = std::max(x, other.x);
    const double top = std::max(y, other.y);
    const SDrawRect common{left, top, std::min(x + width, other.x + other.width) - left,
                           std::min(y + height, other.y + other.height) - top};
    // Rectangles that merely touch share a width or height of 0 and so count as apart.
    return common.IsEmpty() ? SDrawRect{} : common;
}

} // namespace Quarx::Platform
