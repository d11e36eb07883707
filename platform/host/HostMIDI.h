#pragma once

#include "platform/host/HostRecords.h"

namespace Quarx::Platform::Host {

// The versions of the host's MIDI interface that brought each thing.
constexpr int32_t kMIDIVersionOfInputs = 1;
constexpr int32_t kMIDIVersionOfNames = 2;
constexpr int32_t kMIDIVersionOfBufferSizes = 2;
constexpr int32_t kMIDIVersionOfTempo = 2;
constexpr int32_t kMIDIVersionOfEnabling = 3;
constexpr int32_t kMIDIVersionOfTicks = 4;
constexpr int32_t kMIDIVersionOfDirectNames = 6;
constexpr int32_t kMIDIVersionOfOutputs = 7;
constexpr int32_t kMIDIVersionOfSamples = 7;
constexpr int32_t kMaxMIDIVersion = 7;

constexpr int32_t kMIDISlotCount = 16;

/// The slot under which a direct delivery reaches the node of all channels.
constexpr int32_t kAllChannelsSlot = 255;

/// The modes of a direct delivery.
constexpr uint8_t kDeliverToSlot = 0;
constexpr uint8_t kDeliverToAll = 1;

constexpr int64_t kTicksPerQuarterNote = 960'000;

struct SMIDIPacket {
    uint32_t time = 0; ///< Samples from the start of the block.
    uint32_t length = 0;
    std::array<uint8_t, 4> data = {};
    uint32_t reserved = 0;

    bool operator==(const SMIDIPacket&) const = default;
};

static_assert(sizeof(SMIDIPacket) == 16);

struct SMIDIBuffer {
    uint32_t count = 0;
    SMIDIPacket* packets = nullptr;
};

using DirectDeliveryProc = void (*)(uint8_t mode, const SMIDIPacket* packet, void* client, int32_t slot);

/// The host's MIDI nodes of one process, and its transport. The operations stand in the order of their numbers, and
/// a caller uses only those of the version that it obtained. The open value of a slot node is its mask of channels.
class IHostMIDI {
public:
    /// The entry of the input buffers that belongs to the node of all channels; a slot's entry is its number + 1.
    static constexpr int kAllChannelsEntry = kMIDISlotCount + 1;

    // Version 1, operations 0 to 8.
    virtual int16_t RegisterRTASInput(int32_t slot, const char* name, uint32_t openValue, SMIDIPacket* client) = 0;
    virtual int16_t RegisterBufferedInput(int32_t slot, const char* name, uint32_t openValue, int32_t size,
                                          SMIDIPacket* client) = 0;
    virtual int16_t RegisterDirectInput(int32_t slot, const char* name, uint32_t openValue, int32_t reference,
                                        DirectDeliveryProc callback) = 0;
    virtual int16_t RegisterRTASAllChannels(uint32_t openValue) = 0;
    virtual int16_t RegisterBufferedAllChannels(uint32_t openValue, int32_t size, SMIDIPacket* client) = 0;
    virtual int16_t RegisterDirectAllChannels(uint32_t openValue, int32_t reference, DirectDeliveryProc callback) = 0;
    virtual int16_t UnregisterBufferedInput(int32_t slot) = 0;
    virtual int16_t UnregisterDirectInput(int32_t slot) = 0;

    /// [audio] Fills the input buffers with the block's packets.
    virtual int16_t CollectEvents(int32_t blockStart, int32_t frames) = 0;

    // Version 2, operations 9 to 13.
    virtual void SetBufferedInputName(int32_t slot, const char* name) = 0;
    virtual void GetTempo(double* beatsPerMinute) = 0;
    virtual void GetMeter(int32_t* numerator, int32_t* denominator) = 0;
    virtual void IsPlaying(uint8_t* playing) = 0;
    virtual void SetBufferSize(int32_t slot, int32_t size) = 0;

    // Version 3, operations 14 and 15.
    virtual void EnableBufferedInput(int32_t slot, uint8_t enable) = 0;
    virtual void EnableDirectInput(int32_t slot, uint8_t enable) = 0;

    // Version 4, operations 16 and 17.
    virtual void GetTickPosition(int64_t* ticks) = 0;
    virtual void GetLoop(uint8_t* looping, int64_t* startTicks, int64_t* endTicks) = 0;

    // Version 6, operation 18. No plug-in calls 19 and 20.
    virtual void SetDirectInputName(int32_t slot, const char* name) = 0;

    // Version 7, operations 21 to 27.
    virtual void GetCursorSample(int64_t* sample) = 0;
    virtual void GetPlayingSample(int64_t* sample) = 0;
    virtual void SetMetronome(int32_t enabled, int32_t accentedNote, int32_t plainNote) = 0;
    virtual int16_t RegisterOutput(int32_t slot, const char* name, uint16_t openValue, int32_t capacity) = 0;
    virtual int16_t UnregisterOutput(int32_t slot) = 0;
    virtual void SetOutputName(int32_t slot, const char* name) = 0;

    /// Bars and beats count from 1; the ticks are those since the beat.
    virtual void GetBarAndBeat(int32_t* bar, int32_t* beat, int64_t* ticks, int64_t sample) = 0;

    std::array<SMIDIBuffer, kAllChannelsEntry + 1> inputBuffers;
    std::array<SMIDIBuffer, kMIDISlotCount + 1> outputBuffers;

protected:
    ~IHostMIDI() = default;
};

} // namespace Quarx::Platform::Host
