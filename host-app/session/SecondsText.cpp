#include "host-app/session/SecondsText.h"

#include "host-app/session/HostBounds.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

namespace Quarx::HostApp {
namespace {

/// Whether the length reads as it is with that many digits after the point, but for the rounding of a double.
bool IsExact(double seconds, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::abs(std::round(seconds * scale) / scale - seconds) <= seconds * 1e-9;
}

} // namespace

std::string DescribeSeconds(double seconds, int decimals) {
    if (seconds > 0 && seconds < 1) {
        // Two significant digits: one more after the point than the place of the first.
        const int significant =
            std::min(1 - static_cast<int>(std::floor(std::log10(seconds))), Bounds::kMaxLengthDecimals);
        for (; decimals < significant && !IsExact(seconds, decimals); ++decimals) {
        }
    }
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::fixed << std::setprecision(decimals) << seconds << " s";
    return text.str();
}

} // namespace Quarx::HostApp
