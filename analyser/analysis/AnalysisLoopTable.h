#pragma once

#include "analyser/analysis/PositionHistogram.h"
#include "platform/system/InstructionSet.h"

#include <atomic>
#include <cstdint>

namespace PluginsFilters {

/// How far a source is drawn to each side at the lowest precision, in table steps.
constexpr int kWidestReach = kStepsPerUnit / 4;
/// Pairs are located in runs of this length, and then their tables are updated.
constexpr int kPairRun = 512;

/// What the end of a hop needs to turn one hop's levels into peaks.
struct PeakDrawing {
    float threshold; ///< Levels below it count as silence.
    float gain;
    int reach;          ///< In table steps; 1 draws a source on its own position only.
    const float* shape; ///< The weight at each distance below the reach.
};

/// The positions from `first` up to `end` that can hold a level; beyond them the curves and the sums are 0 and stay so.
struct MovedPositions {
    int first;
    int end;
};

/// Sets of positions in groups of `kPositionGroup`, one bit for each group from position 0 on.
using PositionGroups = uint64_t;
constexpr int kPositionGroup = 8;
constexpr PositionGroups kEveryGroup = ~PositionGroups{0};
static_assert(kHistogramStride <= 64 * kPositionGroup, "every position has its bit");

/// Publishing writes only the published values from `kFirstPublished` up to `kEndPublished`, whole groups around every
/// position that a peak can reach; the ends of the axis lie beyond them and keep their published 0.
constexpr int kFirstPublished = (kFirstHeard - (kWidestReach - 1)) / kPositionGroup * kPositionGroup;
constexpr int kEndPublished = (kEndHeard + (kWidestReach - 1) + kPositionGroup - 1) / kPositionGroup * kPositionGroup;
static_assert(kFirstPublished > 0 && kEndPublished < kPositionCount - 1);

/// Which instant levels the end of a hop adds to the sums, in the order of their hops. A hop with signal leaves its own
/// levels to the next hop or publish, which adds them, so that the sums are visited at most every second hop.
enum class ESumsUpdate {
    kNone,
    kBefore,            ///< The levels from before the hop, which the sums still lack.
    kBeforeAndFollowed, ///< Those, and then the hop's own.
};

/// What the end of a hop needs to move the curves.
struct Ballistics {
    float attackShare; ///< How much of the way to a higher target one hop covers.
    float releaseShare;
    bool keepMaximum; ///< False starts the maximum again from the new instant level.
    ESumsUpdate sums;
    MovedPositions moved;
};

/// The analysis's loops for one instruction set. Every table gives the same results to the bit.
struct AnalysisLoopTable {
    /// Adds contiguous pairs to the histogram's tables (`kHistogramTables` rows of `kHistogramStride`), by the pan law.
    AddPairsLoop addPairs[3];
    /// Gathers the highest level of each position over all rows into `kHistogramStride` levels, empties the rows,
    /// and answers the highest level of all. Only the blocks of the heard positions are written.
    float (*mergeTables)(float* tables, float* merged);
    /// Gates and scales `kHistogramStride` levels, of which it reads only the blocks of the heard positions, and draws
    /// them as peaks into `kHistogramStride` values.
    void (*gateAndDraw)(const float* levels, const PeakDrawing& drawing, float* peaks);
    /// Moves `kHistogramStride` instant levels towards the target, holds their maximum and adds them to the sums,
    /// and answers the groups whose maximum changed. Only the moved positions are visited, and the others must be 0
    /// in all four.
    PositionGroups (*follow)(const float* target, const Ballistics& ballistics, float* instant, float* maximum,
                             double* sum);
    /// Writes the levels of the moved positions among the groups, of `kPositionCount`, over the published values, and
    /// answers whether any compared unequal. The others are left as they are, so they must hold their levels: 0 for
    /// those that never moved.
    bool (*publishLevels)(const float* levels, MovedPositions moved, PositionGroups groups, double* published);
    /// The same for the average: each sum times the share, rounded to a level. Unless null, `lacking` holds levels that
    /// the sums still lack, which are added into them first.
    bool (*publishAverage)(double* sums, const float* lacking, double share, MovedPositions moved, double* published);
};

using EInstructionSet = Quarx::Platform::EInstructionSet;

/// Null until the first analysis or a choice; constant-initialised, so a static initialiser may read it.
extern constinit std::atomic<const AnalysisLoopTable*> chosenAnalysisLoops;
/// Chooses the widest loops where nothing was chosen yet, and answers the chosen ones.
const AnalysisLoopTable& ChooseWidestAnalysisLoops();

/// [any] The loops that every analysis uses: those for the widest instruction set that this processor has, unless
/// `ChooseAnalysisLoops` chose others. Inline, as every block asks.
inline const AnalysisLoopTable& GetAnalysisLoops() {
    const AnalysisLoopTable* const loops = chosenAnalysisLoops.load(std::memory_order_relaxed);
    return loops ? *loops : ChooseWidestAnalysisLoops();
}

/// [main] For tests and benchmarks: every analysis uses the loops for this instruction set from its next call on.
/// Answers false, and changes nothing, when the processor lacks it.
bool ChooseAnalysisLoops(EInstructionSet instructionSet);

const AnalysisLoopTable& GetBaselineLoops();
const AnalysisLoopTable& GetAvx2Loops();

} // namespace PluginsFilters
