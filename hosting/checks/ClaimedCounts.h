#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

// What a plug-in says it has, against what the host takes from any plug-in.
namespace Quarx::Audio::PluginHost {

struct SClaimedCount {
    const char* what; ///< Plural, as in "parameters".
    std::int64_t count;
    std::int64_t bound;
};

/// [any] A count of the plug-in's, a negative one as none, cut to its bound: wherever a count is used, since a
/// plug-in may answer otherwise than when it was checked.
inline std::int32_t BoundCount(std::int32_t count, std::int32_t bound) {
    return std::clamp(count, std::int32_t{0}, bound);
}

/// [any] Why the first count past its bound makes the plug-in implausible, as the end of "refused, since ..."; empty
/// when none is.
std::string FindCountPastBound(std::span<const SClaimedCount> counts);

} // namespace Quarx::Audio::PluginHost
