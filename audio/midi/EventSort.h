#pragma once

#include "audio/midi/MIDIEvent.h"

namespace Quarx::Audio::MIDI {

/// Also true when either time is not a number.
bool IsEventEarlier(const IConstMIDIEvent& a, const IConstMIDIEvent& b);

/// [any] Sorts in place and keeps the order of events that share a time. It uses no heap and a
/// bounded amount of stack.
void SortEventsByTime(CMIDIEvent* events, int count);

} // namespace Quarx::Audio::MIDI
