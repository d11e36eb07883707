#pragma once

#include "audio/midi/MIDIEvent.h"
#include "audio/streams/AudioStream.h"

namespace Quarx::Audio::DSP {

class IConstFilterPropertiesVariations;
class ITransportInfo;

/// The configuration index that stands for the process information's own configuration.
constexpr int kMainConfiguration = -1;

/// One block. The caller owns everything, and every pointer may be null.
struct ProcessContext {
    const IConstAudioStreams* inputs = nullptr;
    IAudioStreams* outputs = nullptr;
    int frames = 0;
    /// Null when no input value changed.
    const IConstFilterPropertiesVariations* variations = nullptr;
    const MIDI::IConstMIDIEvents* midiEvents = nullptr;
    MIDI::IMIDITarget* midiTarget = nullptr;
    const ITransportInfo* transport = nullptr;
};

/// What blocks will look like from now on.
struct ProcessingSetup {
    /// Brings every input of the filter to its default.
    bool reset = false;
    /// In frames; 0 or less when unknown.
    int maxBlockSize = 0;
    int variationEntries = 1;
    int ioConfigurationIndex = kMainConfiguration;
    /// The connected channels; negative for all that the configuration has.
    int inputChannels = -1;
    int outputChannels = -1;
};

} // namespace Quarx::Audio::DSP
