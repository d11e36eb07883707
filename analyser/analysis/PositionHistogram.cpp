#include "analyser/analysis/PositionHistogram.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace PluginsFilters {
namespace {

/// Pairs are located in runs of this length, apart from the table update, which cannot use vector instructions.
constexpr int kRunLength = 128;

/// Magnitudes are raised to this, far below any threshold, so that no step meets 0 / 0 or a denormal.
constexpr float kSmallestMagnitude = 1e-15f;
/// And cut to this, so that no square overflows.
constexpr float kLargestMagnitude = 1e15f;

struct Location {
    float position;
    float level;
};

/// (4 / pi) atan(x) for x in [-1, 1], to within a fiftieth of a table step.
float QuarterTurns(float x) {
    const float square = x * x;
    return x * (1.272239f + square * (-0.408929f + square * (0.186221f + square * -0.049531f)));
}

// The angular laws rest on atan2(b, a) = pi / 4 + atan((b - a) / (b + a)).
template <EPanLaw Law>
Location Locate(float left, float right) {
    const float sum = right + left;
    const float difference = right - left;
    if constexpr (Law == EPanLaw::kPowerCosine)
        return {QuarterTurns(difference / (sum + 2 * std::sqrt(left * right))), sum};
    else if constexpr (Law == EPanLaw::kCosine)
        return {QuarterTurns(difference / sum), std::sqrt(left * left + right * right)};
    else
        return {difference / sum, sum};
}

/// A run of pairs in contiguous memory.
struct Run {
    std::array<float, kRunLength> left;
    std::array<float, kRunLength> right;
    std::array<int, kRunLength> positions;
    std::array<float, kRunLength> levels;
};

void Gather(ChannelView channel, int frames, float* destination) {
    if (channel.stride == 1) {
        std::copy_n(channel.samples, frames, destination);
        return;
    }
    for (int frame = 0; frame < frames; ++frame)
        destination[frame] = channel[frame];
}

/// Written so that NaN gives the smallest magnitude.
float Limit(float magnitude) {
    const float raised = magnitude > kSmallestMagnitude ? magnitude : kSmallestMagnitude;
    return raised < kLargestMagnitude ? raised : kLargestMagnitude;
}

template <EPanLaw Law>
void LocateRun(Run& run, int frames) {
    constexpr float kLargestFinite = std::numeric_limits<float>::max();
    for (int frame = 0; frame < frames; ++frame) {
        const float left = std::fabs(run.left[frame]);
        const float right = std::fabs(run.right[frame]);
        const bool finite = (left <= kLargestFinite) & (right <= kLargestFinite);
        const auto [position, level] = Locate<Law>(Limit(left), Limit(right));
        run.positions[frame] = static_cast<int>(position * kStepsPerUnit + (kCentrePosition + 0.5f));
        run.levels[frame] = finite ? level : 0.0f;
    }
}

void LocateRun(EPanLaw law, Run& run, int frames) {
    switch (law) {
    case EPanLaw::kPowerCosine:
        return LocateRun<EPanLaw::kPowerCosine>(run, frames);
    case EPanLaw::kCosine:
        return LocateRun<EPanLaw::kCosine>(run, frames);
    case EPanLaw::kLinear:
        return LocateRun<EPanLaw::kLinear>(run, frames);
    }
}

} // namespace

void CPositionHistogram::Add(EPanLaw law, ChannelView left, ChannelView right, int frames) {
    Run run;
    for (int start = 0; start < frames; start += kRunLength) {
        const int length = std::min(kRunLength, frames - start);
        Gather(left.From(start), length, run.left.data());
        Gather(right.From(start), length, run.right.data());
        LocateRun(law, run, length);
        for (int frame = 0; frame < length; ++frame) {
            float& highest = m_levels[run.positions[frame]];
            highest = std::max(highest, run.levels[frame]);
        }
    }
}

} // namespace PluginsFilters
