/*
 * Ties MIDI nodes to a table that they share and to the host's MIDI functions. Opening a node
 * checks the host's version, takes an entry of the table and then registers with the host; a
 * failed registration gives the entry back. A node counts as being in the table only while its
 * entry points to it, so clearing the entry also closes the node. Buffered inputs are read from
 * host buffers, directly delivered ones are found through the table by a static callback, and
 * outputs write into the host buffer that belongs to their slot.
 */
#include "rtas-library/effect/EffectMIDINode.h"

namespace {

constexpr uint32_t kAllChannelsEnabledBit = 1 << 2;

} // namespace

Result CEffectMIDIAbstractNode::OpenAs(int32_t minimumVersion, uint32_t openValue, const char* name) {
    if (!HasVersion(minimumVersion) || IsOpen())
        return kErrorMIDIRefused;
    // Attaching comes before registering, because registration hands the host the slot that
    // attaching chose.
    if (const Result result = Attach())
        return result;
    if (const Result result = Register(openValue, name)) {
        LeaveTable();
        return result;
    }
    // Set only once the host has accepted the node, so a failed opening never looks open.
    m_openValue = openValue;
    m_open = true;
    return kNoError;
}

Result CEffectMIDIAbstractNode::TakeEntry(CEffectMIDIAbstractNode*& entry) {
    if (entry && entry != this)
        return kErrorMIDIRefused;
    // A node holds one entry at most, so it gives up the old one before it takes a new one. If the
    // entry is already its own, the slot and the open state stay as they are.
    if (!entry)
        LeaveTable();
    entry = this;
    m_entry = &entry;
    return kNoError;
}

Result CEffectMIDIAbstractNode::TakeSlot(SMIDINodeTable::Slots& slots) {
    // A node that is in the table looks for itself and keeps its slot; another takes the first
    // free one. With slots A, null, B, a new node gets slot 1, while A attaching again stays in 0.
    // A full table refuses.
    const auto entry = std::ranges::find(slots, IsInTable() ? this : nullptr);
    if (entry == slots.end())
        return kErrorMIDIRefused;
    TakeEntry(*entry);
    // Must follow `TakeEntry`, which may go through `LeaveTable` and so reset the slot.
    m_slot = static_cast<int32_t>(entry - slots.begin());
    return kNoError;
}

void CEffectMIDIAbstractNode::LeaveTable() {
    // The entry is cleared only while it still points here; after the table was cleared it may
    // belong to another node.
    if (IsInTable())
        *m_entry = nullptr;
    m_entry = nullptr;
    m_slot = kNoSlot;
    m_open = false;
}

Result CEffectMIDIAbstractNode::Leave(int16_t (IHostMIDI::*unregister)(int32_t)) {
    if (!m_entry)
        return kErrorMIDIRefused;
    // Must come before `LeaveTable`, which forgets the slot. An all-channels node has no slot, so
    // it leaves without a call to the host. The node leaves the table even if the host reports a
    // failure.
    const Result result = IsOpen() && m_slot != kNoSlot ? (m_table.host->*unregister)(m_slot) : kNoError;
    LeaveTable();
    return result;
}

Result CEffectMIDIAbstractNode::Rename(const std::string& name, int32_t minimumVersion,
                                       void (IHostMIDI::*rename)(int32_t, const char*)) {
    if (!HasVersion(minimumVersion) || !IsOpen() || m_slot == kNoSlot)
        return kErrorMIDIRefused;
    // Kept without the instance number, which is added only for the host: "Keys" in instance 3 is
    // shown as "Keys 3". A refused call leaves the old name.
    m_name = name;
    (m_table.host->*rename)(m_slot, (m_name + ' ' + std::to_string(m_table.instance)).c_str());
    return kNoError;
}

Result CEffectMIDINode::Open(uint32_t openValue, uint8_t enable) {
    if (m_kind == kAllChannelsNode)
        return OpenAs(kMIDIVersionOfInputs, enable == 1 ? openValue | kAllChannelsEnabledBit : 0, "");
    if (const Result result = OpenAs(kMIDIVersionOfInputs, openValue, GetName().c_str()))
        return result;
    // A newly registered node counts as enabled. Without this, a node that was disabled, closed
    // and opened again would keep the old 0, and `Enable` would skip the call to the host.
    m_enabled = 1;
    // Registration passed the bare name; this sends it with the instance number. A refusal is
    // ignored, so it does not stop the opening.
    SetName(GetName());
    return SetEnabled(enable);
}

Result CEffectMIDINode::AttachTo(SMIDINodeTable::Slots& slots, CEffectMIDIAbstractNode*& allChannels) {
    if (m_kind == kSlotNode)
        return TakeSlot(slots);
    return m_kind == kAllChannelsNode ? TakeEntry(allChannels) : kErrorMIDIRefused;
}

Result CEffectMIDINode::Enable(uint8_t enable, void (IHostMIDI::*operation)(int32_t, uint8_t)) {
    // Asking for the present state succeeds without a call to the host, even on a closed node.
    if (enable == m_enabled)
        return kNoError;
    if (!HasVersion(kMIDIVersionOfEnabling) || !IsOpen() || m_kind != kSlotNode)
        return kErrorMIDIRefused;
    (m_table.host->*operation)(GetSlot(), enable);
    return Answer(&m_enabled, enable);
}

Result CEffectMIDIBufferedNode::SetName(const std::string& name) {
    return Rename(name, kMIDIVersionOfNames, &IHostMIDI::SetBufferedInputName);
}

Result CEffectMIDIRTASBufferedNode::Register(uint32_t openValue, const char* name) {
    // `Register` can be called directly, so it checks for itself: a slot node outside the table
    // would pass `kNoSlot` to the host.
    if (!CanRegister())
        return kErrorMIDIRefused;
    return m_kind == kSlotNode ? m_table.host->RegisterRTASInput(GetSlot(), name, openValue, m_clientBuffer)
                               : m_table.host->RegisterRTASAllChannels(openValue);
}

Result CEffectMIDIOtherBufferedNode::Register(uint32_t openValue, const char* name) {
    if (!CanRegister())
        return kErrorMIDIRefused;
    if (m_kind == kSlotNode)
        return m_table.host->RegisterBufferedInput(GetSlot(), name, openValue, m_bufferSize, m_clientBuffer);
    return m_table.host->RegisterBufferedAllChannels(openValue, m_bufferSize, m_clientBuffer);
}

Result CEffectMIDIOtherBufferedNode::SetBufferSize(int32_t size) {
    // Being in the table is enough; the node need not be open. A node without a slot, such as an
    // all-channels one, is refused.
    if (!HasVersion(kMIDIVersionOfBufferSizes) || !IsInTable() || GetSlot() == kNoSlot)
        return kErrorMIDIRefused;
    m_bufferSize = size;
    m_table.host->SetBufferSize(GetSlot(), size);
    return kNoError;
}

CEffectMIDIDirectDeliveryNode::CEffectMIDIDirectDeliveryNode(SMIDINodeTable* table, int32_t hostReference,
                                                             DeliveryProc deliver, void* userData, EKind kind,
                                                             std::string name)
    : CEffectMIDINode(table, kind, std::move(name)), m_deliver(deliver), m_userData(userData),
      m_hostReference(hostReference) {
}

Result CEffectMIDIDirectDeliveryNode::Register(uint32_t openValue, const char* name) {
    if (!CanRegister())
        return kErrorMIDIRefused;
    // The host gets only the static callback. The node's own function and user data stay here and
    // are found again by slot.
    if (m_kind == kSlotNode)
        return m_table.host->RegisterDirectInput(GetSlot(), name, openValue, m_hostReference, &DirectDeliveryCallback);
    return m_table.host->RegisterDirectAllChannels(openValue, m_hostReference, &DirectDeliveryCallback);
}

Result CEffectMIDIDirectDeliveryNode::SetName(const std::string& name) {
    return Rename(name, kMIDIVersionOfDirectNames, &IHostMIDI::SetDirectInputName);
}

void CEffectMIDIDirectDeliveryNode::DirectDeliveryCallback(uint8_t mode, const SMIDIPacket* packet, void* table,
                                                           int32_t slot) {
    const auto& nodes = *static_cast<const SMIDINodeTable*>(table);
    // Modes other than these two deliver nothing.
    if (mode == kDeliverToSlot) {
        DeliverToNode(mode, packet, nodes, slot);
    } else if (mode == kDeliverToAll) {
        for (int32_t each = 0; each < kMIDISlotCount; ++each)
            DeliverToNode(mode, packet, nodes, each);
        DeliverToNode(mode, packet, nodes, kAllChannelsSlot);
    }
}

void CEffectMIDIDirectDeliveryNode::DeliverToNode(uint8_t mode, const SMIDIPacket* packet, const SMIDINodeTable& table,
                                                  int32_t slot) {
    // A slot out of range leaves the entry null, and nothing is delivered.
    const CEffectMIDIAbstractNode* entry = slot == kAllChannelsSlot ? table.directAllChannels : nullptr;
    if (slot >= 0 && slot < kMIDISlotCount)
        entry = table.directInputs[slot];
    // The cast holds because only direct delivery nodes attach themselves to these two places of
    // the table.
    const auto* node = static_cast<const CEffectMIDIDirectDeliveryNode*>(entry);
    if (node && node->m_deliver)
        node->m_deliver(mode, packet, node->m_userData);
}

Result CEffectMIDIOutputNode::Open(uint32_t openValue) {
    const Result result = OpenAs(kMIDIVersionOfOutputs, openValue, GetName().c_str());
    // The name is sent again for its instance number, and the result of that does not change the
    // result of opening.
    if (result == kNoError)
        SetName(GetName());
    return result;
}

Result CEffectMIDIBufferedOutputNode::Detach() {
    // Read before `Leave`, which resets the slot. The answer tells whether there was a slot to
    // leave, not what the host said.
    const bool hadSlot = GetSlot() != kNoSlot;
    Leave(&IHostMIDI::UnregisterOutput);
    return hadSlot ? kNoError : kErrorMIDIRefused;
}

Result CEffectMIDIBufferedOutputNode::SetName(const std::string& name) {
    return Rename(name, kMIDIVersionOfOutputs, &IHostMIDI::SetOutputName);
}

SMIDIBuffer* CEffectMIDIBufferedOutputNode::GetHostBuffer() const {
    // Buffers are offset by one from the slots: slot 0 writes to entry 1.
    return IsOpen() ? &m_table.host->outputBuffers[GetSlot() + 1] : nullptr;
}

Result CEffectMIDIBufferedOutputNode::Send(const SMIDIPacket& packet) {
    SMIDIBuffer* buffer = GetHostBuffer();
    if (!buffer || buffer->count >= m_capacity)
        return kErrorMIDIRefused;
    buffer->packets[buffer->count] = packet;
    // Success is the new count, at least 1, and not `kNoError`. With a capacity of 4 and 3 packets
    // waiting, the packet goes to index 3 and the answer is 4; the next one is refused.
    return static_cast<Result>(++buffer->count);
}

Result CEffectMIDIBufferedOutputNode::ReplacePacket(const SMIDIPacket& packet, uint32_t index) {
    // A closed node has a count of 0, so every index is refused before the null packets could be
    // touched.
    return index < GetPacketCount() ? Answer(GetPackets() + index, packet) : kErrorMIDIRefused;
}

uint32_t CEffectMIDIBufferedOutputNode::GetPacketCount() const {
    const SMIDIBuffer* buffer = GetHostBuffer();
    return buffer ? buffer->count : 0;
}

Result CEffectMIDIBufferedOutputNode::SetPacketCount(uint32_t count) {
    SMIDIBuffer* buffer = GetHostBuffer();
    // A count of 0 drops what is waiting. A larger count exposes whatever the buffer already holds
    // there, so write the packets first.
    return buffer && count <= m_capacity ? Answer(&buffer->count, count) : kErrorMIDIRefused;
}

SMIDIPacket* CEffectMIDIBufferedOutputNode::GetPackets() const {
    const SMIDIBuffer* buffer = GetHostBuffer();
    return buffer ? buffer->packets : nullptr;
}

Result CEffectMIDIRTASBufferedOutputNode::Register(uint32_t openValue, const char* name) {
    if (!HasVersion(kMIDIVersionOfOutputs) || !IsInTable())
        return kErrorMIDIRefused;
    // The channel mask is cut to its low 16 bits: 0x1FFFF arrives as 0xFFFF.
    return m_table.host->RegisterOutput(GetSlot(), name, static_cast<uint16_t>(openValue),
                                        static_cast<int32_t>(m_capacity));
}
