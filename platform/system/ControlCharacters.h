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

/// The length of the UTF-8 sequence at `at` when it encodes a control that a terminal acts on: C1, or one of the marks,
/// embeddings, overrides and isolates that reorder the text around them, so that a line would read as another.
/// Answers 0 for anything else.
constexpr std::size_t MeasureControlSequence(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t offset) {
        return at + offset < text.size() ? static_cast<unsigned char>(text[at + offset]) : 0;
    };
    if (byte(0) == 0xC2 && byte(1) >= 0x80 && byte(1) <= 0x9F)
        return 2; // U+0080 to U+009F
    if (byte(0) == 0xD8 && byte(1) == 0x9C)
        return 2; // U+061C, the Arabic letter mark
    if (byte(0) != 0xE2)
        return 0;
    const bool isMark = byte(1) == 0x80 && (byte(2) == 0x8E || byte(2) == 0x8F);    // U+200E, U+200F
    const bool isEmbedding = byte(1) == 0x80 && byte(2) >= 0xAA && byte(2) <= 0xAE; // U+202A to U+202E
    const bool isIsolate = byte(1) == 0x81 && byte(2) >= 0xA6 && byte(2) <= 0xA9;   // U+2066 to U+2069
    return isMark || isEmbedding || isIsolate ? 3 : 0;
}

/// [any] Hands `put` the text in pieces (each a `std::string_view`), in order, with every control character written as
/// "\xHH" (C0 and DEL) or "\uHHHH" (C1 and the controls of the text's direction, as UTF-8 encodes them). Allocates
/// nothing, so that a signal handler may use it.
template <class Put>
void EscapeControlCharacters(std::string_view text, ELineBreaks lineBreaks, Put&& put) {
    constexpr const char* kDigits = "0123456789ABCDEF";
    constexpr unsigned char kDelete = 0x7F;
    std::size_t plain = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const bool kept = lineBreaks == ELineBreaks::kKeep && (byte == '\n' || byte == '\t');
        const std::size_t sequence = MeasureControlSequence(text, at);
        if (sequence == 0 && (kept || (byte >= 0x20 && byte != kDelete)))
            continue;
        put(text.substr(plain, at - plain));
        if (sequence == 0) {
            const char hex[] = {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 0xF]};
            put(std::string_view(hex, sizeof hex));
        } else {
            // Two bytes carry 5 + 6 bits of the code point, three bytes 4 + 6 + 6.
            const unsigned lead = sequence == 2 ? byte & 0x1Fu : byte & 0x0Fu;
            unsigned code = lead;
            for (std::size_t next = 1; next < sequence; ++next)
                code = (code << 6) | (static_cast<unsigned char>(text[at + next]) & 0x3Fu);
            const char hex[] = {'\\',
                                'u',
                                kDigits[code >> 12],
                                kDigits[(code >> 8) & 0xF],
                                kDigits[(code >> 4) & 0xF],
                                kDigits[code & 0xF]};
            put(std::string_view(hex, sizeof hex));
            at += sequence - 1;
        }
        plain = at + 1;
    }
    put(text.substr(plain));
}

/// [any] The same, as one text.
std::string EscapeControlCharacters(std::string_view text, ELineBreaks lineBreaks = ELineBreaks::kEscape);

} // namespace Quarx::Platform
