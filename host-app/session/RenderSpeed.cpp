/*
 * Divides the longer duration by the shorter, so that the number shown is never below 1.
 */
#include "host-app/session/RenderSpeed.h"

#include <iomanip>
#include <sstream>

namespace Quarx::HostApp {

std::string DescribeRenderSpeed(double renderedSeconds, double busySeconds) {
    // Negated so that a NaN also gives the empty text, and no division meets zero.
    if (!(renderedSeconds > 0 && busySeconds > 0))
        return {};
    const bool isFaster = renderedSeconds >= busySeconds;
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::fixed << std::setprecision(1)
         << (isFaster ? renderedSeconds / busySeconds : busySeconds / renderedSeconds)
         << (isFaster ? " times faster" : " times slower") << " than real time";
    return text.str();
}

} // namespace Quarx::HostApp
