#include "graphics/NativeGeometry.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Quarx::Graphics {

int TruncateToInt(double value) {
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, -INT_MAX, INT_MAX));
}

int RoundToInt(double value) {
    return TruncateToInt(std::floor(value + 0.5));
}

Platform::SDrawRect ToNative(const Core::C2DRectangle& rectangle) {
    return {static_cast<double>(rectangle.origin.x), static_cast<double>(rectangle.origin.y),
            static_cast<double>(rectangle.size.width), static_cast<double>(rectangle.size.height)};
}

Core::C2DRectangle FromNative(const Platform::SDrawRect& rect) {
    return {TruncateToInt(rect.x), TruncateToInt(rect.y), RoundToInt(rect.width), RoundToInt(rect.height)};
}

} // namespace Quarx::Graphics
