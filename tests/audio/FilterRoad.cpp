/*
 * Sets up a filter with its properties and bypass manager, and sends blocks through them. SetGain
 * leaves a pending change that the next Run turns into a glide and then commits.
 */
#include "tests/audio/FilterRoad.h"

#include "audio/streams/StreamFunctions.h"
#include "tests/support/allocation/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace Quarx::Testing {

using namespace Audio::DSP;

SRoad::SRoad(int latency, int inputs, int outputs) : filter(latency) {
    filter.layouts = CProcessInfo(inputs, outputs);
    variations.ResizeAndReset(filter, 1);
    filter.Init(kSampleRate, {.reset = true, .maxBlockSize = 8});
    bypass.Init(&filter, kSampleRate, 8);
    bypass.SetCrossfadeTime(10);
    // SendEvent is called while Run counts allocations, so the room is reserved beforehand.
    sentTimes.reserve(16);
}

SRoad::~SRoad() = default;

void SRoad::SetGain(double gain) {
    variations.GetPendingProperties().GetParamsValues().SetValue(0, gain);
    variations.GetPendingProperties().GetDirtyFlags(kParams)[0].SetDirty();
}

Samples SRoad::Run(Samples input) {
    SBuffers buffers({input});
    // Counting starts after the buffers exist, so their own allocation is left out.
    const CAllocationCounter allocations;
    ProcessContext context{&buffers.streams, &buffers.streams, int(input.size()), nullptr, &events, this};
    if (variations.GetPendingProperties().IsAnyDirty()) {
        variations.ComputeVariations(context.frames);
        context.variations = &variations;
    }
    if (AreStreamsSilent(buffers.streams, kSilenceThreshold))
        computed = bypass.ProcessSilence(context);
    else
        bypass.Process(context);
    if (context.variations)
        variations.CopyDirtyValues();
    EXPECT_EQ(allocations.Count(), 0u);
    return buffers.channels[0];
}

Samples SRoad::RunRamp(int frames) {
    Samples ramp(frames);
    std::iota(ramp.begin(), ramp.end(), static_cast<float>(time + 1));
    Samples ratios = Run(ramp);
    // With latency 4, the ninth frame is divided by 5. The lower bound of 1 avoids dividing by
    // zero before the first delayed frame arrives.
    for (float& ratio : ratios)
        ratio /= static_cast<float>(std::max(++time - filter.GetLatency(), 1));
    return ratios;
}

bool SRoad::SendEvent(const Audio::MIDI::IConstMIDIEvent& event) {
    // The filter sends an event after processed blocks even when none came in; those are not
    // recorded.
    if (events.GetCount() > 0)
        sentTimes.push_back(event.GetTime());
    return true;
}

bool SRoad::SendEvents(const Audio::MIDI::IConstMIDIEvents& all) {
    for (const auto& event : all)
        SendEvent(event);
    return true;
}

} // namespace Quarx::Testing
