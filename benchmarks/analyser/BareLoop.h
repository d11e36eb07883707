#pragma once

#include "tests/support/analyser/StereoSignal.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace Quarx::Testing {

constexpr int kBenchmarkBlockSize = 512;
/// One iteration of every benchmark that is measured against the bare loop.
constexpr int kBenchmarkFrames = 94 * kBenchmarkBlockSize;

/// The least that any analysis could do: one division, one square root and one table update for each pair.
inline void BareLoop(benchmark::State& state) {
    const StereoSignal noise = WhiteNoise(kBenchmarkFrames);
    PluginsFilters::PositionLevels table{};
    for (auto _ : state) {
        for (int frame = 0; frame < kBenchmarkFrames; ++frame) {
            const float left = std::fabs(noise.left[frame]);
            const float right = std::fabs(noise.right[frame]);
            float& level = table[static_cast<int>(200 * right / (left + right + 1e-20f))];
            level = std::max(level, std::sqrt(left * left + right * right));
        }
        benchmark::DoNotOptimize(table);
    }
    state.SetItemsProcessed(state.iterations() * kBenchmarkFrames);
}

} // namespace Quarx::Testing
