/*
 * Turns strided channels into short contiguous runs for the pair loops, which write straight into
 * the histogram's tables; merging goes through the loop table too.
 */
#include "analyser/analysis/PositionHistogram.h"

#include "analyser/analysis/AnalysisLoopTable.h"

#include <algorithm>

namespace PluginsFilters {
namespace {

/// Contiguous samples are read where they are; others are gathered into runs first.
void Gather(ChannelView channel, int frames, float* destination) {
    for (int frame = 0; frame < frames; ++frame)
        destination[frame] = channel[frame];
}

} // namespace

void CPositionHistogram::AddGathered(AddPairsLoop addPairs, ChannelView left, ChannelView right, int frames) {
    // Left uninitialised, as only the first `length` samples are filled and passed on.
    std::array<float, kPairRun> leftRun;
    std::array<float, kPairRun> rightRun;
    for (int start = 0; start < frames; start += kPairRun) {
        // The last run takes the remainder: 2 * kPairRun + 5 frames make two full runs and one of
        // 5.
        const int length = std::min(kPairRun, frames - start);
        Gather(left.From(start), length, leftRun.data());
        Gather(right.From(start), length, rightRun.data());
        addPairs(leftRun.data(), rightRun.data(), length, m_tables.data());
    }
}

float CPositionHistogram::Merge(const AnalysisLoopTable& loops, PaddedLevels& merged) {
    return loops.mergeTables(m_tables.data(), merged.data());
}

void CPositionHistogram::Clear() {
    // Zeros the padding after each table's positions too.
    m_tables.fill(0);
}

} // namespace PluginsFilters
