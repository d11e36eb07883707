/*
 * Builds signals sample by sample in memory, with both channels equally long, since the frame
 * count is read from the left one alone. The noise variants all derive from WhiteNoise, so they
 * share its left channel.
 */
#include "tests/support/analyser/StereoSignal.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace Quarx::Testing {

using PluginsFilters::EPanLaw;

namespace {

// Position runs from -1 (silent) to 1 (full). In the centre the linear law gives 0.5, the cosine
// law about 0.707, and the remaining case squares that to 0.5.
double RightGain(EPanLaw law, double position) {
    if (law == EPanLaw::kLinear)
        return (position + 1) / 2;
    const double gain = std::sin((position + 1) * std::numbers::pi / 4);
    return law == EPanLaw::kCosine ? gain : gain * gain;
}

} // namespace

StereoSignal PannedSine(EPanLaw law, double position, double amplitude, int frames) {
    constexpr int kPeriod = 48;
    // The left gain is the right gain of the mirrored position.
    const double leftGain = RightGain(law, -position);
    const double rightGain = RightGain(law, position);
    StereoSignal signal;
    for (int frame = 0; frame < frames; ++frame) {
        const double sample = amplitude * std::sin(2 * std::numbers::pi * frame / kPeriod);
        signal.left.push_back(static_cast<float>(sample * leftGain));
        signal.right.push_back(static_cast<float>(sample * rightGain));
    }
    return signal;
}

StereoSignal WhiteNoise(int frames) {
    // Default seeding makes every call repeat the same sequence.
    std::minstd_rand generator;
    std::uniform_real_distribution<float> sample(-0.5f, 0.5f);
    StereoSignal signal;
    for (int frame = 0; frame < frames; ++frame) {
        signal.left.push_back(sample(generator));
        signal.right.push_back(sample(generator));
    }
    return signal;
}

StereoSignal MonoNoise(int frames) {
    StereoSignal signal = WhiteNoise(frames);
    signal.right = signal.left;
    return signal;
}

StereoSignal HardLeftNoise(int frames) {
    StereoSignal signal = WhiteNoise(frames);
    // Filling instead of clearing keeps the right channel as long as the left.
    std::ranges::fill(signal.right, 0.0f);
    return signal;
}

} // namespace Quarx::Testing
