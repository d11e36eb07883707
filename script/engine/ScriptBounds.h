#pragma once

#include <cstddef>
#include <cstdint>

/// What the native functions that scripts call may do in one call. A call past a bound raises a script exception that
/// names it, before it allocates or works.
namespace Quarx::AngelScriptEngine {

inline constexpr std::uint64_t kMaxNativeWorkBetweenChecks =
    std::uint64_t{1}
    << 16; ///< units of work (about one comparison each) between two looks of a native call at its run's bounds
inline constexpr unsigned kMaxFormatWidth = 1u
                                            << 24; ///< the width given to `formatInt`, `formatUInt` and `formatFloat`
inline constexpr unsigned kMaxFormatPrecision = 1u << 24; ///< the precision given to `formatFloat`
inline constexpr int kMaxNestedArrayCallbacks =
    16; ///< sorts and searches of arrays that run a script comparison, one inside another's comparison

inline constexpr int kMaxGarbageStepsBeforeRun =
    4096; ///< steps of the garbage collector before a run that finds the memory budget half used

} // namespace Quarx::AngelScriptEngine
