#pragma once

#include "audio/midi/MIDIEvent.h"

#include <atomic>
#include <optional>

namespace Quarx::Audio::Plugin {

/// Carries program changes from the audio thread to one that may load a preset. Only the latest is kept.
class CProgramChangeReceiver {
public:
    struct SRequest {
        int bank; ///< 128 times controller 0, plus controller 32.
        int program;
    };

    /// [audio] Notes program changes and bank selects on the channel that the global settings name, and answers
    /// whether the event was a program change that waits now.
    bool Receive(const MIDI::IConstMIDIEvent& event, int channel);

    /// [any]
    std::optional<SRequest> TakeRequest();

private:
    static constexpr int kNoRequest = -1;

    int m_coarseBank = 0;
    int m_fineBank = 0;
    std::atomic<int> m_request = kNoRequest;
};

} // namespace Quarx::Audio::Plugin
