#pragma once

#include <optional>
#include <string>

namespace Quarx::Platform::Port {

/// [main] The text on the display's clipboard, whichever program put it there; none when there is no text.
std::optional<std::string> GetScrapText();

} // namespace Quarx::Platform::Port
