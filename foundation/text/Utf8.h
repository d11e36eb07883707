#pragma once

#include "foundation/core/CharString.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace Quarx::CoreUtilities {

/// The text with each byte that does not belong to a well-formed UTF-8 sequence replaced by U+FFFD, as the menus and
/// text boxes of the toolkit show it. Overlong forms, surrogates and code points past U+10FFFF are not well formed.
Core::CCharString ToValidUtf8(std::string_view text);

/// Where a text first stops being well-formed UTF-8, and what the bytes there are.
struct SUtf8Fault {
    /// Of the byte that begins the faulty sequence, or of a byte that continues none.
    std::size_t offset = 0;
    /// Such as "byte 0xFF begins no UTF-8 sequence".
    Core::CCharString description;
};

/// Nothing for a text that is well-formed UTF-8 throughout.
std::optional<SUtf8Fault> FindUtf8Fault(std::string_view text);

} // namespace Quarx::CoreUtilities
