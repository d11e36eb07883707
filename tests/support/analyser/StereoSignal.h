#pragma once

#include "analyser/analysis/PositionHistogram.h"

#include <vector>

namespace Quarx::Testing {

struct StereoSignal {
    std::vector<float> left;
    std::vector<float> right;

    int GetFrames() const { return static_cast<int>(left.size()); }
};

/// A sine with a period of 48 frames, as a panner of that law places it.
StereoSignal PannedSine(PluginsFilters::EPanLaw law, double position, double amplitude, int frames);

/// Independent channels, the same at every call.
StereoSignal WhiteNoise(int frames);
/// The left channel of the white noise in both.
StereoSignal MonoNoise(int frames);
/// The left channel of the white noise, and silence on the right.
StereoSignal HardLeftNoise(int frames);

} // namespace Quarx::Testing
