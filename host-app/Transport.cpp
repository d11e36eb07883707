/*
 * Converts between samples and musical ticks at one tempo, and moves a playing transport on.
 */
#include "host-app/Transport.h"

#include "platform/host/HostMIDI.h"

#include <cmath>

namespace Quarx::HostApp {
namespace {

// At a tempo of 120 and 44100 samples a second, one quarter note's ticks span 22050 samples.
double GetTicksPerSample(const STransport& transport) {
    constexpr double kSecondsPerMinute = 60;
    return transport.tempo * Platform::Host::kTicksPerQuarterNote / (kSecondsPerMinute * transport.sampleRate);
}

} // namespace

int64_t STransport::SampleToTicks(int64_t position) const {
    return std::llround(static_cast<double>(position) * GetTicksPerSample(*this));
}

int64_t STransport::TicksToSample(int64_t ticks) const {
    return std::llround(static_cast<double>(ticks) / GetTicksPerSample(*this));
}

void STransport::Advance(int32_t frames) {
    if (!playing)
        return;
    sample += frames;
    const int64_t start = TicksToSample(loopStartTicks);
    const int64_t end = TicksToSample(loopEndTicks);
    // The modulo keeps the overshoot: in a loop from 100 to 200, sample 250 becomes 150. An empty
    // or reversed loop is ignored, so the divisor stays above zero.
    if (looping && start < end && sample >= end)
        sample = start + (sample - start) % (end - start);
}

} // namespace Quarx::HostApp
