#include "host-app/session/ControlText.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <strings.h>

namespace Quarx::HostApp {
namespace {

/// Enough for every list that a control shows in a menu.
constexpr int32_t kMostListedTexts = 1024;

constexpr std::string_view kSpaces = " \t";

std::string_view Trim(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(kSpaces), text.size()));
    text.remove_suffix(text.size() - std::min(text.find_last_not_of(kSpaces) + 1, text.size()));
    return text;
}

bool IsSameText(std::string_view one, std::string_view other) {
    return one.size() == other.size() && strncasecmp(one.data(), other.data(), one.size()) == 0;
}

/// A number in the "C" locale and what follows it, trimmed.
struct SReading {
    std::string_view number;
    double value = 0;
    std::string_view rest;
};

std::optional<SReading> ReadNumber(std::string_view text) {
    text = Trim(text);
    const size_t skipped = text.starts_with('+') ? 1 : 0;
    SReading reading;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data() + skipped, end, reading.value);
    if (error != std::errc() || !std::isfinite(reading.value))
        return std::nullopt;
    reading.number = text.substr(0, stop - text.data());
    reading.rest = Trim({stop, end});
    return reading;
}

/// The host values of a control's steps, evenly spread over the whole span.
int32_t GetStepValue(int32_t step, int32_t steps) {
    const int64_t span = int64_t{kMaxHostValue} - kMinHostValue;
    return static_cast<int32_t>(kMinHostValue + span * step / std::max(steps - 1, 1));
}

std::vector<std::string> ListTexts(const CInstance& instance, int32_t control) {
    const int32_t steps = std::clamp(instance.Ask<EntryGetControlSteps>(control), 2, kMostListedTexts);
    std::vector<std::string> texts;
    for (int32_t step = 0; step < steps; ++step) {
        std::string text = instance.GetControlText(control, GetStepValue(step, steps));
        if (std::ranges::find(texts, text) == texts.end())
            texts.push_back(std::move(text));
    }
    return texts;
}

std::string JoinTexts(const std::vector<std::string>& texts) {
    std::string list;
    for (const std::string& item : texts)
        list.append(list.empty() ? "" : ", ").append(item);
    return list;
}

std::string CheckListed(const CInstance& instance, int32_t control, std::string_view text) {
    const std::vector<std::string> texts = ListTexts(instance, control);
    const auto listed = std::ranges::find_if(texts, [&](const std::string& item) { return IsSameText(item, text); });
    if (listed != texts.end())
        return *listed;
    throw std::runtime_error(instance.GetControlName(control) + " takes " + DescribeAcceptedTexts(instance, control) +
                             ", not \"" + std::string(text) + '"');
}

/// The readings of the ends of a control's range, when it is a range of numbers in one unit.
struct SRange {
    std::string lowest;
    std::string highest;
    double minimum = 0;
    double maximum = 0;
    std::string unit;
};

std::optional<SRange> FindRange(const CInstance& instance, int32_t control) {
    SRange range;
    range.lowest = instance.GetControlText(control, kMinHostValue);
    range.highest = instance.GetControlText(control, kMaxHostValue);
    const std::optional<SReading> minimum = ReadNumber(range.lowest);
    const std::optional<SReading> maximum = ReadNumber(range.highest);
    if (!minimum || !maximum || minimum->rest != maximum->rest)
        return std::nullopt;
    range.minimum = minimum->value;
    range.maximum = maximum->value;
    range.unit = minimum->rest;
    return range;
}

} // namespace

std::string DescribeAcceptedTexts(const CInstance& instance, int32_t control) {
    if (const std::optional<SRange> range = FindRange(instance, control))
        return "a number from " + range->lowest + " to " + range->highest;
    return "one of " + JoinTexts(ListTexts(instance, control));
}

std::string CheckControlText(const CInstance& instance, int32_t control, std::string_view text) {
    const std::optional<SRange> range = FindRange(instance, control);
    if (!range)
        return CheckListed(instance, control, Trim(text));

    const std::optional<SReading> reading = ReadNumber(text);
    const bool fits = reading && (reading->rest.empty() || IsSameText(reading->rest, range->unit)) &&
                      reading->value >= range->minimum && reading->value <= range->maximum;
    if (!fits) {
        throw std::runtime_error(instance.GetControlName(control) + " takes " +
                                 DescribeAcceptedTexts(instance, control) + ", not \"" + std::string(text) + '"');
    }
    return std::string(reading->number);
}

} // namespace Quarx::HostApp
