#pragma once

#include "analyser/analysis/AnalysisLoopTable.h"

#include <immintrin.h>

// The analysis's loops, written once and compiled once for each instruction set that the analysis can choose. Include
// this only from such a translation unit, and nothing else there: every function here has internal linkage, and none
// calls a library function with external linkage, so that no copy compiled for a wider instruction set can stand in
// for another at link time.
//
// Each lane does the arithmetic of the scalar expression, in its order and precision, so every instruction set gives
// the same bits. Maxima are taken as `std::max` takes them; their order does not matter, since no level is NaN or -0.

// The loops pass vectors of a register's width between functions of their own translation unit only, so no calling
// convention is at stake.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace PluginsFilters {
namespace {

/// Magnitudes are raised to this, far below any threshold, so that no step meets 0 / 0 or a denormal.
constexpr float kSmallestMagnitude = 1e-15f;
/// And cut to this, so that no square overflows.
constexpr float kMaxMagnitude = 1e15f;
constexpr float kMaxFinite = 3.40282347e38f;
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
using Ints = int __attribute__((vector_size(kBlock * sizeof(int))));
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

/// Subtracting +0 keeps every value as it is, -0 and NaN included.
inline Floats Broadcast(float value) {
    return value - Floats{};
}

/// The lower and the upper half of the levels, converted to double.
inline Doubles LowerHalf(Floats levels) {
#ifdef __AVX2__
    return _mm256_cvtps_pd(_mm256_castps256_ps128(levels));
#else
    return _mm_cvtps_pd(levels);
#endif
}

inline Doubles UpperHalf(Floats levels) {
#ifdef __AVX2__
    return _mm256_cvtps_pd(_mm256_extractf128_ps(levels, 1));
#else
    return _mm_cvtps_pd(_mm_movehl_ps(levels, levels));
#endif
}

/// Half a block of levels converted to double, in one instruction where the compiler would take several.
inline Doubles ToDoubles(HalfFloats levels) {
#ifdef __AVX2__
    return _mm256_cvtps_pd(levels);
#else
    return __builtin_convertvector(levels, Doubles);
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

/// The lanes folded onto themselves, in halves, so that no long chain of dependent steps forms.
inline Floats FoldHalves(Floats lanes, Floats (*pick)(Floats, Floats)) {
#ifdef __AVX2__
    lanes = pick(lanes, __builtin_shufflevector(lanes, lanes, 4, 5, 6, 7, 0, 1, 2, 3));
    lanes = pick(lanes, __builtin_shufflevector(lanes, lanes, 2, 3, 0, 1, 6, 7, 4, 5));
    return pick(lanes, __builtin_shufflevector(lanes, lanes, 1, 0, 3, 2, 5, 4, 7, 6));
#else
    lanes = pick(lanes, __builtin_shufflevector(lanes, lanes, 2, 3, 0, 1));
    return pick(lanes, __builtin_shufflevector(lanes, lanes, 1, 0, 3, 2));
#endif
}

inline float HighestLane(Floats levels) {
    return FoldHalves(levels, Larger)[0];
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

// The intrinsic of this width for one operation on all lanes of `Floats`.
#ifdef __AVX2__
#define QUARX_FLOATS_OPERATION(name) _mm256_##name##_ps
#else
#define QUARX_FLOATS_OPERATION(name) _mm_##name##_ps
#endif

inline Floats SquareRoot(Floats x) {
    return QUARX_FLOATS_OPERATION(sqrt)(x);
}
/// `a > b ? a : b`, in one instruction.
inline Floats RaiseTo(Floats a, Floats b) {
    return QUARX_FLOATS_OPERATION(max)(a, b);
}
/// `a < b ? a : b`, in one instruction.
inline Floats CutTo(Floats a, Floats b) {
    return QUARX_FLOATS_OPERATION(min)(a, b);
}
/// Whether any lane of a comparison's result is true.
inline bool AnyLane(Ints comparison) {
    return QUARX_FLOATS_OPERATION(movemask)(reinterpret_cast<Floats>(comparison)) != 0;
}
#undef QUARX_FLOATS_OPERATION

inline float SquareRoot(float x) {
    return __builtin_sqrtf(x);
}

inline float RaiseTo(float a, float b) {
    return a > b ? a : b;
}

inline float CutTo(float a, float b) {
    return a < b ? a : b;
}

/// Written so that NaN gives the smallest magnitude.
template <class Samples>
inline Samples Limit(Samples magnitude) {
    return CutTo(RaiseTo(magnitude, Samples{} + kSmallestMagnitude), Samples{} + kMaxMagnitude);
}

/// (4 / pi) atan(x) for x in [-1, 1], to within a fiftieth of a table step.
template <class Samples>
inline Samples QuarterTurns(Samples x) {
    const Samples square = x * x;
    return x * (1.272239f + square * (-0.408929f + square * (0.186221f + square * -0.049531f)));
}

/// A pair up to the division that places it: the quotient, and the pair's level.
template <class Samples>
struct Quotient {
    Samples dividend;
    Samples divisor;
    Samples level;
};

// The angular laws rest on atan2(b, a) = pi / 4 + atan((b - a) / (b + a)).
template <EPanLaw Law, class Samples>
inline Quotient<Samples> Divide(Samples left, Samples right) {
    const Samples sum = right + left;
    const Samples difference = right - left;
    if constexpr (Law == EPanLaw::kPowerCosine)
        return {difference, sum + 2.0f * SquareRoot(left * right), sum};
    else if constexpr (Law == EPanLaw::kCosine)
        return {difference, sum, SquareRoot(left * left + right * right)};
    else
        return {difference, sum, sum};
}

/// The position, in units, of a pair with this quotient.
template <EPanLaw Law, class Samples>
inline Samples PositionOf(Samples ratio) {
    if constexpr (Law == EPanLaw::kLinear)
        return ratio;
    else
        return QuarterTurns(ratio);
}

/// From a position in units to its index in the tables. Every law places pairs from -1 to 1, the angular ones to within
/// rounding far below half a step, so every index is a heard position.
template <class Samples>
inline Samples ToIndex(Samples position) {
    return position * static_cast<float>(kStepsPerUnit) + (kCentrePosition + 0.5f);
}

/// Where a block's pairs stand before their division. A pair with a NaN or an infinite sample gets the level 0, which
/// no table update can raise anything with.
template <EPanLaw Law>
inline Quotient<Floats> PrepareBlock(const float* left, const float* right) {
    const Ints magnitudeBits = Ints{} + 0x7fffffff;
    const Floats leftMagnitude = reinterpret_cast<Floats>(reinterpret_cast<Ints>(Load(left)) & magnitudeBits);
    const Floats rightMagnitude = reinterpret_cast<Floats>(reinterpret_cast<Ints>(Load(right)) & magnitudeBits);
    const Ints finite = (leftMagnitude <= kMaxFinite) & (rightMagnitude <= kMaxFinite);
    Quotient<Floats> quotient = Divide<Law>(Limit(leftMagnitude), Limit(rightMagnitude));
    quotient.level = reinterpret_cast<Floats>(reinterpret_cast<Ints>(quotient.level) & finite);
    return quotient;
}

/// One pair, located as a block's are.
template <EPanLaw Law>
inline void LocateOne(const float* left, const float* right, int* position, float* level) {
    const float leftMagnitude = __builtin_fabsf(*left);
    const float rightMagnitude = __builtin_fabsf(*right);
    const bool finite = (leftMagnitude <= kMaxFinite) & (rightMagnitude <= kMaxFinite);
    const Quotient<float> quotient = Divide<Law>(Limit(leftMagnitude), Limit(rightMagnitude));
    *position = static_cast<int>(ToIndex(PositionOf<Law>(quotient.dividend / quotient.divisor)));
    *level = finite ? quotient.level : 0.0f;
}

inline void Raise(float* table, int position, float level) {
    table[position] = Larger(table[position], level);
}

/// Consecutive pairs go to different tables, so that a run of pairs on one position is not one chain of updates.
inline void UpdateTables(float* __restrict tables, const int* __restrict positions, const float* __restrict levels,
                         int frames) {
    int frame = 0;
    for (; frame + kHistogramTables <= frames; frame += kHistogramTables)
        for (int table = 0; table < kHistogramTables; ++table)
            Raise(tables + table * kHistogramStride, positions[frame + table], levels[frame + table]);
    for (; frame < frames; ++frame)
        Raise(tables, positions[frame], levels[frame]);
}

/// How many pairs behind the located ones the tables are updated. Locating takes the divider and the vector units, and
/// updating the loads and stores, so the two run side by side once far enough apart.
constexpr int kUpdateLag = 32;
static_assert(kUpdateLag % kBlock == 0 && kBlock % kHistogramTables == 0, "each pair keeps its table");

/// Stores a located block at `frame` of the run.
inline void StoreLocated(Floats position, Floats level, int frame, int* positions, float* levels) {
    const Ints indexes = __builtin_convertvector(ToIndex(position), Ints);
    __builtin_memcpy(positions + frame, &indexes, sizeof indexes);
    Store(levels + frame, level);
}

/// Stores a located block at `frame` of the run, and updates the tables for the block `kUpdateLag` pairs before it.
inline void StoreBlock(Floats position, Floats level, int frame, float* tables, int* positions, float* levels) {
    StoreLocated(position, level, frame, positions, levels);
    if (frame >= kUpdateLag)
        UpdateTables(tables, positions + frame - kUpdateLag, levels + frame - kUpdateLag, kBlock);
}

/// How many blocks are between being prepared and being stored: each is divided, then placed, then stored.
constexpr int kBlocksInFlight = 3;

/// Locates the whole blocks of a run, `located` pairs, and updates the tables for all but the last `kUpdateLag`.
///
/// Each step of locating a block waits on the one before, so each turn takes four blocks one step on each, from the
/// oldest to the newest: no step of a turn waits on another, and the processor overlaps them. A division alone is
/// too short a wait for that to pay.
template <EPanLaw Law>
inline void LocateBlocks(const float* left, const float* right, int located, float* tables, int* positions,
                         float* levels) {
    if constexpr (Law == EPanLaw::kLinear) {
        for (int frame = 0; frame < located; frame += kBlock) {
            const Quotient<Floats> quotient = PrepareBlock<Law>(left + frame, right + frame);
            StoreBlock(quotient.dividend / quotient.divisor, quotient.level, frame, tables, positions, levels);
        }
        return;
    }
    Quotient<Floats> prepared{};
    Floats ratio{};
    Floats dividedLevel{};
    Floats position{};
    Floats placedLevel{};
    const auto inRun = [located](int frame) { return frame >= 0 && frame < located; };
    for (int frame = 0; frame < located + kBlocksInFlight * kBlock; frame += kBlock) {
        if (const int stored = frame - kBlocksInFlight * kBlock; inRun(stored))
            StoreBlock(position, placedLevel, stored, tables, positions, levels);
        if (inRun(frame - 2 * kBlock)) {
            position = PositionOf<Law>(ratio);
            placedLevel = dividedLevel;
        }
        if (inRun(frame - kBlock)) {
            ratio = prepared.dividend / prepared.divisor;
            dividedLevel = prepared.level;
        }
        if (inRun(frame))
            prepared = PrepareBlock<Law>(left + frame, right + frame);
    }
}

/// Updates the tables for the located pairs from `behind` on, then locates the pairs after the whole blocks one by one
/// and updates the tables for them.
template <EPanLaw Law>
inline void FinishRun(const float* left, const float* right, int behind, int located, int length, float* tables,
                      int* positions, float* levels) {
    for (int frame = behind; frame < located; frame += kBlock)
        UpdateTables(tables, positions + frame, levels + frame, kBlock);
    for (int frame = located; frame < length; ++frame)
        LocateOne<Law>(left + frame, right + frame, positions + frame, levels + frame);
    UpdateTables(tables, positions + located, levels + located, length - located);
}

/// Locates a run of pairs, the whole blocks among them first, and updates the tables for each of them. What is still
/// behind when the blocks are located is updated a block at a time, as a short run has all of it behind.
template <EPanLaw Law>
inline void AddRun(const float* left, const float* right, int length, float* tables, int* positions, float* levels) {
    const int located = length / kBlock * kBlock;
    LocateBlocks<Law>(left, right, located, tables, positions, levels);
    FinishRun<Law>(left, right, located > kUpdateLag ? located - kUpdateLag : 0, located, length, tables, positions,
                   levels);
}

/// The longest run that has no more whole blocks than the updates lag behind.
constexpr int kMaxShortRun = kUpdateLag + kBlock - 1;

/// Adds a run too short for blocks in flight, whose filling and draining would take more turns than its blocks: the
/// processor overlaps its few blocks by itself. Each pair is located and goes to its table as in a longer run. Out of
/// line, so that the loop of the longer runs keeps its registers and its room on the stack, and on a cache line of its
/// own start, as small blocks take it every time.
template <EPanLaw Law>
[[gnu::noinline, gnu::aligned(64)]] void AddShortRun(const float* left, const float* right, int length, float* tables) {
    alignas(32) int positions[kMaxShortRun];
    alignas(32) float levels[kMaxShortRun];
    const int located = length / kBlock * kBlock;
    for (int frame = 0; frame < located; frame += kBlock) {
        const Quotient<Floats> quotient = PrepareBlock<Law>(left + frame, right + frame);
        StoreLocated(PositionOf<Law>(quotient.dividend / quotient.divisor), quotient.level, frame, positions, levels);
    }
    FinishRun<Law>(left, right, 0, located, length, tables, positions, levels);
}

template <EPanLaw Law>
void AddPairs(const float* left, const float* right, int frames, float* tables) {
    if (frames <= kMaxShortRun)
        return AddShortRun<Law>(left, right, frames, tables);
    alignas(32) int positions[kPairRun];
    alignas(32) float levels[kPairRun];
    for (int start = 0; start < frames; start += kPairRun) {
        const int length = frames - start < kPairRun ? frames - start : kPairRun;
        AddRun<Law>(left + start, right + start, length, tables, positions, levels);
    }
}

/// How many blocks hold this many positions.
constexpr int BlocksFor(int positions) {
    return (positions + kBlock - 1) / kBlock;
}

/// The blocks that hold every heard position.
constexpr int kFirstHeardBlock = kFirstHeard / kBlock * kBlock;
constexpr int kEndHeardBlock = BlocksFor(kEndHeard) * kBlock;
/// The blocks that hold every position that a peak can reach; beyond them the curves stay 0.
constexpr int kFirstMoved = (kFirstHeard - (kWidestReach - 1)) / kBlock * kBlock;
constexpr int kEndMoved = BlocksFor(kEndHeard + (kWidestReach - 1)) * kBlock;
static_assert(kHistogramStride % kBlock == 0 && kFirstMoved >= 0 && kEndMoved <= kHistogramStride);
static_assert(kFirstMoved >= kFirstPublished && kEndMoved <= kEndPublished && kPositionGroup % kBlock == 0);

/// The first position of the block that holds the first moved one.
inline int FirstMovedBlock(MovedPositions moved) {
    return moved.first / kBlock * kBlock;
}

/// The end of the block that holds the last moved one.
inline int EndMovedBlock(MovedPositions moved) {
    return BlocksFor(moved.end) * kBlock;
}

/// Gathers the highest of all tables into `merged`, empties the tables for the next hop, and answers the highest level.
/// Only the heard positions are gathered: the rest of both stays 0.
float MergeTables(float* __restrict tables, float* __restrict merged) {
    Floats highest = Broadcast(0);
    for (int position = kFirstHeardBlock; position < kEndHeardBlock; position += kBlock) {
        Floats level = Broadcast(0);
        for (int table = 0; table < kHistogramTables; ++table) {
            float* const row = tables + table * kHistogramStride + position;
            level = Larger(level, Load(row));
            Store(row, Broadcast(0));
        }
        Store(merged + position, level);
        highest = Larger(highest, level);
    }
    return HighestLane(highest);
}

/// The last heard position, from which only the side towards the heard positions can raise a level.
constexpr int kLastHeard = kEndHeard - 1;
static_assert((kLastHeard - kFirstHeard) % kBlock == 0, "the heard positions before the last fill whole blocks");
/// Those are drawn in groups of blocks: each weight is loaded once for them, and they stay in registers.
constexpr int kHeardBlocks = (kLastHeard - kFirstHeard) / kBlock;
constexpr int kHeardGroups = kHeardBlocks / kBlocksTogether;
constexpr int kLastGroupBlocks = kHeardBlocks % kBlocksTogether;
/// The blocks on either side of them that peaks reach.
constexpr int kLeftBlocks = BlocksFor(kWidestReach - 1);
constexpr int kRightBlocks = BlocksFor(kWidestReach);
constexpr int kFirstDrawn = kFirstHeard - kLeftBlocks * kBlock;
constexpr int kEndDrawn = kLastHeard + kRightBlocks * kBlock;
/// What a group of this many blocks can take in from its neighbours, in whole blocks.
constexpr int WindowOf(int blocks) {
    return BlocksFor(blocks * kBlock + 2 * (kWidestReach - 1)) * kBlock;
}
/// Gated levels, with room for what the blocks read beyond them.
constexpr int kGatedLength = kHistogramStride + kBlock;
static_assert(kFirstDrawn >= 0 && kEndDrawn <= kHistogramStride, "the drawn blocks are stored whole");
static_assert(kLastHeard - kBlock - (kWidestReach - 1) + WindowOf(kBlocksTogether) <= kGatedLength);
/// Distances drawn between two looks at how far a group still can rise.
constexpr int kDistancesBetweenChecks = 4;

// Gating each position's highest level is the same as gating every pair, and much cheaper.
void Gate(const float* __restrict levels, const PeakDrawing& drawing, float* __restrict gated) {
    const Floats threshold = Broadcast(drawing.threshold);
    const Floats gain = Broadcast(drawing.gain);
    for (int position = 0; position < kFirstHeardBlock; position += kBlock)
        Store(gated + position, Broadcast(0));
    for (int position = kFirstHeardBlock; position < kEndHeardBlock; position += kBlock) {
        const Floats level = Load(levels + position);
        Store(gated + position, level >= threshold ? Smaller(level * gain, Broadcast(1)) : Broadcast(0));
    }
    for (int position = kEndHeardBlock; position < kGatedLength; position += kBlock)
        Store(gated + position, Broadcast(0));
}

template <int Blocks>
void RaiseByNeighbours(Floats* blocks, const float* gated, const float* shape, int from, int to) {
    for (int distance = from; distance < to; ++distance) {
        const Floats weight = Broadcast(shape[distance]);
        for (int block = 0; block < Blocks; ++block) {
            const float* const centre = gated + block * kBlock;
            blocks[block] = Larger(blocks[block], weight * Larger(Load(centre - distance), Load(centre + distance)));
        }
    }
}

/// The highest level that any neighbour of the group at `gated` has.
template <int Blocks>
float HighestNeighbour(const float* gated) {
    Floats highest = Broadcast(0);
    for (int offset = 0; offset < WindowOf(Blocks); offset += kBlock)
        highest = Larger(highest, Load(gated - (kWidestReach - 1) + offset));
    return HighestLane(highest);
}

/// Whether every level of the group is at least `level`: one test of all lanes, so that the answer comes soon after
/// the levels do.
template <int Blocks>
bool NoneBelow(const Floats* blocks, float level) {
    const Floats bound = Broadcast(level);
    Ints below = blocks[0] < bound;
    for (int block = 1; block < Blocks; ++block)
        below |= blocks[block] < bound;
    return !AnyLane(below);
}

/// Where peaks overlap the highest counts, so that neighbours never add up to more than was heard. The weights fall
/// with the distance and rounding keeps order, so once the weight times the highest neighbour is no more than the
/// lowest level of the group, no farther neighbour can change any of its levels.
template <int Blocks>
void DrawGroup(const float* gated, const PeakDrawing& drawing, float* peaks) {
    Floats blocks[Blocks];
    for (int block = 0; block < Blocks; ++block)
        blocks[block] = Load(gated + block * kBlock);
    const float highest = HighestNeighbour<Blocks>(gated);
    for (int distance = 1; distance < drawing.reach;) {
        const int next =
            drawing.reach - distance < kDistancesBetweenChecks ? drawing.reach : distance + kDistancesBetweenChecks;
        RaiseByNeighbours<Blocks>(blocks, gated, drawing.shape, distance, next);
        distance = next;
        if (distance < drawing.reach && NoneBelow<Blocks>(blocks, drawing.shape[distance] * highest))
            break;
    }
    for (int block = 0; block < Blocks; ++block)
        Store(peaks + block * kBlock, blocks[block]);
}

/// Beyond the heard positions only neighbours on the side towards them raise a level, and a block takes them in only
/// from the distance at which its nearest position reaches them. `Side` is 1 left of the heard positions, where they
/// lie to the right, and -1 right of them; block 0 is the nearest to them, at `nearest`.
template <int Side>
struct Margin {
    static constexpr int kBlocks = Side > 0 ? kLeftBlocks : kRightBlocks;

    /// The distance from which a block takes in heard positions.
    static constexpr int Reaches(int block) {
        const int distance = Side > 0 ? 1 + block * kBlock : block * kBlock;
        return distance > 1 ? distance : 1;
    }

    /// Draws from the distance at which block `Blocks - 1` takes in heard positions to the one at which the next does.
    template <int Blocks>
    static void Draw(Floats* levels, const float* nearest, const PeakDrawing& drawing) {
        const int to = Blocks < kBlocks && Reaches(Blocks) < drawing.reach ? Reaches(Blocks) : drawing.reach;
        for (int distance = Reaches(Blocks - 1); distance < to; ++distance) {
            const Floats weight = Broadcast(drawing.shape[distance]);
            for (int block = 0; block < Blocks; ++block)
                levels[block] = Larger(levels[block], weight * Load(nearest - Side * block * kBlock + Side * distance));
        }
        if constexpr (Blocks < kBlocks)
            if (to < drawing.reach)
                Draw<Blocks + 1>(levels, nearest, drawing);
    }

    static void Draw(const float* gated, const PeakDrawing& drawing, float* peaks, int nearest) {
        Floats levels[kBlocks];
        for (int block = 0; block < kBlocks; ++block)
            levels[block] = Load(gated + nearest - Side * block * kBlock);
        Draw<1>(levels, gated + nearest, drawing);
        for (int block = 0; block < kBlocks; ++block)
            Store(peaks + nearest - Side * block * kBlock, levels[block]);
    }
};

/// No neighbour raises a position beyond the reach of the heard positions.
void GateAndDraw(const float* __restrict levels, const PeakDrawing& drawing, float* __restrict peaks) {
    alignas(32) float gated[kGatedLength];
    Gate(levels, drawing, gated);
    for (int group = 0; group < kHeardGroups; ++group) {
        const int first = kFirstHeard + group * kBlocksTogether * kBlock;
        DrawGroup<kBlocksTogether>(gated + first, drawing, peaks + first);
    }
    if constexpr (kLastGroupBlocks > 0) {
        const int first = kLastHeard - kLastGroupBlocks * kBlock;
        DrawGroup<kLastGroupBlocks>(gated + first, drawing, peaks + first);
    }
    Margin<1>::Draw(gated, drawing, peaks, kFirstHeard - kBlock);
    Margin<-1>::Draw(gated, drawing, peaks, kLastHeard);
    for (int position = 0; position < kFirstDrawn; ++position)
        peaks[position] = gated[position];
    for (int position = kEndDrawn; position < kHistogramStride; ++position)
        peaks[position] = gated[position];
}

/// The maximum starts again from the new instant level where it is not kept; a hop without signal adds nothing of its
/// own to the sums, as adding 0 would leave them. Beyond the positions that peaks reach, the target, the curves and the
/// sums are 0 and stay so. A held maximum changes only where the instant level rose above it.
template <bool KeepMaximum, ESumsUpdate Sums>
PositionGroups FollowWith(const float* __restrict target, const Ballistics& ballistics, float* __restrict instant,
                          float* __restrict maximum, double* __restrict sum) {
    const Floats attackShare = Broadcast(ballistics.attackShare);
    const Floats releaseShare = Broadcast(ballistics.releaseShare);
    const int end = EndMovedBlock(ballistics.moved);
    PositionGroups raised = 0;
    for (int position = FirstMovedBlock(ballistics.moved); position < end; position += kBlock) {
        const Floats before = Load(instant + position);
        const Floats gap = Load(target + position) - before;
        const Floats level = before + gap * (gap > 0 ? attackShare : releaseShare);
        const Floats followed = level >= Broadcast(kSmallestLevel) ? Smaller(level, Broadcast(1)) : Broadcast(0);
        Store(instant + position, followed);
        if constexpr (KeepMaximum) {
            const Floats held = Load(maximum + position);
            if (AnyLane(followed > held))
                raised |= PositionGroups{1} << (static_cast<unsigned>(position) / kPositionGroup);
            Store(maximum + position, Larger(held, followed));
        } else {
            Store(maximum + position, followed);
        }
        if constexpr (Sums != ESumsUpdate::kNone)
            AddTo(sum + position, before);
        if constexpr (Sums == ESumsUpdate::kBeforeAndFollowed)
            AddTo(sum + position, followed);
    }
    return KeepMaximum ? raised : kEveryGroup;
}

PositionGroups Follow(const float* __restrict target, const Ballistics& ballistics, float* __restrict instant,
                      float* __restrict maximum, double* __restrict sum) {
    using Follower = PositionGroups (*)(const float*, const Ballistics&, float*, float*, double*);
    using enum ESumsUpdate;
    static constexpr Follower kFollowers[2][3] = {
        {FollowWith<false, kNone>, FollowWith<false, kBefore>, FollowWith<false, kBeforeAndFollowed>},
        {FollowWith<true, kNone>, FollowWith<true, kBefore>, FollowWith<true, kBeforeAndFollowed>}};
    const Follower follower = kFollowers[ballistics.keepMaximum][static_cast<int>(ballistics.sums)];
    return follower(target, ballistics, instant, maximum, sum);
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

/// The published positions of the moved blocks: whole halves from `first` up to `wholeEnd`, and single ones up to
/// `end`.
struct PublishedRange {
    explicit PublishedRange(MovedPositions moved)
        : first(FirstMovedBlock(moved)),
          end(EndMovedBlock(moved) < kPositionCount ? EndMovedBlock(moved) : kPositionCount),
          wholeEnd(first + (end - first) / kHalf * kHalf) {}

    int first;
    int end;
    int wholeEnd;
};

/// Publishes the levels from `first` up to `end`, whole halves first, and answers whether any compared unequal.
inline bool PublishSpan(const float* __restrict levels, int first, int end, double* __restrict published) {
    const int wholeEnd = first + (end - first) / kHalf * kHalf;
    Masks changed = {};
#pragma GCC unroll 4
    for (int position = first; position < wholeEnd; position += kHalf) {
        HalfFloats half;
        __builtin_memcpy(&half, levels + position, sizeof half);
        changed |= Replace(published + position, ToDoubles(half));
    }
    bool tailChanged = false;
    for (int position = wholeEnd; position < end; ++position)
        tailChanged |= Replace(published + position, double{levels[position]});
    return AnyOf(changed) || tailChanged;
}

/// A group left out is not even read, so that a curve that holds still, as the maximum mostly does, keeps its
/// published values out of the caches.
bool PublishLevels(const float* __restrict levels, MovedPositions moved, PositionGroups groups,
                   double* __restrict published) {
    const PublishedRange range(moved);
    if (groups == kEveryGroup)
        return PublishSpan(levels, range.first, range.end, published);
    bool changed = false;
    for (; groups != 0; groups &= groups - 1) {
        const int group = __builtin_ctzll(groups);
        const int first = group * kPositionGroup < range.first ? range.first : group * kPositionGroup;
        const int end = (group + 1) * kPositionGroup < range.end ? (group + 1) * kPositionGroup : range.end;
        if (first < end)
            changed |= PublishSpan(levels, first, end, published);
    }
    return changed;
}

template <bool AddLacking>
bool PublishAverageWith(double* __restrict sums, const float* __restrict lacking, double share, MovedPositions moved,
                        double* __restrict published) {
    const PublishedRange range(moved);
    Doubles shares;
    for (int lane = 0; lane < kHalf; ++lane)
        shares[lane] = share;
    Masks changed = {};
#pragma GCC unroll 4
    for (int position = range.first; position < range.wholeEnd; position += kHalf) {
        Doubles half;
        __builtin_memcpy(&half, sums + position, sizeof half);
        if constexpr (AddLacking) {
            HalfFloats levels;
            __builtin_memcpy(&levels, lacking + position, sizeof levels);
            half += ToDoubles(levels);
            __builtin_memcpy(sums + position, &half, sizeof half);
        }
        const HalfFloats average = __builtin_convertvector(half * shares, HalfFloats);
        changed |= Replace(published + position, ToDoubles(average));
    }
    bool tailChanged = false;
    for (int position = range.wholeEnd; position < range.end; ++position) {
        if constexpr (AddLacking)
            sums[position] += double{lacking[position]};
        tailChanged |= Replace(published + position, double{static_cast<float>(sums[position] * share)});
    }
    return AnyOf(changed) || tailChanged;
}

bool PublishAverage(double* __restrict sums, const float* __restrict lacking, double share, MovedPositions moved,
                    double* __restrict published) {
    if (lacking)
        return PublishAverageWith<true>(sums, lacking, share, moved, published);
    return PublishAverageWith<false>(sums, lacking, share, moved, published);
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
