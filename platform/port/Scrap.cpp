#include "platform/port/Scrap.h"

#include "platform/ui/Pasteboard.h"

namespace Quarx::Platform::Port {
namespace {

/// The type under which programs on the display exchange text.
constexpr const char* kTextType = "UTF8_STRING";

} // namespace

std::optional<std::string> GetScrapText() {
    return CPasteboard::GetGeneral().GetData(kTextType);
}

} // namespace Quarx::Platform::Port
