#pragma once

#include "audio/midi/MIDIEvent.h"

// The fields of channel messages. A setter leaves an event alone that has no data or is too short for the field,
// and never changes its length.
namespace Quarx::Audio::MIDI {

enum EEventType : int {
    kNoteOff,
    kNoteOn,
    kControlChange,
    kProgramChange,
    kPitchBend,
    kPolyAftertouch,
    kChannelPressure,
    kOtherEvent ///< No channel message; it cannot be set.
};

EEventType GetEventType(const IConstMIDIEvent& event);
void SetEventType(IMIDIEvent& event, int type);

/// From 1 to 16; 0 without data. Setting a channel below 1 does nothing, one above 16 wraps around.
int GetEventChannel(const IConstMIDIEvent& event);
void SetEventChannel(IMIDIEvent& event, int channel);

/// Seven bits each; -1 when the event lacks the byte.
int GetEventData1(const IConstMIDIEvent& event);
void SetEventData1(IMIDIEvent& event, int value);
int GetEventData2(const IConstMIDIEvent& event);
void SetEventData2(IMIDIEvent& event, int value);

/// The data bytes under the names that the message types give them.
inline constexpr auto& GetNoteNumber = GetEventData1;
inline constexpr auto& SetNoteNumber = SetEventData1;
inline constexpr auto& GetNoteVelocity = GetEventData2;
inline constexpr auto& SetNoteVelocity = SetEventData2;
inline constexpr auto& GetProgramNumber = GetEventData1;
inline constexpr auto& SetProgramNumber = SetEventData1;
inline constexpr auto& GetChannelPressure = GetEventData1;
inline constexpr auto& SetChannelPressure = SetEventData1;

/// From -8192 to 8191; 0 when the event lacks the bytes.
int GetPitchBend(const IConstMIDIEvent& event);
void SetPitchBend(IMIDIEvent& event, int value);

} // namespace Quarx::Audio::MIDI
