#pragma once

#include <string>
#include <vector>

namespace Quarx::Testing {

/// A 64-bit shared object of no code whose dynamic section needs the libraries and has the run path: all that the
/// reader of needed libraries looks at, at its smallest.
std::string MakeElfNeeding(const std::vector<std::string>& libraries, const std::string& runPath);

} // namespace Quarx::Testing
