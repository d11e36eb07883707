#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

/// What one engine's scripts may use: the text that it compiles, and each call from the application into the scripts
/// with all that it calls in turn. Source past a bound is not compiled, and the log names the bound, the file and the
/// line; a run past one is aborted with a message that names the bound, the script and its line, and the engine stays
/// usable. Every message is built from the constant that it names. The library's own stacks and counts set most
/// figures: each stays far inside the point where the library would overflow or end the process.
namespace Quarx::AngelScriptEngine {
inline namespace ScriptBounds {
inline constexpr double kScriptTimeBudgetMilliseconds = 1000;        ///< one run, loops, statements and native work
inline constexpr std::chrono::milliseconds kBoundsCheckInterval{10}; ///< between a long run's looks at its bounds
inline constexpr unsigned kMaxScriptCallDepth = 10000;               ///< script calls on the script's own stack
inline constexpr std::size_t kMaxScriptStackBytes = std::size_t{16} << 20; ///< the script stack of one run
inline constexpr int kMaxNestedScriptRuns = 64; ///< runs through `exec` and `eval`, each on the machine stack
inline constexpr std::size_t kMaxScriptStringLength = std::size_t{16} << 20; ///< a string that a script makes or grows
inline constexpr std::size_t kMaxScriptMemoryBytes = std::size_t{256} << 20; ///< what one engine's scripts hold in all
inline constexpr int kMaxScriptReferences = 100000;                          ///< references to one object or function
inline constexpr std::size_t kMaxEventCallbacks = 10000;                     ///< callbacks of one event
inline constexpr std::uint32_t kAllocationsBetweenReferenceLooks = 4096; ///< library blocks between looks at references
inline constexpr int kMaxScriptNesting = 256;                            ///< brackets and statements one in another
inline constexpr int kMaxScriptOperatorsInARow = 1000;       ///< operators in one expression, through brackets
inline constexpr std::size_t kMaxScriptDeclarations = 10000; ///< functions, globals and types of one module
inline constexpr std::size_t kMaxSnippetCompileWork = 25000; ///< a run's compiling of one text, in tokens' work
inline constexpr std::uint64_t kMaxNativeWorkBetweenChecks = std::uint64_t{1} << 16; ///< native work between looks
inline constexpr unsigned kMaxFormatWidth = 1u << 24;                                ///< the width given to the formats
inline constexpr unsigned kMaxFormatPrecision = 1u << 24; ///< the precision given to `formatFloat`
inline constexpr int kMaxNestedArrayCallbacks = 16;       ///< array sorts nested in their comparisons
inline constexpr std::uint64_t kMaxScriptWrittenBytes = std::uint64_t{64} << 20; ///< bytes written in its life
inline constexpr int kMaxGarbageStepsBeforeRun = 4096; ///< collector steps before a run, at half budget
} // namespace ScriptBounds
} // namespace Quarx::AngelScriptEngine
