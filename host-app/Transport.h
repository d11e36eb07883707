#pragma once

#include <cstdint>

namespace Quarx::HostApp {

/// Where the session stands. It belongs to the thread that renders, which moves it on after each round of blocks.
struct STransport {
    double sampleRate = 44100;
    double tempo = 120; ///< Quarter notes a minute.
    int32_t meterNumerator = 4;
    int32_t meterDenominator = 4;
    bool playing = false;
    bool looping = false;
    int64_t loopStartTicks = 0;
    int64_t loopEndTicks = 0;
    int64_t sample = 0;

    int64_t SampleToTicks(int64_t position) const;
    int64_t TicksToSample(int64_t ticks) const;

    /// Only a playing transport moves; a looping one wraps at the loop's end.
    void Advance(int32_t frames);
};

} // namespace Quarx::HostApp
