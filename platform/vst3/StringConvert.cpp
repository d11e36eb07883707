/*
 * Converts text between the UTF-16 of the plug-in interfaces and UTF-8. Each direction goes
 * through whole code points: surrogate pairs are joined or split on the UTF-16 side, and byte
 * sequences are built or decoded on the UTF-8 side. Malformed input never stops a conversion; it
 * turns into U+FFFD and the loop goes on.
 */
#include "platform/vst3/StringConvert.h"

#include <algorithm>

namespace Steinberg::Vst {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit < 0xDC00;
}

bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit < 0xE000;
}

// The lead byte holds the top bits and each further byte six more. U+20AC becomes E2 82 AC.
// Surrogates must be replaced before the call, as ToUTF8 does, since they are not checked here.
void AppendUTF8(std::string& text, char32_t code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

/// Decodes one character and moves past it; a malformed sequence counts as one replaced byte.
char32_t DecodeUTF8(const unsigned char*& text) {
    const unsigned char lead = *text++;
    int continuation = 0;
    char32_t code = 0;
    if (lead < 0x80)
        return lead;
    if ((lead & 0xE0) == 0xC0) {
        continuation = 1;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        continuation = 2;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        continuation = 3;
        code = lead & 0x07;
    } else {
        return kReplacement;
    }
    // Looks at all continuation bytes before taking one. The terminator fails the test too, so a
    // sequence cut off by the end of the text is not read past it. On failure only the lead byte
    // is consumed: E2 41 gives U+FFFD and then the letter A.
    for (int index = 0; index < continuation; ++index) {
        if ((text[index] & 0xC0) != 0x80)
            return kReplacement;
    }
    for (int index = 0; index < continuation; ++index)
        code = (code << 6) | (*text++ & 0x3F);
    // A value that would fit a shorter form is refused, so C0 80 does not turn into a zero
    // character. Its bytes are already consumed and give a single U+FFFD.
    const bool overlong = (continuation == 1 && code < 0x80) || (continuation == 2 && code < 0x800) ||
                          (continuation == 3 && code < 0x10000);
    if (overlong || code > 0x10FFFF || IsHighSurrogate(code) || IsLowSurrogate(code))
        return kReplacement;
    return code;
}

} // namespace

std::string ToUTF8(const char16* text, int capacity) {
    std::string result;
    if (!text)
        return result;
    for (int index = 0; index < capacity && text[index]; ++index) {
        char32_t unit = text[index];
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A pair split by the capacity
        // counts as a broken surrogate, because the second half may not be read.
        if (IsHighSurrogate(unit) && index + 1 < capacity && IsLowSurrogate(text[index + 1])) {
            unit = 0x10000 + ((unit - 0xD800) << 10) + (text[index + 1] - 0xDC00);
            ++index;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            unit = kReplacement;
        }
        AppendUTF8(result, unit);
    }
    return result;
}

std::u16string ToUTF16(const char* text) {
    std::u16string result;
    if (!text)
        return result;
    for (auto* bytes = reinterpret_cast<const unsigned char*>(text); *bytes;) {
        const char32_t code = DecodeUTF8(bytes);
        if (code < 0x10000) {
            result += static_cast<char16>(code);
        } else {
            result += static_cast<char16>(0xD800 + ((code - 0x10000) >> 10));
            result += static_cast<char16>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
    }
    return result;
}

bool CopyToUTF16(const char* text, char16* destination, int capacity) {
    if (!destination || capacity < 1)
        return false;
    const std::u16string converted = ToUTF16(text);
    int length = std::min(static_cast<int>(converted.size()), capacity - 1);
    // Steps back when the cut would fall inside a pair. One letter and one pair are 3 units; with
    // capacity 3 the length starts at 2, ends on the high half and drops to 1.
    if (length > 0 && length < static_cast<int>(converted.size()) && IsHighSurrogate(converted[length - 1]))
        --length;
    converted.copy(destination, length);
    destination[length] = 0;
    return length == static_cast<int>(converted.size());
}

} // namespace Steinberg::Vst
