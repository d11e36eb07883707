#pragma once

#include "host-app/Host.h"

#include <bit>
#include <optional>
#include <span>

namespace Quarx::HostApp {

/// A node as the host's MIDI routing shows it.
struct SMIDINodeInfo {
    std::string name;
    bool isOutput = false;
    bool isEnabled = true;

    bool operator==(const SMIDINodeInfo&) const = default;
};

/// The MIDI nodes of one process. Packets belong to the thread that renders; nodes change only between its blocks.
class CMIDIRouter final : public IHostMIDI {
public:
    CMIDIRouter(CHost& host, void* client);

    /// Inputs before outputs.
    std::vector<SMIDINodeInfo> GetNodes() const;

    /// Queues a packet for the next block; false when that block is full.
    bool Post(const SMIDIPacket& packet);

    /// What the output of that slot sent in the last block.
    std::span<const SMIDIPacket> GetOutput(int32_t slot) const;

    /// Empties what the last block sent, and what it read. A block without MIDI clears the outputs' counts and no more,
    /// and so it is defined here.
    void BeginBlock() {
        for (uint32_t mask = m_outputMask; mask != 0; mask &= mask - 1)
            outputBuffers[std::countr_zero(mask) + 1].count = 0;
        if (m_filledMask != 0 || !m_posted.empty())
            BeginBlockWithMIDI();
    }
    void EndBlock() { m_posted.clear(); }

    /// The lines that every block reads first: the router's own fields, far behind the buffers, the buffer of the first
    /// output, and the start, through which the process calls it.
    std::array<const void*, 3> GetBlockLines() const { return {&m_bufferedMask, &outputBuffers[1], this}; }

    int16_t RegisterRTASInput(int32_t slot, const char* name, uint32_t openValue, SMIDIPacket* client) override;
    int16_t RegisterBufferedInput(int32_t slot, const char* name, uint32_t openValue, int32_t size,
                                  SMIDIPacket* client) override;
    int16_t RegisterDirectInput(int32_t slot, const char* name, uint32_t openValue, int32_t reference,
                                DirectDeliveryProc callback) override;
    int16_t RegisterRTASAllChannels(uint32_t openValue) override;
    int16_t RegisterBufferedAllChannels(uint32_t openValue, int32_t size, SMIDIPacket* client) override;
    int16_t RegisterDirectAllChannels(uint32_t openValue, int32_t reference, DirectDeliveryProc callback) override;
    int16_t RegisterOutput(int32_t slot, const char* name, uint16_t openValue, int32_t capacity) override;
    int16_t UnregisterBufferedInput(int32_t slot) override { return Noted(Remove(m_buffered, slot)); }
    int16_t UnregisterDirectInput(int32_t slot) override { return Remove(m_direct, slot); }
    int16_t UnregisterOutput(int32_t slot) override { return Noted(Remove(m_outputs, slot)); }
    /// Without packets posted the buffers stay empty, as the block began with them.
    int16_t CollectEvents(int32_t, int32_t) override { return m_posted.empty() ? kNoError : FillBuffers(); }

    void SetBufferedInputName(int32_t slot, const char* name) override { Set(m_buffered, slot, &SNode::name, name); }
    void SetDirectInputName(int32_t slot, const char* name) override { Set(m_direct, slot, &SNode::name, name); }
    void SetOutputName(int32_t slot, const char* name) override { Set(m_outputs, slot, &SNode::name, name); }
    void SetBufferSize(int32_t slot, int32_t size) override { Set(m_buffered, slot, &SNode::size, size); }
    void EnableBufferedInput(int32_t slot, uint8_t enable) override { Set(m_buffered, slot, &SNode::enabled, enable); }
    void EnableDirectInput(int32_t slot, uint8_t enable) override { Set(m_direct, slot, &SNode::enabled, enable); }

    void GetTempo(double* beatsPerMinute) override { *beatsPerMinute = m_transport.tempo; }
    void GetMeter(int32_t* numerator, int32_t* denominator) override;
    void IsPlaying(uint8_t* playing) override { *playing = m_transport.playing; }
    void GetTickPosition(int64_t* ticks) override { *ticks = m_transport.SampleToTicks(m_transport.sample); }
    void GetLoop(uint8_t* looping, int64_t* startTicks, int64_t* endTicks) override;
    void GetCursorSample(int64_t* sample) override { *sample = m_transport.sample; }
    void GetPlayingSample(int64_t* sample) override { *sample = m_transport.sample; }
    void GetBarAndBeat(int32_t* bar, int32_t* beat, int64_t* ticks, int64_t sample) override;

    /// This host has no metronome.
    void SetMetronome(int32_t, int32_t, int32_t) override {}

private:
    struct SNode {
        std::string name = {};
        uint32_t channels = 0xFFFF;
        bool enabled = true;
        int32_t size = 0;
        SMIDIPacket* client = nullptr; ///< Where the packets go; into `storage` when null.
        DirectDeliveryProc callback = nullptr;
        std::vector<SMIDIPacket> storage = {};

        bool Takes(const SMIDIPacket& packet) const;
    };

    /// The slots, then the node of all channels.
    using Nodes = std::array<std::optional<SNode>, kMIDISlotCount + 1>;

    static bool IsSlot(int32_t slot) { return slot >= 0 && slot < kMIDISlotCount; }
    static int16_t Add(Nodes& nodes, int32_t slot, SNode node);
    static int16_t Remove(Nodes& nodes, int32_t slot);
    static int16_t AddAllChannels(Nodes& nodes, uint32_t openValue, SNode node);
    SNode MakeBufferedNode(int32_t size, SMIDIPacket* client) const;
    /// An empty buffer record over the node's packets, at the record's index.
    void ResetInputBuffer(int32_t index);

    void BeginBlockWithMIDI();
    int16_t FillBuffers();

    /// Takes note of which nodes there are, and passes the result on.
    int16_t Noted(int16_t result);
    static uint32_t GetPresentMask(const Nodes& nodes);

    template <class Field, class Value>
    static void Set(Nodes& nodes, int32_t slot, Field SNode::*field, Value value) {
        if (IsSlot(slot) && nodes[slot])
            (*nodes[slot]).*field = value;
    }

    const STransport& m_transport;
    const int32_t m_blockCapacity;
    void* m_client;
    Nodes m_buffered;
    Nodes m_direct;
    Nodes m_outputs;
    /// A bit for each node present, by index: a block looks at those only.
    uint32_t m_bufferedMask = 0;
    uint32_t m_outputMask = 0;
    /// The buffered nodes whose buffers hold packets of this block or the last.
    uint32_t m_filledMask = 0;
    std::vector<SMIDIPacket> m_posted;
};

} // namespace Quarx::HostApp
