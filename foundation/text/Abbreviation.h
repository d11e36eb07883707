#pragma once

#include "foundation/core/CharString.h"

#include <cstdint>

namespace Quarx::CoreUtilities {

/// Shortens a text to `maximumLength` bytes so that it stays readable. Working from the end, it gives up spaces, then
/// punctuation other than brackets (when asked to), vowels, doubled letters and other lower-case letters; what is still
/// too long is cut.
Core::CCharString AbbreviateText(const Core::CCharString& text, int maximumLength, bool removePunctuation);

/// Drops spaces, the rightmost first, until the text fits or has none left.
Core::CCharString CompactSpaces(const Core::CCharString& text, int maximumLength);

/// The last four characters of the number in decimal, padded with '0'; the last one is the lowest byte.
uint32_t FourCharCodeFromInt(int number);

} // namespace Quarx::CoreUtilities
