/*
 * Maps a control's own range linearly onto the signed 32-bit values and back, with whole numbers
 * taking the same route through doubles.
 */
#include "rtas-library/ControlValues.h"

#include <cmath>

namespace {

constexpr double kHostSpan = 4294967295.0;
constexpr double kHostOffset = 2147483648.0;

} // namespace

int32_t RangeDoubleToControlLong(double value, double minimum, double maximum) {
    // Written as a negation because a NaN fails both comparisons and so lands here too.
    if (!(value > minimum && maximum > minimum))
        return INT32_MIN;
    if (value >= maximum)
        return INT32_MAX;
    // For 0.5 between 0 and 1 this is floor(2147483647.5 - 2147483648 + 0.5) = 0.
    return static_cast<int32_t>(std::floor(kHostSpan * (value - minimum) / (maximum - minimum) - kHostOffset + 0.5));
}

int32_t RangeValueToControlLong(int32_t value, int32_t minimum, int32_t maximum) {
    return RangeDoubleToControlLong(value, minimum, maximum);
}

double ControlLongToRangeDouble(int32_t hostValue, double minimum, double maximum) {
    return minimum + (maximum - minimum) * (hostValue + kHostOffset) / kHostSpan;
}

int32_t ControlLongToRangeValue(int32_t hostValue, int32_t minimum, int32_t maximum) {
    return static_cast<int32_t>(std::floor(ControlLongToRangeDouble(hostValue, minimum, maximum) + 0.5));
}
