#pragma once

#include <limits>

namespace Quarx::Core {

/// Truncates towards zero like a cast, but is defined for every value: it stops at the limits of `int`, and NaN is 0.
constexpr int SaturateToInt(double value) {
    using Limits = std::numeric_limits<int>;
    if (value >= Limits::max())
        return Limits::max();
    if (value <= Limits::min())
        return Limits::min();
    return value == value ? static_cast<int>(value) : 0;
}

} // namespace Quarx::Core
