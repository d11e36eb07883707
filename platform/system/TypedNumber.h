#pragma once

#include <optional>
#include <string_view>

namespace Quarx::Platform {

/// A number as a person types it, in the "C" locale, and the unit after it: "-3.5 dB", "+2", "30% L".
struct STypedNumber {
    /// The number as typed, without the spaces around it.
    std::string_view number;
    double value = 0;
    /// What follows the number, without the spaces around it; empty for a bare number.
    std::string_view unit;
};

/// [any] The text with its leading and trailing spaces and tabs passed over.
std::string_view TrimSpaces(std::string_view text);

/// [any] Nothing when the text, past its spaces, does not start with a finite number. The views point into `text`.
std::optional<STypedNumber> ReadTypedNumber(std::string_view text);

/// [any] Whether the two texts are the same but for the case of their letters (ASCII only).
bool IsSameIgnoringCase(std::string_view one, std::string_view other);

} // namespace Quarx::Platform
