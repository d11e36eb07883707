#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace Quarx::Fuzzing {

/// A reader of data from outside, fed one input at a time. Whatever the bytes, it must not crash, hang, leak or touch
/// memory that is not its own; what it makes of them does not matter. Runs on one thread, which keeps no state
/// between inputs except objects that are built once and reset by each run.
struct SFuzzTarget {
    /// Also the folder of its kept inputs below tests/fuzz/corpus/.
    std::string_view name;
    void (*run)(std::span<const uint8_t> input);
};

std::span<const SFuzzTarget> GetFuzzTargets();

/// Null for an unknown name.
const SFuzzTarget* FindFuzzTarget(std::string_view name);

/// The input as text, ended by a NUL as the readers of text files expect.
std::string_view AsText(std::span<const uint8_t> input);

/// Base64 text decoded, and bytes encoded and decoded again.
void FuzzBase64(std::span<const uint8_t> input);

/// A hosted plug-in's stored record, read from a document into a plug-in that refuses what it could not take, and
/// kept as the records of missing plug-ins are.
void FuzzPluginState(std::span<const uint8_t> input);

} // namespace Quarx::Fuzzing
