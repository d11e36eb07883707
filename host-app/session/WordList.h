#pragma once

#include <string>
#include <vector>

namespace Quarx::HostApp {

/// [any] The words as a sentence lists them: "a", "a and b", "a, b and c".
std::string ListInWords(const std::vector<std::string>& words);

} // namespace Quarx::HostApp
