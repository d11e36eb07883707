#include "SkinEngine/ui/EditorSize.h"

#include "SkinEngine/parser/SkinBounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Quarx::AppEngine {

Core::C2DSize LimitEditorSize(const Core::C2DSize& size) {
    Core::C2DSize limited(std::min(size.width, SkinBounds::kMaxEditorExtent),
                          std::min(size.height, SkinBounds::kMaxEditorExtent));
    if (limited.width <= 0 || limited.height <= 0)
        return limited;
    const auto area = static_cast<double>(std::int64_t{limited.width} * limited.height);
    if (area <= static_cast<double>(SkinBounds::kMaxEditorPixels))
        return limited;
    const double scale = std::sqrt(static_cast<double>(SkinBounds::kMaxEditorPixels) / area);
    // Rounding down keeps the product within the bound; both sides are long here, as the area is past it.
    const auto shrink = [scale](int side) { return static_cast<int>(std::floor(side * scale)); };
    return {shrink(limited.width), shrink(limited.height)};
}

} // namespace Quarx::AppEngine
