#include "platform/system/AcceptedValues.h"

#include "platform/system/TypedNumber.h"

namespace Quarx::Platform {

std::optional<SNumberRange> ReadNumberRange(std::string_view lowest, std::string_view highest) {
    const std::optional<STypedNumber> minimum = ReadTypedNumber(lowest);
    const std::optional<STypedNumber> maximum = ReadTypedNumber(highest);
    if (!minimum || !maximum || minimum->unit != maximum->unit)
        return std::nullopt;
    return SNumberRange{minimum->value, maximum->value, std::string(minimum->unit)};
}

std::string DescribeAcceptedValues(const SAcceptedValues& values) {
    const std::string_view lowest = TrimSpaces(values.lowest);
    const std::string_view highest = TrimSpaces(values.highest);
    if (values.listed.empty() || ReadNumberRange(lowest, highest))
        return "a number from " + std::string(lowest) + " to " + std::string(highest);
    std::string list;
    for (const std::string& value : values.listed)
        list.append(list.empty() ? "" : ", ").append(TrimSpaces(value));
    return "one of " + list;
}

std::string DescribeRefusedText(std::string_view control, const SAcceptedValues& values, std::string_view text) {
    return std::string(control) + " takes " + DescribeAcceptedValues(values) + ", not \"" + std::string(text) + '"';
}

} // namespace Quarx::Platform
