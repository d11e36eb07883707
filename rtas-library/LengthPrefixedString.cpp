/*
 * Copies, joins, pads and compares strings that carry their length in front, and picks the variant
 * of a name that fits. Sources are read as string views and the results go through one setter,
 * which is given the length limit.
 */
#include "rtas-library/LengthPrefixedString.h"

namespace {

constexpr int32_t kMaxClampedLength = 63;

void Append(StringPtr destination, std::string_view text, int32_t maxLength) {
    // A destination already at the limit stays as it is. The joined text needs a string of its
    // own, because the view points into the destination being rewritten.
    if (destination[0] < maxLength)
        SetLengthPrefixedString(destination, std::string(ViewLengthPrefixedString(destination)).append(text),
                                maxLength);
}

} // namespace

// From "Frequency\nFreq\nFrq" a length of 4 gives "Freq"; a length of 2 fits none and gives "Fr".
std::string_view ChooseNameVariant(std::string_view text, int32_t maxLength) {
    const auto limit = static_cast<size_t>(std::max(maxLength, 0));
    for (size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
        if (end <= limit)
            return text.substr(0, end);
        text.remove_prefix(end + 1);
    }
    return text.substr(0, limit);
}

void ChooseNameVariant(StringPtr destination, const char* text, int32_t maxLength) {
    SetLengthPrefixedString(destination, ChooseNameVariant(text ? text : "", std::min(maxLength, kMaxStringLength)));
}

void CopyLengthPrefixedString(ConstStringPtr source, StringPtr destination) {
    SetLengthPrefixedString(destination, ViewLengthPrefixedString(source));
}

void CopyLengthPrefixedStringClamped(ConstStringPtr source, StringPtr destination) {
    SetLengthPrefixedString(destination, ViewLengthPrefixedString(source), kMaxClampedLength);
}

void AppendLengthPrefixedString(int32_t maxLength, ConstStringPtr source, StringPtr destination) {
    Append(destination, ViewLengthPrefixedString(source), maxLength);
}

void AppendDecimalToLengthPrefixedString(int32_t number, StringPtr text, int32_t width) {
    const std::string digits = std::to_string(number);
    const auto field = static_cast<size_t>(std::clamp(width, 0, kMaxStringLength));
    // 42 in a width of 5 gets 5 - 2 = 3 spaces. The inner minimum keeps the unsigned subtraction
    // from wrapping when the digits are wider.
    Append(text, std::string(field - std::min(field, digits.size()), ' ') + digits, kMaxStringLength);
}

bool LengthPrefixedStringsEqual(ConstStringPtr a, ConstStringPtr b) {
    return a && b ? ViewLengthPrefixedString(a) == ViewLengthPrefixedString(b) : a == b;
}

void CopyToCString(std::string_view text, char* buffer, int32_t length) {
    // The count that copy returns is where the NUL belongs.
    buffer[text.copy(buffer, static_cast<size_t>(std::max(length, 0)))] = '\0';
}
