/*
 * Checks a text given for a control against the texts that the instance itself shows for host
 * values. Where the texts at both ends of the span read as a range of numbers, the given number
 * must lie within it; otherwise the text must match that of a step. Both paths end a mismatch in
 * `Refuse`, which throws with a description of the accepted values.
 */
#include "host-app/session/ControlText.h"

#include "host-app/session/HostBounds.h"
#include "host-app/session/Options.h"
#include "platform/system/AcceptedValues.h"
#include "platform/system/TypedNumber.h"

#include <algorithm>

namespace Quarx::HostApp {
namespace {

/// The host values of a control's steps, evenly spread over the whole span.
int32_t GetStepValue(int32_t step, int32_t steps) {
    // The product is taken in 64 bits, and before the division, so that the last step lands
    // exactly on `kMaxHostValue`.
    const int64_t span = int64_t{kMaxHostValue} - kMinHostValue;
    return static_cast<int32_t>(kMinHostValue + span * step / std::max(steps - 1, 1));
}

int32_t CountSteps(const CInstance& instance, int32_t control) {
    return std::max(instance.Ask<EntryGetControlSteps>(control), 2);
}

/// The texts of the control's steps, each once, of at most `mostSteps` steps.
std::vector<std::string> ListTexts(const CInstance& instance, int32_t control, int32_t mostSteps) {
    // Beyond `mostSteps` the steps are thinned, not cut off: 9 steps limited to 5 give every
    // second one, both ends included.
    const int32_t steps = std::min(CountSteps(instance, control), mostSteps);
    std::vector<std::string> texts;
    for (int32_t step = 0; step < steps; ++step) {
        std::string text = instance.GetControlText(control, GetStepValue(step, steps));
        if (std::ranges::find(texts, text) == texts.end())
            texts.push_back(std::move(text));
    }
    return texts;
}

Platform::SAcceptedValues GetAcceptedValues(const CInstance& instance, int32_t control) {
    Platform::SAcceptedValues values = {instance.GetControlText(control, kMinHostValue),
                                        instance.GetControlText(control, kMaxHostValue)};
    // Listed only when no step would be thinned out; otherwise the two end texts stand alone.
    if (CountSteps(instance, control) <= Platform::kMaxListedValues)
        values.listed = ListTexts(instance, control, Platform::kMaxListedValues);
    return values;
}

[[noreturn]] void Refuse(const CInstance& instance, int32_t control, std::string_view text) {
    throw CUsageError(
        Platform::DescribeRefusedText(instance.GetControlName(control), GetAcceptedValues(instance, control), text));
}

std::string CheckListed(const CInstance& instance, int32_t control, std::string_view text) {
    const std::vector<std::string> texts = ListTexts(instance, control, Bounds::kMaxCheckedTexts);
    const auto listed =
        std::ranges::find_if(texts, [&](const std::string& item) { return Platform::IsSameIgnoringCase(item, text); });
    if (listed == texts.end())
        Refuse(instance, control, text);
    // Answers the control's own spelling, whatever the case of the given text.
    return *listed;
}

} // namespace

std::string DescribeAcceptedTexts(const CInstance& instance, int32_t control) {
    return Platform::DescribeAcceptedValues(GetAcceptedValues(instance, control));
}

std::string CheckControlText(const CInstance& instance, int32_t control, std::string_view text) {
    const std::optional<Platform::SNumberRange> range = Platform::ReadNumberRange(
        instance.GetControlText(control, kMinHostValue), instance.GetControlText(control, kMaxHostValue));
    if (!range)
        return CheckListed(instance, control, Platform::TrimSpaces(text));

    const std::optional<Platform::STypedNumber> reading = Platform::ReadTypedNumber(text);
    // The unit may be left out, and both ends are accepted: for 0 to 100 %, "100" and "50 %" pass,
    // while "101" and "50 Hz" are refused.
    const bool fits = reading && (reading->unit.empty() || Platform::IsSameIgnoringCase(reading->unit, range->unit)) &&
                      reading->value >= range->minimum && reading->value <= range->maximum;
    if (!fits)
        Refuse(instance, control, text);
    // The number goes back without its unit.
    return std::string(reading->number);
}

} // namespace Quarx::HostApp
