#pragma once

#include <array>
#include <cstddef>

namespace PluginsFilters {

/// The panner that the analysis undoes. The values are those of the "Pan Law" parameter.
enum class EPanLaw { kPowerCosine, kCosine, kLinear };

/// The position axis: -1 is hard left and 1 hard right; the margins leave room for the flanks of the outer peaks.
constexpr double kPositionLimit = 1.5;
constexpr int kStepsPerUnit = 100;
constexpr int kPositionCount = 301;
constexpr int kCentrePosition = kPositionCount / 2;
/// Every pair falls between hard left and hard right, so only these positions ever hold a level.
constexpr int kFirstHeard = kCentrePosition - kStepsPerUnit;
constexpr int kEndHeard = kCentrePosition + kStepsPerUnit + 1;

/// One linear level for each position.
using PositionLevels = std::array<float, kPositionCount>;

/// Pairs take turns among this many tables, so that pairs on one position do not wait for each other.
constexpr int kHistogramTables = 2;
/// The length of each table: the positions, and zeros up to a whole number of vector registers.
constexpr int kHistogramStride = 304;
/// One level for each position, padded like the tables.
using PaddedLevels = std::array<float, kHistogramStride>;

/// A view of one channel. A stride of 0 repeats one sample.
struct ChannelView {
    const float* samples;
    std::ptrdiff_t stride;

    float operator[](int frame) const { return samples[frame * stride]; }
    ChannelView From(int frame) const { return {samples + frame * stride, stride}; }
};

struct AnalysisLoopTable;

/// One of the analysis's loops: adds contiguous pairs to a histogram's tables, by a pan law.
using AddPairsLoop = void (*)(const float* left, const float* right, int frames, float* tables);

/// Keeps the highest level that any sample pair had at each stereo position.
class CPositionHistogram {
public:
    /// Adds the pairs with the loop of their pan law. A pair with a NaN or an infinite sample counts as silence.
    /// Inline, as every block adds its pairs, and most have them contiguous.
    void Add(AddPairsLoop addPairs, ChannelView left, ChannelView right, int frames) {
        if (left.stride == 1 && right.stride == 1)
            return addPairs(left.samples, right.samples, frames, m_tables.data());
        AddGathered(addPairs, left, right, frames);
    }
    /// Gathers what the pairs left in all tables into `merged` with those loops, starts the tables again, and answers
    /// the highest level. Only the heard positions are written, for the same loops to read.
    float Merge(const AnalysisLoopTable& loops, PaddedLevels& merged);
    void Clear();

private:
    /// Kept out of line, so that a block of contiguous samples does not pay for the runs' room on the stack.
    [[gnu::noinline]] void AddGathered(AddPairsLoop addPairs, ChannelView left, ChannelView right, int frames);

    alignas(32) std::array<float, kHistogramTables * kHistogramStride> m_tables{};
};

} // namespace PluginsFilters
