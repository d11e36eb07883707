#pragma once

#include "platform/system/SystemBounds.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quarx::Platform {

/// What a control takes, as a person reads it in the sentence that refuses a typed text.
struct SAcceptedValues {
    std::string lowest;  ///< What the control shows at the bottom of its range.
    std::string highest; ///< And at the top.
    /// Its values in order, each once, where it has at most `kMaxListedValues` of them; empty otherwise.
    std::vector<std::string> listed = {};
};

/// The ends of a range of numbers in one unit, as a control shows them.
struct SNumberRange {
    double minimum = 0;
    double maximum = 0;
    std::string unit; ///< Empty for bare numbers.
};

/// [any] The range, when both ends read as numbers of one unit ("0 ms", "1000 ms"); nothing otherwise.
std::optional<SNumberRange> ReadNumberRange(std::string_view lowest, std::string_view highest);

/// [any] "a number from 0 ms to 1000 ms" for a range of numbers, or a control whose values are too many to list;
/// "one of P-Cosine, Cosine, Linear" otherwise.
std::string DescribeAcceptedValues(const SAcceptedValues& values);

/// [any] The sentence that refuses a text typed into a control: "Gain takes a number from -40.0 dB to 40.0 dB, not
/// "loud"". A text of more than `kMaxQuotedCharacters` characters is quoted by its start and an ellipsis, never
/// splitting a character.
std::string DescribeRefusedText(std::string_view control, const SAcceptedValues& values, std::string_view text);

} // namespace Quarx::Platform
