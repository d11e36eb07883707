#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

// What one engine's scripts may use: the text that it compiles, and each call from the application into the scripts
// with all that it calls in turn. Source past a bound is not compiled, and the log names the bound, the file and the
// line; a run past one is aborted with a message that names the bound, the script and its line, and the engine stays
// usable. Every message is built from the constant that it names.
namespace Quarx::AngelScriptEngine {

/// One run, loops, statements and native work alike; programs that time long scripts may set another.
inline constexpr double kScriptTimeBudgetMilliseconds = 1000;
/// How often a long run stops for a moment to look at its bounds. A string that doubles each time cannot grow far in
/// this time; a second in which it stops a hundred times costs that run nothing to speak of.
inline constexpr std::chrono::milliseconds kBoundsCheckInterval{10};

inline constexpr unsigned kMaxScriptCallDepth = 10000;                     ///< script calls on the script's own stack
inline constexpr std::size_t kMaxScriptStackBytes = std::size_t{16} << 20; ///< the script stack of one run
/// Runs through `exec` and `eval`, each on the machine stack.
inline constexpr int kMaxNestedScriptRuns = 64;
/// A string that a script makes or grows; a longer one is refused before it is made.
inline constexpr std::size_t kMaxScriptStringLength = std::size_t{16} << 20;
/// What the scripts of one engine may hold in arrays, strings and objects together.
inline constexpr std::size_t kMaxScriptMemoryBytes = std::size_t{256} << 20;

/// References to one object or function through what the framework registers; the library ends the process once
/// one of its counts passes a million.
inline constexpr int kMaxScriptReferences = 100000;
inline constexpr std::size_t kMaxEventCallbacks = 10000; ///< callbacks of one event
/// Blocks that the library allocates for a run between two looks of the run at the references to the types of its
/// classes: a loop that makes objects one by one passes `kMaxScriptReferences` by no more than this before it stops,
/// far below the library's own limit.
inline constexpr std::uint32_t kAllocationsBetweenReferenceLooks = 4096;

/// Brackets and statements under `if`, `else if`, `for`, `while`, `do` and `switch`, one inside another: they nest on
/// the script library's machine stack when it parses and compiles, and far past this it would overflow.
inline constexpr int kMaxScriptNesting = 256;
/// Operator characters in one expression, counted through the brackets that it stands in; they nest there too.
inline constexpr int kMaxScriptOperatorsInARow = 1000;
/// Functions, global variables and types of one module; the library's build slows down with their square.
inline constexpr std::size_t kMaxScriptDeclarations = 10000;
/// The compiler's work for one text that a run compiles (`compile`, `exec`, `eval`), in units of about one token
/// (see `CScriptSourceMeasure`): a tenth of the run's time, about, where the library takes some 4 microseconds a
/// token. A text past it is refused before the library sees it.
inline constexpr std::size_t kMaxSnippetCompileWork = 25000;

/// Units of work (about one comparison, or one byte copied, each) between two looks of a long native call, or of the
/// short native calls of a run's straight statements together, at the run's bounds.
inline constexpr std::uint64_t kMaxNativeWorkBetweenChecks = std::uint64_t{1} << 16;
/// The width given to `formatInt`, `formatUInt` and `formatFloat`; a call past it is refused before it allocates.
inline constexpr unsigned kMaxFormatWidth = 1u << 24;
inline constexpr unsigned kMaxFormatPrecision = 1u << 24; ///< the precision given to `formatFloat`
/// Sorts and searches of arrays that run a script comparison, one inside another's comparison.
inline constexpr int kMaxNestedArrayCallbacks = 16;
/// Bytes that one engine's scripts write to files, all files and kinds of writes together, for as long as the engine
/// lives: a skin fills no disk. A write past it is refused with a script exception, and writes nothing.
inline constexpr std::uint64_t kMaxScriptWrittenBytes = std::uint64_t{64} << 20;
/// Steps of the garbage collector before a run that finds the memory budget half used.
inline constexpr int kMaxGarbageStepsBeforeRun = 4096;

} // namespace Quarx::AngelScriptEngine
