#pragma once

#include "foundation/geometry/Geometry.h"
#include "platform/graphics/DrawTypes.h"

namespace Quarx::Graphics {

/// Cuts the fraction off. Values beyond the range of `int` stop at its ends, and NaN gives 0.
int TruncateToInt(double value);

/// The nearest whole number; halves go up.
int RoundToInt(double value);

Platform::SDrawRect ToNative(const Core::C2DRectangle& rectangle);

/// Truncates the origin and rounds the size.
Core::C2DRectangle FromNative(const Platform::SDrawRect& rect);

} // namespace Quarx::Graphics
