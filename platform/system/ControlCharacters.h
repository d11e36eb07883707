#pragma once

#include <string>
#include <string_view>

// Texts from documents and plug-ins reach terminals, where a control character could clear the screen, set the
// window's title or write over what was said before. Every message shows them escaped.
namespace Quarx::Platform {

enum class ELineBreaks {
    kKeep,   ///< line breaks and tabs stay: for a whole message, whose lines are its own
    kEscape, ///< every control character is escaped: for a text that is put into a message
};

/// [any] Hands `put` the text in pieces (each a `std::string_view`), in order, with every control character written as
/// "\xHH" (C0 and DEL) or "\u00HH" (C1, as UTF-8 encodes it). Allocates nothing, so that a signal handler may use it.
template <class Put>
void EscapeControlCharacters(std::string_view text, ELineBreaks lineBreaks, Put&& put) {
    constexpr const char* kDigits = "0123456789ABCDEF";
    constexpr unsigned char kDelete = 0x7F;
    constexpr unsigned char kC1Lead = 0xC2;
    constexpr unsigned char kC1First = 0x80;
    constexpr unsigned char kC1Last = 0x9F;
    std::size_t plain = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const bool kept = lineBreaks == ELineBreaks::kKeep && (byte == '\n' || byte == '\t');
        const bool isC1 = byte == kC1Lead && at + 1 < text.size() &&
                          static_cast<unsigned char>(text[at + 1]) >= kC1First &&
                          static_cast<unsigned char>(text[at + 1]) <= kC1Last;
        if (!isC1 && (kept || (byte >= 0x20 && byte != kDelete)))
            continue;
        put(text.substr(plain, at - plain));
        const auto code = isC1 ? static_cast<unsigned char>(text[++at]) : byte;
        const char hex[] = {kDigits[code >> 4], kDigits[code & 0xF]};
        put(isC1 ? std::string_view("\\u00") : std::string_view("\\x"));
        put(std::string_view(hex, sizeof hex));
        plain = at + 1;
    }
    put(text.substr(plain));
}

/// [any] The same, as one text.
std::string EscapeControlCharacters(std::string_view text, ELineBreaks lineBreaks = ELineBreaks::kEscape);

} // namespace Quarx::Platform
