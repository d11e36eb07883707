#pragma once

#include "audio/filter/FilterBypassManager.h"
#include "audio/filter/FilterPropertiesVariations.h"
#include "audio/midi/MIDIEvent.h"
#include "foundation/core/Collection.h"
#include "tests/audio/GainDelayFilter.h"
#include "tests/audio/Signals.h"

#include <vector>

namespace Quarx::Testing {

/// Drives a filter as the plug-in does, in place. Every block checks that it allocates nothing.
struct SRoad : Audio::MIDI::IMIDITarget {
    // At this rate the crossfade time is one frame, so a stage lasts as long as the latency.
    static constexpr double kSampleRate = 100;

    explicit SRoad(int latency, int inputs = 1, int outputs = 1);
    ~SRoad() override;

    void SetGain(double gain);
    Samples Run(Samples input);
    /// Runs the next frames of the ramp 1, 2, 3..., and answers the output in relation to the delayed input.
    Samples RunRamp(int frames);

    bool SendEvent(const Audio::MIDI::IConstMIDIEvent& event) override;
    bool SendEvents(const Audio::MIDI::IConstMIDIEvents& all) override;

    CGainDelayFilter filter;
    Audio::DSP::CFilterPropertiesVariations variations;
    Audio::DSP::CFilterBypassManager bypass;
    CoreUtilities::TDynamicCollection<Audio::MIDI::CMIDIEvent, Audio::MIDI::IConstMIDIEvent> events;
    std::vector<double> sentTimes;
    bool computed = false;
    int time = 0;
};

} // namespace Quarx::Testing
