#pragma once

#include "analyser/analysis/AnalysisLoopTable.h"

// The analysis's loops, written once and compiled once for each instruction set that the analysis can choose. Include
// this only from such a translation unit, and only after nothing else that it compiles: every function here has
// internal linkage, and none calls a library function with external linkage, so that no copy compiled for a wider
// instruction set can stand in for another at link time.
//
// Each lane does the arithmetic of the scalar expression, in its order and precision, so every instruction set gives
// the same bits. Maxima are taken as `std::max` takes them; their order does not matter, since no level is NaN or -0.

namespace PluginsFilters {
namespace {

/// Magnitudes are raised to this, far below any threshold, so that no step meets 0 / 0 or a denormal.
constexpr float kSmallestMagnitude = 1e-15f;
/// And cut to this, so that no square overflows.
constexpr float kLargestMagnitude = 1e15f;
constexpr float kLargestFinite = 3.40282347e38f;
/// A falling curve ends at 0 from here, long before it could turn denormal.
constexpr float kSmallestLevel = 1e-12f;
/// Positions are taken in blocks of this many, which fill one vector register.
#ifdef __AVX2__
constexpr int kBlock = 8;
#else
constexpr int kBlock = 4;
#endif
/// Blocks of positions drawn at once.
constexpr int kBlocksTogether = 4;

using Floats = float __attribute__((vector_size(kBlock * sizeof(float))));
using Doubles = double __attribute__((vector_size(kBlock / 2 * sizeof(double))));
using HalfFloats = float __attribute__((vector_size(kBlock / 2 * sizeof(float))));
using Masks = long long __attribute__((vector_size(kBlock / 2 * sizeof(long long))));

/// `std::max (a, b)`.
inline float Larger(float a, float b) {
    return a < b ? b : a;
}

/// `std::min (a, b)`.
inline float Smaller(float a, float b) {
    return b < a ? b : a;
}

inline Floats Larger(Floats a, Floats b) {
    return a < b ? b : a;
}

inline Floats Smaller(Floats a, Floats b) {
    return b < a ? b : a;
}

inline Floats Broadcast(float value) {
    Floats broadcast;
    for (int lane = 0; lane < kBlock; ++lane)
        broadcast[lane] = value;
    return broadcast;
}

/// The lower and the upper half of the levels, converted to double.
inline Doubles LowerHalf(Floats levels) {
#ifdef __AVX2__
    return __builtin_convertvector(__builtin_shufflevector(levels, levels, 0, 1, 2, 3), Doubles);
#else
    return __builtin_convertvector(__builtin_shufflevector(levels, levels, 0, 1), Doubles);
#endif
}

inline Doubles UpperHalf(Floats levels) {
#ifdef __AVX2__
    return __builtin_convertvector(__builtin_shufflevector(levels, levels, 4, 5, 6, 7), Doubles);
#else
    return __builtin_convertvector(__builtin_shufflevector(levels, levels, 2, 3), Doubles);
#endif
}

inline Floats Load(const float* values) {
    Floats loaded;
    __builtin_memcpy(&loaded, values, sizeof loaded);
    return loaded;
}

inline void Store(float* values, Floats stored) {
    __builtin_memcpy(values, &stored, sizeof stored);
}

/// Adds a block of levels to as many sums, each converted to double first.
inline void AddTo(double* sums, Floats levels) {
    Doubles low;
    Doubles high;
    __builtin_memcpy(&low, sums, sizeof low);
    __builtin_memcpy(&high, sums + kBlock / 2, sizeof high);
    low += LowerHalf(levels);
    high += UpperHalf(levels);
    __builtin_memcpy(sums, &low, sizeof low);
    __builtin_memcpy(sums + kBlock / 2, &high, sizeof high);
}

/// Written so that NaN gives the smallest magnitude.
inline float Limit(float magnitude) {
    const float raised = magnitude > kSmallestMagnitude ? magnitude : kSmallestMagnitude;
    return raised < kLargestMagnitude ? raised : kLargestMagnitude;
}

/// (4 / pi) atan(x) for x in [-1, 1], to within a fiftieth of a table step.
inline float QuarterTurns(float x) {
    const float square = x * x;
    return x * (1.272239f + square * (-0.408929f + square * (0.186221f + square * -0.049531f)));
}

struct Location {
    float position;
    float level;
};

// The angular laws rest on atan2(b, a) = pi / 4 + atan((b - a) / (b + a)).
template <EPanLaw Law>
inline Location Locate(float left, float right) {
    const float sum = right + left;
    const float difference = right - left;
    if constexpr (Law == EPanLaw::kPowerCosine)
        return {QuarterTurns(difference / (sum + 2 * __builtin_sqrtf(left * right))), sum};
    else if constexpr (Law == EPanLaw::kCosine)
        return {QuarterTurns(difference / sum), __builtin_sqrtf(left * left + right * right)};
    else
        return {difference / sum, sum};
}

/// A pair with a NaN or an infinite sample gets the level 0, which no table update can raise anything with.
template <EPanLaw Law>
inline void LocateRun(const float* __restrict left, const float* __restrict right, int frames,
                      int* __restrict positions, float* __restrict levels) {
    for (int frame = 0; frame < frames; ++frame) {
        const float leftMagnitude = __builtin_fabsf(left[frame]);
        const float rightMagnitude = __builtin_fabsf(right[frame]);
        const bool finite = (leftMagnitude <= kLargestFinite) & (rightMagnitude <= kLargestFinite);
        const auto [position, level] = Locate<Law>(Limit(leftMagnitude), Limit(rightMagnitude));
        positions[frame] = static_cast<int>(position * kStepsPerUnit + (kCentrePosition + 0.5f));
        levels[frame] = finite ? level : 0.0f;
    }
}

inline void Raise(float* table, int position, float level) {
    table[position] = Larger(table[position], level);
}

/// Consecutive pairs go to different tables, so that a run of pairs on one position is not one chain of updates.
inline void UpdateTables(float* __restrict tables, const int* __restrict positions, const float* __restrict levels,
                         int frames) {
    static_assert(kHistogramTables == 4);
    int frame = 0;
    for (; frame + kHistogramTables <= frames; frame += kHistogramTables) {
        Raise(tables, positions[frame], levels[frame]);
        Raise(tables + kHistogramStride, positions[frame + 1], levels[frame + 1]);
        Raise(tables + 2 * kHistogramStride, positions[frame + 2], levels[frame + 2]);
        Raise(tables + 3 * kHistogramStride, positions[frame + 3], levels[frame + 3]);
    }
    for (; frame < frames; ++frame)
        Raise(tables, positions[frame], levels[frame]);
}

template <EPanLaw Law>
void AddPairs(const float* left, const float* right, int frames, float* tables) {
    alignas(32) int positions[kPairRun];
    alignas(32) float levels[kPairRun];
    for (int start = 0; start < frames; start += kPairRun) {
        const int length = frames - start < kPairRun ? frames - start : kPairRun;
        LocateRun<Law>(left + start, right + start, length, positions, levels);
        UpdateTables(tables, positions, levels, length);
    }
}

/// Gathers the highest of all tables into `merged`, empties the tables for the next hop, and answers the highest level.
float MergeTables(float* __restrict tables, float* __restrict merged) {
    static_assert(kHistogramStride % kBlock == 0);
    Floats highest = Broadcast(0);
    for (int position = 0; position < kHistogramStride; position += kBlock) {
        Floats level = Broadcast(0);
        for (int table = 0; table < kHistogramTables; ++table) {
            float* const row = tables + table * kHistogramStride + position;
            level = Larger(level, Load(row));
            Store(row, Broadcast(0));
        }
        Store(merged + position, level);
        highest = Larger(highest, level);
    }
    float result = highest[0];
    for (int lane = 1; lane < kBlock; ++lane)
        result = Larger(result, highest[lane]);
    return result;
}

// Gating each position's highest level is the same as gating every pair, and much cheaper. Where peaks overlap the
// highest counts, so that neighbours never add up to more than was heard. Only the positions at least the widest reach
// away from either end take in their neighbours.
void GateAndDraw(const float* __restrict levels, const PeakDrawing& drawing, float* __restrict peaks) {
    constexpr int kFirst = kWidestReach;
    constexpr int kEnd = kPositionCount - kWidestReach;
    // The groups of blocks from the first drawn position read up to the widest reach beyond the last group.
    constexpr int kGroup = kBlocksTogether * kBlock;
    constexpr int kGroupsEnd = kFirst + (kEnd - kFirst + kGroup - 1) / kGroup * kGroup;
    alignas(32) float gated[kHistogramStride + kBlock];
    static_assert(kGroupsEnd + kWidestReach - 1 <= kHistogramStride + kBlock);
    // The last group also writes past the drawn positions, which are set below.
    static_assert(kGroupsEnd <= kHistogramStride);
    const Floats threshold = Broadcast(drawing.threshold);
    const Floats gain = Broadcast(drawing.gain);
    for (int position = 0; position < kHistogramStride; position += kBlock) {
        const Floats level = Load(levels + position);
        Store(gated + position, level >= threshold ? Smaller(level * gain, Broadcast(1)) : Broadcast(0));
    }
    Store(gated + kHistogramStride, Broadcast(0));
    // Four blocks at a time, so that each weight is loaded once for them and the blocks stay in registers.
    for (int first = kFirst; first < kEnd; first += kGroup) {
        Floats blocks[kBlocksTogether];
        for (int block = 0; block < kBlocksTogether; ++block)
            blocks[block] = Load(gated + first + block * kBlock);
        for (int distance = 1; distance < drawing.reach; ++distance) {
            const Floats weight = Broadcast(drawing.shape[distance]);
            for (int block = 0; block < kBlocksTogether; ++block) {
                const float* const centre = gated + first + block * kBlock;
                blocks[block] =
                    Larger(blocks[block], weight * Larger(Load(centre - distance), Load(centre + distance)));
            }
        }
        for (int block = 0; block < kBlocksTogether; ++block)
            Store(peaks + first + block * kBlock, blocks[block]);
    }
    for (int position = 0; position < kFirst; ++position)
        peaks[position] = gated[position];
    for (int position = kEnd; position < kHistogramStride; ++position)
        peaks[position] = gated[position];
}

/// The maximum starts again from the new instant level where it is not kept; a hop without signal adds nothing to the
/// sums, and adding 0 leaves them as they are.
void Follow(const float* __restrict target, const Ballistics& ballistics, float* __restrict instant,
            float* __restrict maximum, double* __restrict sum) {
    static_assert(kHistogramStride % kBlock == 0);
    const Floats attackShare = Broadcast(ballistics.attackShare);
    const Floats releaseShare = Broadcast(ballistics.releaseShare);
    const Floats keep = Broadcast(ballistics.keepMaximum ? 1.0f : 0.0f);
    const Floats counted = Broadcast(ballistics.accumulate ? 1.0f : 0.0f);
    for (int position = 0; position < kHistogramStride; position += kBlock) {
        const Floats before = Load(instant + position);
        const Floats gap = Load(target + position) - before;
        const Floats level = before + gap * (gap > 0 ? attackShare : releaseShare);
        const Floats followed = level >= Broadcast(kSmallestLevel) ? Smaller(level, Broadcast(1)) : Broadcast(0);
        Store(instant + position, followed);
        const Floats held = keep > 0 ? Load(maximum + position) : Broadcast(0);
        Store(maximum + position, Larger(held, followed));
        const Floats added = counted > 0 ? followed : Broadcast(0);
        AddTo(sum + position, added);
    }
}

/// Writes half a block of values over as many published ones, and answers which compared unequal.
inline Masks Replace(double* published, Doubles values) {
    Doubles before;
    __builtin_memcpy(&before, published, sizeof before);
    __builtin_memcpy(published, &values, sizeof values);
    return before != values;
}

inline bool Replace(double* published, double value) {
    const bool changed = *published != value;
    *published = value;
    return changed;
}

inline bool AnyOf(Masks masks) {
    long long any = 0;
    for (int lane = 0; lane < kBlock / 2; ++lane)
        any |= masks[lane];
    return any != 0;
}

constexpr int kHalf = kBlock / 2;
constexpr int kWholeHalves = kPositionCount / kHalf * kHalf;

bool PublishLevels(const float* __restrict levels, double* __restrict published) {
    Masks changed = {};
    for (int position = 0; position < kWholeHalves; position += kHalf) {
        HalfFloats half;
        __builtin_memcpy(&half, levels + position, sizeof half);
        changed |= Replace(published + position, __builtin_convertvector(half, Doubles));
    }
    bool tailChanged = false;
    for (int position = kWholeHalves; position < kPositionCount; ++position)
        tailChanged |= Replace(published + position, double{levels[position]});
    return AnyOf(changed) || tailChanged;
}

bool PublishAverage(const double* __restrict sums, double share, double* __restrict published) {
    Doubles shares;
    for (int lane = 0; lane < kHalf; ++lane)
        shares[lane] = share;
    Masks changed = {};
    for (int position = 0; position < kWholeHalves; position += kHalf) {
        Doubles half;
        __builtin_memcpy(&half, sums + position, sizeof half);
        const HalfFloats average = __builtin_convertvector(half * shares, HalfFloats);
        changed |= Replace(published + position, __builtin_convertvector(average, Doubles));
    }
    bool tailChanged = false;
    for (int position = kWholeHalves; position < kPositionCount; ++position)
        tailChanged |= Replace(published + position, double{static_cast<float>(sums[position] * share)});
    return AnyOf(changed) || tailChanged;
}

constexpr AnalysisLoopTable kLoops = {
    .addPairs = {AddPairs<EPanLaw::kPowerCosine>, AddPairs<EPanLaw::kCosine>, AddPairs<EPanLaw::kLinear>},
    .mergeTables = MergeTables,
    .gateAndDraw = GateAndDraw,
    .follow = Follow,
    .publishLevels = PublishLevels,
    .publishAverage = PublishAverage,
};

} // namespace
} // namespace PluginsFilters
