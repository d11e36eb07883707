/*
 * Joins bank selects and program changes into one integer, which an atomic hands from the thread
 * that receives events to the one that takes requests. The two bank halves stay with the receiving
 * side, so no lock is needed.
 */
#include "plugin/midi/ProgramChangeReceiver.h"

#include "audio/connections/AudioPluginDefaultSettings.h"
#include "audio/midi/EventFields.h"

namespace Quarx::Audio::Plugin {
namespace {

constexpr int kValuesPerByte = 128;
constexpr int kCoarseBankController = 0;
constexpr int kFineBankController = 32;

} // namespace

bool CProgramChangeReceiver::Receive(const MIDI::IConstMIDIEvent& event, int channel) {
    if (channel != IAudioPluginDefaultSettings::kProgramChangeOnAllChannels && channel != MIDI::GetEventChannel(event))
        return false;

    const MIDI::EEventType type = MIDI::GetEventType(event);
    const int number = MIDI::GetEventData1(event);
    const int value = MIDI::GetEventData2(event);
    if (type == MIDI::kProgramChange && number >= 0) {
        // Coarse 1, fine 2 and program 5 give (1 * 128 + 2) * 128 + 5 = 16645. A single store
        // keeps bank and program together.
        m_request = (m_coarseBank * kValuesPerByte + m_fineBank) * kValuesPerByte + number;
        return true;
    }
    if (type == MIDI::kControlChange && value >= 0) {
        if (number == kCoarseBankController)
            m_coarseBank = value;
        else if (number == kFineBankController)
            m_fineBank = value;
    }
    return false;
}

std::optional<CProgramChangeReceiver::SRequest> CProgramChangeReceiver::TakeRequest() {
    // Reading and emptying are one step, so no request is taken twice.
    const int request = m_request.exchange(kNoRequest);
    if (request == kNoRequest)
        return std::nullopt;
    return SRequest{.bank = request / kValuesPerByte, .program = request % kValuesPerByte};
}

} // namespace Quarx::Audio::Plugin
