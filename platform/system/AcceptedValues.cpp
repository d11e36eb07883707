/*
 * Words the sentence that refuses a typed text. `DescribeRefusedText` joins the control's name,
 * the description of what it takes and the quoted text; the description is a range or a list,
 * depending on whether `ReadNumberRange` can read both ends.
 */
#include "platform/system/AcceptedValues.h"

#include "platform/system/TypedNumber.h"

namespace Quarx::Platform {

std::optional<SNumberRange> ReadNumberRange(std::string_view lowest, std::string_view highest) {
    const std::optional<STypedNumber> minimum = ReadTypedNumber(lowest);
    const std::optional<STypedNumber> maximum = ReadTypedNumber(highest);
    // Units are compared, not converted: "0 ms" to "1 s" is no range.
    if (!minimum || !maximum || minimum->unit != maximum->unit)
        return std::nullopt;
    return SNumberRange{minimum->value, maximum->value, std::string(minimum->unit)};
}

std::string DescribeAcceptedValues(const SAcceptedValues& values) {
    const std::string_view lowest = TrimSpaces(values.lowest);
    const std::string_view highest = TrimSpaces(values.highest);
    // A range wins over a list: values listed from "0 ms" to "1000 ms" are still described by
    // their ends.
    if (values.listed.empty() || ReadNumberRange(lowest, highest))
        return "a number from " + std::string(lowest) + " to " + std::string(highest);
    std::string list;
    for (const std::string& value : values.listed)
        list.append(list.empty() ? "" : ", ").append(TrimSpaces(value));
    return "one of " + list;
}

namespace {

/// The text's first characters, with an ellipsis when there were more.
std::string CutToQuote(std::string_view text) {
    // UTF-8 continuation bytes have the form 10xxxxxx; any other byte starts a character.
    const auto isLead = [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; };
    int characters = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        // Cuts at the start of the first character beyond the limit, so a text of exactly the
        // limit stays whole. With a limit of 3, "abcd" would become "abc" and the ellipsis.
        if (isLead(text[index]) && characters++ == kMaxQuotedCharacters)
            return std::string(text.substr(0, index)) + "\u2026";
    }
    return std::string(text);
}

} // namespace

std::string DescribeRefusedText(std::string_view control, const SAcceptedValues& values, std::string_view text) {
    return std::string(control) + " takes " + DescribeAcceptedValues(values) + ", not \"" + CutToQuote(text) + '"';
}

} // namespace Quarx::Platform
