#pragma once

#include "foundation/core/CharString.h"

#include <string_view>

namespace Quarx::CoreUtilities {

/// The text with each byte that does not belong to a well-formed UTF-8 sequence replaced by U+FFFD, as the menus and
/// text boxes of the toolkit show it. Overlong forms, surrogates and code points past U+10FFFF are not well formed.
Core::CCharString ToValidUtf8(std::string_view text);

} // namespace Quarx::CoreUtilities
