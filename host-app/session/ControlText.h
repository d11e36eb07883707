#pragma once

#include "host-app/Instance.h"

namespace Quarx::HostApp {

/// [main] What the command line may type into a control: a number within the control's range, alone or with the
/// control's own unit, or one of the texts that the control lists. The instance's own reading is kinder, and clamps.
/// Answers the text to type; throws `CUsageError` that names the range and unit, or the list.
std::string CheckControlText(const CInstance& instance, int32_t control, std::string_view text);

/// [main] What `CheckControlText` takes, for the user: "a number from 0 ms to 1000 ms", or "one of Off, On".
std::string DescribeAcceptedTexts(const CInstance& instance, int32_t control);

} // namespace Quarx::HostApp
