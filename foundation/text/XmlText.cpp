#include "foundation/text/XmlText.h"

#include "foundation/text/Codecs.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

namespace Quarx::CoreUtilities {
namespace {

struct SEntity {
    std::string_view reference;
    char character;
};

constexpr SEntity kEntities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
constexpr std::string_view kNumericPrefix = "&#";
constexpr std::string_view kHexPrefix = "&#x";

bool StartsWith(const char* text, std::string_view prefix) {
    return std::strncmp(text, prefix.data(), prefix.size()) == 0;
}

/// Reads digits up to a ';' and answers the position after it; null when there are none or anything else is met.
const char* ReadCharacterCode(const char* digits, unsigned base, char& character) {
    unsigned code = 0;
    unsigned digit = 0;
    const char* position = digits;
    for (; std::from_chars(position, position + 1, digit, base).ec == std::errc(); ++position)
        code = code * base + digit;
    if (position == digits || *position != ';')
        return nullptr;
    character = static_cast<char>(code);
    return position + 1;
}

bool IsHexReference(const char* text) {
    char character = 0;
    return StartsWith(text, kHexPrefix) && ReadCharacterCode(text + kHexPrefix.size(), 16, character);
}

void AppendEscaped(std::string& out, char character) {
    const auto byte = static_cast<unsigned char>(character);
    const auto* entity = std::ranges::find(kEntities, character, &SEntity::character);
    if (entity != std::end(kEntities)) {
        out += entity->reference;
    } else if (byte < ' ') {
        char digits[2];
        out.append(kHexPrefix).append(digits, HexEncode(digits, &byte, 1)).append(";");
    } else {
        out += character;
    }
}

} // namespace

Core::CCharString XmlEscape(const char* text) {
    std::string escaped;
    for (; text && *text; ++text) {
        if (IsHexReference(text))
            escaped += *text;
        else
            AppendEscaped(escaped, *text);
    }
    return Core::CCharString(escaped.c_str());
}

const char* DecodeXmlEntity(const char* text, char* character, int* length) {
    if (StartsWith(text, kNumericPrefix)) {
        const char* end = StartsWith(text, kHexPrefix)
                              ? ReadCharacterCode(text + kHexPrefix.size(), 16, *character)
                              : ReadCharacterCode(text + kNumericPrefix.size(), 10, *character);
        *length = end ? 1 : 0;
        return end;
    }
    for (const SEntity& entity : kEntities) {
        if (StartsWith(text, entity.reference)) {
            *character = entity.character;
            *length = 1;
            return text + entity.reference.size();
        }
    }
    *character = '&';
    *length = 0;
    return text + 1;
}

const char* DecodeXmlChar(const char* text, char* character, int* length) {
    if (*text == '&')
        return DecodeXmlEntity(text, character, length);
    *character = *text;
    *length = 1;
    return text + 1;
}

Core::CCharString UnescapeXmlEntities(const char* text) {
    std::string plain;
    while (text && *text) {
        char character = 0;
        int length = 0;
        const char* next = DecodeXmlChar(text, &character, &length);
        plain += length > 0 ? character : *text;
        text = length > 0 ? next : text + 1;
    }
    return Core::CCharString(plain.c_str());
}

} // namespace Quarx::CoreUtilities
