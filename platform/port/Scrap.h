#pragma once

#include <optional>
#include <string>

namespace Quarx::Platform::Port {

/// The text that the user last copied, shared by the host and its bundles; none when nothing was. Main thread.
std::optional<std::string> GetScrapText();
void PutScrapText(std::string text);
void ClearScrap();

} // namespace Quarx::Platform::Port
