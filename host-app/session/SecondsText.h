#pragma once

#include <string>

namespace Quarx::HostApp {

/// [any] How a length or a time reads in what the host says: "6.2 s" with `decimals` digits after the point, or as many
/// more as a length below a second needs to show two digits of its own where it is not exact with fewer, so that a few
/// frames do not read as none ("0.000023 s" for a frame at 44.1 kHz, "0.5 s" for half a second).
std::string DescribeSeconds(double seconds, int decimals);

} // namespace Quarx::HostApp
