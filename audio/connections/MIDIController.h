#pragma once

#include "audio/connections/MIDICCSettingLists.h"
#include "audio/control/MIDICCMessage.h"

namespace Quarx::Audio::Plugin {

/// [any] The live ties between a plug-in's parameters and MIDI controllers. The lists never change in length.
class IMIDIController {
public:
    virtual ~IMIDIController() = default;

    virtual const IConstMIDICCSettings& GetInputCCSettings() const = 0;
    virtual IMIDICCSettings& GetInputCCSettings() = 0;
    virtual const IConstMIDICCSettings& GetOutputCCSettings() const = 0;
    virtual IMIDICCSettings& GetOutputCCSettings() = 0;

    /// Its events fire on the audio thread.
    virtual const IConstMIDICCMessage& GetLastCCMessage() const = 0;
};

} // namespace Quarx::Audio::Plugin
