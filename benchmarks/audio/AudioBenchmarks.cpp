#include "audio/filter/FilterBypassManager.h"
#include "audio/midi/EventSort.h"
#include "tests/audio/GainDelayFilter.h"
#include "tests/audio/Signals.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace Quarx::Audio;
using namespace Quarx::Testing;

namespace {

void SortShuffledEvents(benchmark::State& state) {
    std::mt19937 random;
    std::vector<MIDI::CMIDIEvent> shuffled(state.range(0));
    for (MIDI::CMIDIEvent& event : shuffled)
        event.SetTime(random() % 512);
    std::vector<MIDI::CMIDIEvent> events;
    for (auto _ : state) {
        events = shuffled;
        MIDI::SortEventsByTime(events.data(), static_cast<int>(events.size()));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(SortShuffledEvents)->Arg(16)->Arg(256)->Arg(2048);

void BypassedBlockWithLatency(benchmark::State& state) {
    constexpr int kFrames = 512;
    constexpr double kSampleRate = 48000;
    CGainDelayFilter filter(1000);
    DSP::CFilterBypassManager bypass;
    bypass.SetBypass(true);
    bypass.Init(&filter, kSampleRate, kFrames);
    SBuffers buffers({Samples(kFrames, 1)});
    for (auto _ : state)
        bypass.Process({&buffers.streams, &buffers.streams, kFrames});
}
BENCHMARK(BypassedBlockWithLatency);

} // namespace
