#pragma once

#include <string>

namespace Quarx::HostApp {

/// [any] How a render's speed reads in its summary, from the seconds of audio that it rendered and the seconds that it
/// took: "12.5 times faster than real time", or "2.0 times slower than real time" where it took longer than the audio
/// lasts; empty where it took no time that the clock could count, or rendered nothing.
std::string DescribeRenderSpeed(double renderedSeconds, double busySeconds);

} // namespace Quarx::HostApp
