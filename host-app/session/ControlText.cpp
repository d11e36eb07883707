#include "host-app/session/ControlText.h"

#include "host-app/session/Options.h"
#include "platform/system/TypedNumber.h"

#include <cmath>
#include <optional>

namespace Quarx::HostApp {
namespace {

/// Enough for every list that a control shows in a menu.
constexpr int32_t kMostListedTexts = 1024;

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
    const auto listed =
        std::ranges::find_if(texts, [&](const std::string& item) { return Platform::IsSameIgnoringCase(item, text); });
    if (listed != texts.end())
        return *listed;
    throw CUsageError(instance.GetControlName(control) + " takes " + DescribeAcceptedTexts(instance, control) +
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
    const std::optional<Platform::STypedNumber> minimum = Platform::ReadTypedNumber(range.lowest);
    const std::optional<Platform::STypedNumber> maximum = Platform::ReadTypedNumber(range.highest);
    if (!minimum || !maximum || minimum->unit != maximum->unit)
        return std::nullopt;
    range.minimum = minimum->value;
    range.maximum = maximum->value;
    range.unit = minimum->unit;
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
        return CheckListed(instance, control, Platform::TrimSpaces(text));

    const std::optional<Platform::STypedNumber> reading = Platform::ReadTypedNumber(text);
    const bool fits = reading && (reading->unit.empty() || Platform::IsSameIgnoringCase(reading->unit, range->unit)) &&
                      reading->value >= range->minimum && reading->value <= range->maximum;
    if (!fits) {
        throw CUsageError(instance.GetControlName(control) + " takes " + DescribeAcceptedTexts(instance, control) +
                          ", not \"" + std::string(text) + '"');
    }
    return std::string(reading->number);
}

} // namespace Quarx::HostApp
