/*
 * Reads and writes the fields of a short MIDI message directly in its bytes. The type and the
 * channel share the status byte, so their setters go through a masked write that keeps the other
 * half. Data bytes go through a pair of helpers that check the length and keep seven bits, and
 * pitch bend is built from two of them.
 */
#include "audio/midi/EventFields.h"

#include <algorithm>

namespace Quarx::Audio::MIDI {
namespace {

// Indexed by EEventType, so the order must follow the enum.
constexpr std::array<uint8_t, kOtherEvent> kStatusOfType = {0x80, 0x90, 0xB0, 0xC0, 0xE0, 0xA0, 0xD0};
constexpr int kTypeMask = 0xF0;
constexpr int kChannelMask = 0x0F;
constexpr int kDataMask = 0x7F;
constexpr int kDataRange = 128;
constexpr int kPitchBendCentre = 8192;
constexpr int kMissing = -1;

bool HasByte(const IConstMIDIEvent& event, int index) {
    return event.GetData() && index < event.GetLength();
}

int GetDataByte(const IConstMIDIEvent& event, int index) {
    return HasByte(event, index) ? event.GetData()[index] & kDataMask : kMissing;
}

// The mask wraps a value instead of clamping it: 128 is stored as 0, and -1 as 127.
void SetDataByte(IMIDIEvent& event, int index, int64_t value) {
    if (HasByte(event, index))
        event.GetData()[index] = static_cast<uint8_t>(value & kDataMask);
}

void SetStatusBits(IMIDIEvent& event, int mask, int bits) {
    if (uint8_t* data = event.GetData())
        data[0] = static_cast<uint8_t>((data[0] & ~mask) | (bits & mask));
}

} // namespace

EEventType GetEventType(const IConstMIDIEvent& event) {
    const uint8_t* data = event.GetData();
    if (!data)
        return kOtherEvent;
    // 0x93 masks to 0x90, index 1, which is kNoteOn. A status that is not found gives the table's
    // size, and that equals kOtherEvent.
    return static_cast<EEventType>(std::ranges::find(kStatusOfType, data[0] & kTypeMask) - kStatusOfType.begin());
}

void SetEventType(IMIDIEvent& event, int type) {
    if (type >= 0 && type < kOtherEvent)
        SetStatusBits(event, kTypeMask, kStatusOfType[type]);
}

int GetEventChannel(const IConstMIDIEvent& event) {
    const uint8_t* data = event.GetData();
    return data ? (data[0] & kChannelMask) + 1 : 0;
}

void SetEventChannel(IMIDIEvent& event, int channel) {
    if (channel > 0)
        SetStatusBits(event, kChannelMask, channel - 1);
}

int GetEventData1(const IConstMIDIEvent& event) {
    return GetDataByte(event, 1);
}

void SetEventData1(IMIDIEvent& event, int value) {
    SetDataByte(event, 1, value);
}

int GetEventData2(const IConstMIDIEvent& event) {
    return GetDataByte(event, 2);
}

void SetEventData2(IMIDIEvent& event, int value) {
    SetDataByte(event, 2, value);
}

int GetPitchBend(const IConstMIDIEvent& event) {
    return HasByte(event, 2) ? GetDataByte(event, 2) * kDataRange + GetDataByte(event, 1) - kPitchBendCentre : 0;
}

void SetPitchBend(IMIDIEvent& event, int value) {
    if (!HasByte(event, 2))
        return;
    // The low seven bits come first: a bend of 0 gives 8192, stored as 0 and 64. The wider type
    // keeps the sum from overflowing.
    const int64_t raw = int64_t{value} + kPitchBendCentre;
    SetDataByte(event, 1, raw);
    SetDataByte(event, 2, raw / kDataRange);
}

} // namespace Quarx::Audio::MIDI
