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

using AddPairs = void (*)(const float* left, const float* right, int frames, float* tables);

/// Kept out of line, so that a block of contiguous samples does not pay for the runs' room on the stack.
[[gnu::noinline]] void AddGathered(AddPairs addPairs, ChannelView left, ChannelView right, int frames, float* tables) {
    std::array<float, kPairRun> leftRun;
    std::array<float, kPairRun> rightRun;
    for (int start = 0; start < frames; start += kPairRun) {
        const int length = std::min(kPairRun, frames - start);
        Gather(left.From(start), length, leftRun.data());
        Gather(right.From(start), length, rightRun.data());
        addPairs(leftRun.data(), rightRun.data(), length, tables);
    }
}

} // namespace

void CPositionHistogram::Add(EPanLaw law, ChannelView left, ChannelView right, int frames) {
    const AddPairs addPairs = GetAnalysisLoops().addPairs[static_cast<int>(law)];
    if (left.stride == 1 && right.stride == 1)
        return addPairs(left.samples, right.samples, frames, m_tables.data());
    AddGathered(addPairs, left, right, frames, m_tables.data());
}

float CPositionHistogram::Merge(const AnalysisLoopTable& loops, PaddedLevels& merged) {
    return loops.mergeTables(m_tables.data(), merged.data());
}

void CPositionHistogram::Clear() {
    m_tables.fill(0);
}

} // namespace PluginsFilters
