/*
 * Routes MIDI between the host and one process through three tables: buffered inputs, direct
 * inputs and outputs. Posted packets wait for the next block, whose start hands them to the direct
 * nodes by callback; buffered nodes get copies only when the process collects them. Index i of a
 * table has its buffer record at i + 1. Whatever adds or removes a buffered input or an output
 * must end in `Noted`, as a block visits only the nodes in the masks.
 */
#include "host-app/MIDIRouter.h"

#include <bit>

namespace Quarx::HostApp {
namespace {

constexpr int32_t kAllChannelsIndex = kMIDISlotCount;
constexpr uint8_t kFirstSystemStatus = 0xF0;
constexpr uint8_t kChannelBits = 0x0F;
constexpr int64_t kQuartersPerWholeNote = 4;

/// Calls the function with the index of every bit that is set, from the lowest.
void ForEachIndex(uint32_t mask, auto function) {
    // Each round clears the lowest set bit: 0b0110 calls with 1, becomes 0b0100, calls with 2 and
    // ends at 0.
    for (; mask != 0; mask &= mask - 1)
        function(std::countr_zero(mask));
}

} // namespace

bool CMIDIRouter::SNode::Takes(const SMIDIPacket& packet) const {
    const uint8_t status = packet.data[0];
    // System messages carry no channel, so an enabled node takes them whatever its channels.
    // Otherwise the low four bits pick the bit to test: 0x92 tests bit 2, so channels 0x0004 take
    // it and refuse 0x93.
    return enabled && (status >= kFirstSystemStatus || (channels >> (status & kChannelBits) & 1) != 0);
}

CMIDIRouter::CMIDIRouter(CHost& host, void* client)
    : m_transport(host.GetTransport()), m_blockCapacity(std::max(host.GetSettings().midiBufferSize, 0)),
      m_client(client) {
    // `Post` refuses packets beyond this capacity, so adding one never reallocates on the
    // rendering thread.
    m_posted.reserve(m_blockCapacity);
}

std::vector<SMIDINodeInfo> CMIDIRouter::GetNodes() const {
    std::vector<SMIDINodeInfo> infos;
    for (const Nodes* nodes : {&m_buffered, &m_direct, &m_outputs}) {
        for (const std::optional<SNode>& node : *nodes) {
            if (node)
                infos.push_back({node->name, nodes == &m_outputs, node->enabled});
        }
    }
    return infos;
}

bool CMIDIRouter::Post(const SMIDIPacket& packet) {
    if (std::ssize(m_posted) >= m_blockCapacity)
        return false;
    m_posted.push_back(packet);
    return true;
}

std::span<const SMIDIPacket> CMIDIRouter::GetOutput(int32_t slot) const {
    if (!IsSlot(slot) || !m_outputs[slot])
        return {};
    return {outputBuffers[slot + 1].packets, outputBuffers[slot + 1].count};
}

void CMIDIRouter::BeginBlockWithMIDI() {
    // `CollectEvents` leaves the buffers alone when nothing is posted, so the last block's packets
    // must go here or they would be read again.
    ForEachIndex(m_filledMask, [this](int32_t index) { inputBuffers[index + 1].count = 0; });
    m_filledMask = 0;
    for (const SMIDIPacket& packet : m_posted) {
        for (int32_t index = 0; index <= kAllChannelsIndex; ++index) {
            const std::optional<SNode>& node = m_direct[index];
            if (node && node->Takes(packet))
                node->callback(kDeliverToSlot, &packet, m_client, IsSlot(index) ? index : kAllChannelsSlot);
        }
    }
}

int16_t CMIDIRouter::FillBuffers() {
    m_filledMask |= m_bufferedMask;
    ForEachIndex(m_bufferedMask, [this](int32_t index) {
        std::optional<SNode>& node = m_buffered[index];
        // Starting from zero lets a second collection in the same block fill the buffer anew
        // instead of appending the packets twice.
        ResetInputBuffer(index);
        SMIDIBuffer& buffer = inputBuffers[index + 1];
        for (const SMIDIPacket& packet : m_posted) {
            // A full buffer drops the rest: with size 2, the third packet that the node takes is
            // skipped.
            if (node->Takes(packet) && int64_t{buffer.count} < node->size)
                buffer.packets[buffer.count++] = packet;
        }
    });
    return kNoError;
}

void CMIDIRouter::ResetInputBuffer(int32_t index) {
    SNode& node = *m_buffered[index];
    inputBuffers[index + 1] = {0, node.client ? node.client : node.storage.data()};
}

int16_t CMIDIRouter::Noted(int16_t result) {
    m_bufferedMask = GetPresentMask(m_buffered);
    m_outputMask = GetPresentMask(m_outputs);
    return result;
}

uint32_t CMIDIRouter::GetPresentMask(const Nodes& nodes) {
    uint32_t mask = 0;
    // Nodes at 0 and 3 give 0b1001. One bit per index limits the table to 32 entries.
    for (size_t index = 0; index < nodes.size(); ++index)
        mask |= nodes[index] ? 1u << index : 0u;
    return mask;
}

int16_t CMIDIRouter::Add(Nodes& nodes, int32_t slot, SNode node) {
    if (!IsSlot(slot) || nodes[slot])
        return kErrorMIDIRefused;
    nodes[slot] = std::move(node);
    return kNoError;
}

int16_t CMIDIRouter::AddAllChannels(Nodes& nodes, uint32_t openValue, SNode node) {
    // Here the open value is only a switch; the channels keep their default of all 16. Unlike
    // `Add`, this replaces a node already there.
    node.enabled = openValue != 0;
    nodes[kAllChannelsIndex] = std::move(node);
    return kNoError;
}

int16_t CMIDIRouter::Remove(Nodes& nodes, int32_t slot) {
    if (!IsSlot(slot) || !nodes[slot])
        return kErrorMIDIRefused;
    nodes[slot].reset();
    return kNoError;
}

CMIDIRouter::SNode CMIDIRouter::MakeBufferedNode(int32_t size, SMIDIPacket* client) const {
    return {.size = size, .client = client, .storage = std::vector<SMIDIPacket>(client ? 0 : m_blockCapacity)};
}

int16_t CMIDIRouter::RegisterRTASInput(int32_t slot, const char* name, uint32_t openValue, SMIDIPacket*) {
    // The size of such a client's buffer is not known, so the packets stay in the host's.
    return RegisterBufferedInput(slot, name, openValue, m_blockCapacity, nullptr);
}

int16_t CMIDIRouter::RegisterBufferedInput(int32_t slot, const char* name, uint32_t openValue, int32_t size,
                                           SMIDIPacket* client) {
    SNode node = MakeBufferedNode(size, client);
    node.name = name;
    node.channels = openValue;
    const int16_t result = Add(m_buffered, slot, std::move(node));
    // Only after success: a refused slot may be out of range, or belong to a node whose buffer
    // must stay as it is.
    if (result == kNoError)
        ResetInputBuffer(slot);
    return Noted(result);
}

int16_t CMIDIRouter::RegisterDirectInput(int32_t slot, const char* name, uint32_t openValue, int32_t,
                                         DirectDeliveryProc callback) {
    // Direct nodes have no mask to update; a block with posted packets looks through their whole
    // table.
    return Add(m_direct, slot, {.name = name, .channels = openValue, .callback = callback});
}

int16_t CMIDIRouter::RegisterRTASAllChannels(uint32_t openValue) {
    return RegisterBufferedAllChannels(openValue, m_blockCapacity, nullptr);
}

int16_t CMIDIRouter::RegisterBufferedAllChannels(uint32_t openValue, int32_t size, SMIDIPacket* client) {
    const int16_t result = AddAllChannels(m_buffered, openValue, MakeBufferedNode(size, client));
    ResetInputBuffer(kAllChannelsIndex);
    return Noted(result);
}

int16_t CMIDIRouter::RegisterDirectAllChannels(uint32_t openValue, int32_t, DirectDeliveryProc callback) {
    return AddAllChannels(m_direct, openValue, {.callback = callback});
}

int16_t CMIDIRouter::RegisterOutput(int32_t slot, const char* name, uint16_t openValue, int32_t capacity) {
    const int16_t result =
        Add(m_outputs, slot, {.name = name, .channels = openValue, .storage = std::vector<SMIDIPacket>(capacity)});
    if (result == kNoError)
        outputBuffers[slot + 1] = {0, m_outputs[slot]->storage.data()};
    return Noted(result);
}

void CMIDIRouter::GetMeter(int32_t* numerator, int32_t* denominator) {
    *numerator = m_transport.meterNumerator;
    *denominator = m_transport.meterDenominator;
}

void CMIDIRouter::GetLoop(uint8_t* looping, int64_t* startTicks, int64_t* endTicks) {
    *looping = m_transport.looping;
    *startTicks = m_transport.loopStartTicks;
    *endTicks = m_transport.loopEndTicks;
}

void CMIDIRouter::GetBarAndBeat(int32_t* bar, int32_t* beat, int64_t* ticks, int64_t sample) {
    // In 6/8 a beat is half a quarter note. The product comes first, as 4 / 8 alone would be 0.
    const int64_t ticksPerBeat = kQuartersPerWholeNote * kTicksPerQuarterNote / m_transport.meterDenominator;
    const int64_t position = m_transport.SampleToTicks(sample);
    // Bars and beats count from 1, ticks from 0: in 6/8, a position 7 beats in gives bar 7 / 6 + 1
    // = 2, beat 7 % 6 + 1 = 2 and 0 ticks.
    const int64_t beats = position / ticksPerBeat;
    *bar = static_cast<int32_t>(beats / m_transport.meterNumerator + 1);
    *beat = static_cast<int32_t>(beats % m_transport.meterNumerator + 1);
    *ticks = position % ticksPerBeat;
}

} // namespace Quarx::HostApp
