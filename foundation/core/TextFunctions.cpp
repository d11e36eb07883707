/*
 * Null-tolerant searches, number parsing, ASCII case changes and wildcard matching over C strings.
 * Searches share two helpers: one checks the start index against the length, the other turns the
 * pointer a C library search returns into an index, or -1 for null. The parsers hold a scoped
 * classic locale across the library call, while case changes use plain character ranges and so
 * need no locale.
 */
#include "foundation/core/TextFunctions.h"

#include "foundation/core/ClassicLocale.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace Quarx::Core {
namespace {

constexpr char kWildcard = '*';

char ToLower(char character) {
    // Bytes outside A to Z pass through unchanged, so multi-byte UTF-8 sequences survive.
    return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
}

char ToUpper(char character) {
    return character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A') : character;
}

bool IsInside(const char* text, int index) {
    return index >= 0 && index < SafeStrLen(text);
}

int IndexOf(const char* found, const char* text) {
    return found ? static_cast<int>(found - text) : -1;
}

std::string_view UpTo(std::string_view text, char terminator) {
    // Without a terminator, `find` answers `npos` and `substr` keeps the whole text.
    return text.substr(0, text.find(terminator));
}

} // namespace

int SafeStrLen(const char* text) {
    return text ? static_cast<int>(std::min<std::size_t>(std::strlen(text), INT_MAX)) : 0;
}

bool SafeStrEqual(const char* a, const char* b) {
    return a && b ? std::strcmp(a, b) == 0 : a == b;
}

char* DuplicateText(const char* text) {
    return text ? std::strcpy(new char[std::strlen(text) + 1], text) : nullptr;
}

int FindCharInText(const char* text, char character, int start) {
    // A start equal to the length is allowed here, so that searching for NUL from there still
    // finds it.
    if (!text || start < 0 || start > SafeStrLen(text))
        return -1;
    return IndexOf(std::strchr(text + start, character), text);
}

int ReverseFindCharInText(const char* text, char character, int start) {
    if (!text)
        return -1;
    const int length = SafeStrLen(text);
    // Starting on the NUL itself lets it match; with no match the index runs down to -1.
    int index = start <= 0 || start > length ? length : start;
    while (index >= 0 && text[index] != character)
        --index;
    return index;
}

int FindInText(const char* text, const char* pattern, int start) {
    return pattern && IsInside(text, start) ? IndexOf(std::strstr(text + start, pattern), text) : -1;
}

int CountCharsNotInText(const char* text, const char* set, int start) {
    return IsInside(text, start) ? static_cast<int>(std::strcspn(text + start, set)) : -1;
}

int TextToInt(const char* text, int& out, int base) {
    if (!text)
        return 0;
    const CScopedClassicLocale classicLocale;
    char* end = nullptr;
    // `long` may be wider than `int`, so the result is clamped before narrowing. "12px" gives 12
    // and answers 2; without digits `end` stays at `text`, which answers 0.
    out = static_cast<int>(std::clamp<long>(std::strtol(text, &end, base), INT_MIN, INT_MAX));
    return std::max(IndexOf(end, text), 0);
}

int TextToDouble(const char* text, double& out) {
    if (!text)
        return 0;
    const CScopedClassicLocale classicLocale;
    char* end = nullptr;
    out = std::strtod(text, &end);
    return IndexOf(end, text);
}

void CapitalizeFirstChar(char* text) {
    if (text && *text)
        *text = ToUpper(*text);
}

void MakeUpperText(char* text) {
    std::transform(text, text + SafeStrLen(text), text, ToUpper);
}

void MakeLowerText(char* text) {
    std::transform(text, text + SafeStrLen(text), text, ToLower);
}

// Greedy matching that backtracks to the latest star only. For "abcbd" and "a*bd", the star first
// takes nothing, "b" matches, "c" fails against "d", and the star grows to "bc" before "bd"
// matches.
bool WildcardMatch(const char* text, const char* pattern, bool caseSensitive, char terminator) {
    const auto same = [caseSensitive](char a, char b) { return caseSensitive ? a == b : ToLower(a) == ToLower(b); };
    std::string_view restOfText = UpTo(text, terminator);
    std::string_view restOfPattern = UpTo(pattern, terminator);
    std::string_view textAtStar;
    std::string_view patternAfterStar;

    while (!restOfText.empty()) {
        // Tested before the literal comparison, so a '*' in the text cannot use up the pattern's
        // star.
        if (restOfPattern.starts_with(kWildcard)) {
            restOfPattern.remove_prefix(1);
            patternAfterStar = restOfPattern;
            textAtStar = restOfText;
        } else if (!restOfPattern.empty() && same(restOfText.front(), restOfPattern.front())) {
            restOfText.remove_prefix(1);
            restOfPattern.remove_prefix(1);
        } else if (!textAtStar.empty()) {
            textAtStar.remove_prefix(1); // the last star swallows one more character
            restOfText = textAtStar;
            restOfPattern = patternAfterStar;
        } else {
            return false;
        }
    }
    // Leftover stars match the empty run; any other leftover character means the text ended too
    // early.
    return restOfPattern.find_first_not_of(kWildcard) == std::string_view::npos;
}

bool HasWildcard(const char* text) {
    return FindCharInText(text, kWildcard) >= 0;
}

} // namespace Quarx::Core
