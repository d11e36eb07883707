/*
 * Turns the first count above its bound into a refusal text.
 */
#include "hosting/checks/ClaimedCounts.h"

namespace Quarx::Audio::PluginHost {

std::string FindCountPastBound(std::span<const SClaimedCount> counts) {
    for (const auto& [what, count, bound] : counts) {
        // A count equal to its bound passes: with a bound of 100, 100 is accepted and 101 refused.
        if (count > bound)
            return "it claims " + std::to_string(count) + " " + what + ", more than the " + std::to_string(bound) +
                   " that a plug-in may have";
    }
    return "";
}

} // namespace Quarx::Audio::PluginHost
