/*
 * Splits typed text into a number and its unit as views into the caller's text, copying nothing:
 * "30% L" gives "30" and "% L".
 */
#include "platform/system/TypedNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <strings.h>

namespace Quarx::Platform {
namespace {

constexpr std::string_view kSpaces = " \t";

} // namespace

std::string_view TrimSpaces(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(kSpaces), text.size()));
    // For a blank text nothing is left by now: `npos + 1` wraps to 0, and nothing more is removed.
    text.remove_suffix(text.size() - std::min(text.find_last_not_of(kSpaces) + 1, text.size()));
    return text;
}

std::optional<STypedNumber> ReadTypedNumber(std::string_view text) {
    text = TrimSpaces(text);
    // `from_chars` refuses a leading plus, so it is stepped over here, yet `number` keeps it: "+2"
    // reads as 2.
    const size_t skipped = text.starts_with('+') ? 1 : 0;
    STypedNumber reading;
    const char* const end = text.data() + text.size();
    // from_chars reads the "C" locale's numbers whatever the process's locale.
    const auto [stop, error] = std::from_chars(text.data() + skipped, end, reading.value);
    // `from_chars` also accepts "inf" and "nan".
    if (error != std::errc() || !std::isfinite(reading.value))
        return std::nullopt;
    reading.number = text.substr(0, static_cast<size_t>(stop - text.data()));
    reading.unit = TrimSpaces({stop, end});
    return reading;
}

bool IsSameIgnoringCase(std::string_view one, std::string_view other) {
    return one.size() == other.size() && strncasecmp(one.data(), other.data(), one.size()) == 0;
}

} // namespace Quarx::Platform
