/*
 * Gathers the pieces from the header's template into one string, which outgrows its reserved size
 * only through escapes.
 */
#include "platform/system/ControlCharacters.h"

namespace Quarx::Platform {

std::string EscapeControlCharacters(std::string_view text, ELineBreaks lineBreaks) {
    std::string escaped;
    escaped.reserve(text.size());
    EscapeControlCharacters(text, lineBreaks, [&escaped](std::string_view piece) { escaped.append(piece); });
    return escaped;
}

} // namespace Quarx::Platform
