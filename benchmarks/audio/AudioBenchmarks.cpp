// Sorting MIDI events and bypassing a filter with latency, each against the plainest code that does the same.

#include "audio/filter/FilterBypassManager.h"
#include "audio/midi/EventSort.h"
#include "benchmarks/support/Interleaved.h"
#include "tests/audio/GainDelayFilter.h"
#include "tests/audio/Signals.h"

#include <algorithm>
#include <cstring>
#include <random>

using namespace Quarx::Audio;
using namespace Quarx::Benchmarks;
using namespace Quarx::Testing;

namespace {

constexpr int kFrames = 512;
constexpr int kLatency = 1000;
constexpr double kSampleRate = 48000;
/// Enough for a run of a millisecond or more.
constexpr int kBlocksPerRun = 5000;
constexpr int kSortedEventsPerRun = 200000;

// The generator keeps its default seed, so every run sorts the same sequence. Times fall between 0
// and 511, so 2048 events must share some of them, and the order of equal times becomes part of
// the work.
std::vector<MIDI::CMIDIEvent> Shuffled(std::int64_t count) {
    std::mt19937 random;
    std::vector<MIDI::CMIDIEvent> events(count);
    for (MIDI::CMIDIEvent& event : events)
        event.SetTime(random() % kFrames);
    return events;
}

/// Against the standard library's stable sort by time.
void SortOverStandardSort(benchmark::State& state) {
    const std::vector<MIDI::CMIDIEvent> shuffled = Shuffled(state.range(0));
    // The added one keeps at least one sort per run for any count. 16 events give 12501 sorts and
    // 2048 give 98, so each run handles roughly 200000 events.
    const int64_t sorts = kSortedEventsPerRun / state.range(0) + 1;
    std::vector<MIDI::CMIDIEvent> events;
    const auto ours = [&] {
        for (int64_t sort = 0; sort < sorts; ++sort) {
            // The sort works in place, so the shuffled order has to be restored first, or every
            // later turn would sort sorted input. Both sides pay for this copy.
            events = shuffled;
            MIDI::SortEventsByTime(events.data(), static_cast<int>(events.size()));
            benchmark::ClobberMemory();
        }
    };
    const auto standard = [&] {
        for (int64_t sort = 0; sort < sorts; ++sort) {
            events = shuffled;
            std::ranges::stable_sort(events, {}, [](const MIDI::CMIDIEvent& event) { return event.GetTime(); });
            benchmark::ClobberMemory();
        }
    };
    CompareInterleaved(state, {ours}, {standard});
}
BENCHMARK(SortOverStandardSort)->Arg(16)->Arg(256)->Arg(2048)->Iterations(kComparisonRepetitions);

/// A bypassed block of a filter with latency, against delaying the block by hand.
void BypassedBlockOverDelayLine(benchmark::State& state) {
    CGainDelayFilter filter(kLatency);
    DSP::CFilterBypassManager bypass;
    bypass.SetBypass(true);
    bypass.Init(&filter, kSampleRate, kFrames);
    SBuffers buffers({Samples(kFrames, 1)});
    const auto bypassed = [&] {
        for (int block = 0; block < kBlocksPerRun; ++block)
            bypass.Process({&buffers.streams, &buffers.streams, kFrames});
    };

    std::vector<float> line(kLatency + kFrames);
    std::vector<float> block(kFrames, 1);
    const auto delayed = [&] {
        for (int count = 0; count < kBlocksPerRun; ++count) {
            // The 1000 samples kept overlap their new place 512 samples earlier, which memmove
            // allows and memcpy does not. A sample appended at index 1000 moves to 488 on the next
            // turn and leaves in that block, 512 + 488 = 1000 samples after it came in.
            std::memmove(line.data(), line.data() + kFrames, kLatency * sizeof(float));
            std::copy(block.begin(), block.end(), line.begin() + kLatency);
            // The output replaces the input and is fed in again on the next turn, as on the bypass
            // side, where one set of streams serves as both input and output.
            std::copy_n(line.begin(), kFrames, block.begin());
            benchmark::ClobberMemory();
        }
    };
    CompareInterleaved(state, {bypassed}, {delayed});
}
BENCHMARK(BypassedBlockOverDelayLine)->Iterations(kComparisonRepetitions);

} // namespace
