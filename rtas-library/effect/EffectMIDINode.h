#pragma once

#include "rtas-library/effect/MIDINodeTable.h"

/// A named MIDI endpoint of a process. The host shows the name with a space and the instance number after it.
/// Every refusal is `kErrorMIDIRefused`. The table must outlive the node, which detaches itself when it is destroyed.
/// [main] Reading and sending packets are [audio].
class CEffectMIDIAbstractNode {
public:
    /// The slot of a node that has none.
    static constexpr int32_t kNoSlot = 256;

    virtual ~CEffectMIDIAbstractNode() = default;
    CEffectMIDIAbstractNode(const CEffectMIDIAbstractNode&) = delete;
    CEffectMIDIAbstractNode& operator=(const CEffectMIDIAbstractNode&) = delete;

    const std::string& GetName() const { return m_name; }
    int32_t GetSlot() const { return m_slot; }
    uint32_t GetOpenValue() const { return m_openValue; }
    bool IsOpen() const { return m_open && IsInTable(); }

    /// Takes a place in the table.
    virtual Result Attach() = 0;

    /// Leaves the table and the host; the node can be opened again.
    virtual Result Detach() = 0;
    virtual Result Register(uint32_t openValue, const char* name) = 0;
    virtual Result SetName(const std::string& name) = 0;

protected:
    CEffectMIDIAbstractNode(SMIDINodeTable* table, std::string name) : m_table(*table), m_name(std::move(name)) {}

    /// False also after the table was cleared.
    bool IsInTable() const { return m_entry && *m_entry == this; }
    bool HasVersion(int32_t version) const { return m_table.version >= version; }

    /// Attaches and registers; a failure leaves the node out of the table.
    Result OpenAs(int32_t minimumVersion, uint32_t openValue, const char* name);
    Result TakeEntry(CEffectMIDIAbstractNode*& entry);
    Result TakeSlot(SMIDINodeTable::Slots& slots);

    /// Unregisters a node that is open in a slot. Answers the host's result.
    Result Leave(int16_t (IHostMIDI::*unregister)(int32_t));
    Result Rename(const std::string& name, int32_t minimumVersion, void (IHostMIDI::*rename)(int32_t, const char*));

    SMIDINodeTable& m_table;

private:
    void LeaveTable();

    std::string m_name;
    int32_t m_slot = kNoSlot;
    uint32_t m_openValue = 0;
    bool m_open = false;
    CEffectMIDIAbstractNode** m_entry = nullptr;
};

/// An input.
class CEffectMIDINode : public CEffectMIDIAbstractNode {
public:
    enum EKind : int32_t { kSlotNode = 0, kAllChannelsNode = 1 };

    /// The open value of a slot node is its mask of channels.
    Result Open(uint32_t openValue, uint8_t enable);
    virtual Result SetEnabled(uint8_t enable) = 0;

protected:
    CEffectMIDINode(SMIDINodeTable* table, EKind kind, std::string name)
        : CEffectMIDIAbstractNode(table, std::move(name)), m_kind(kind) {}

    Result AttachTo(SMIDINodeTable::Slots& slots, CEffectMIDIAbstractNode*& allChannels);
    Result Enable(uint8_t enable, void (IHostMIDI::*operation)(int32_t, uint8_t));

    /// Whether the host can be asked to register the node.
    bool CanRegister() const { return HasVersion(kMIDIVersionOfInputs) && IsInTable(); }

    const EKind m_kind;

private:
    uint8_t m_enabled = 1;
};

/// An input whose packets wait in a buffer of the host for the block to read them.
class CEffectMIDIBufferedNode : public CEffectMIDINode {
public:
    ~CEffectMIDIBufferedNode() override { CEffectMIDIBufferedNode::Detach(); }

    Result Attach() override { return AttachTo(m_table.bufferedInputs, m_table.bufferedAllChannels); }
    Result Detach() override { return Leave(&IHostMIDI::UnregisterBufferedInput); }
    Result SetName(const std::string& name) override;
    Result SetEnabled(uint8_t enable) override { return Enable(enable, &IHostMIDI::EnableBufferedInput); }

    /// [audio] Has the host fill the buffers of all the process's nodes. Like the two below, which every block
    /// asks, they are defined here, so that a block without MIDI costs a few instructions.
    Result CollectEvents(int32_t blockStart, int32_t frames) {
        return HasVersion(kMIDIVersionOfInputs) ? m_table.host->CollectEvents(blockStart, frames) : kErrorMIDIRefused;
    }
    uint32_t GetPendingCount() const { return GetHostBuffer().count; }
    const SMIDIPacket* GetPendingEvents() const { return GetHostBuffer().packets; }
    /// `CollectEvents`, then `GetPendingCount` of a node that the caller knows is open; 0 when the host failed.
    uint32_t CollectPending(int32_t blockStart, int32_t frames) {
        return CollectEvents(blockStart, frames) == kNoError ? GetOpenHostBuffer().count : 0;
    }

protected:
    CEffectMIDIBufferedNode(SMIDINodeTable* table, EKind kind, std::string name, SMIDIPacket* clientBuffer)
        : CEffectMIDINode(table, kind, std::move(name)), m_clientBuffer(clientBuffer) {}

    SMIDIPacket* const m_clientBuffer;

private:
    SMIDIBuffer GetHostBuffer() const { return IsOpen() ? GetOpenHostBuffer() : SMIDIBuffer{}; }
    const SMIDIBuffer& GetOpenHostBuffer() const {
        return m_table.host->inputBuffers[m_kind == kSlotNode ? GetSlot() + 1 : IHostMIDI::kAllChannelsEntry];
    }
};

class CEffectMIDIRTASBufferedNode : public CEffectMIDIBufferedNode {
public:
    CEffectMIDIRTASBufferedNode(SMIDINodeTable* table, EKind kind, std::string name, SMIDIPacket* clientBuffer)
        : CEffectMIDIBufferedNode(table, kind, std::move(name), clientBuffer) {}

    Result Register(uint32_t openValue, const char* name) override;
};

/// The host writes up to the buffer size of packets into the client's buffer, which must have room for them.
class CEffectMIDIOtherBufferedNode : public CEffectMIDIBufferedNode {
public:
    CEffectMIDIOtherBufferedNode(SMIDINodeTable* table, int32_t bufferSize, EKind kind, std::string name,
                                 SMIDIPacket* clientBuffer)
        : CEffectMIDIBufferedNode(table, kind, std::move(name), clientBuffer), m_bufferSize(bufferSize) {}

    Result Register(uint32_t openValue, const char* name) override;

    /// [audio]
    int32_t GetBufferSize() const { return m_bufferSize; }
    Result SetBufferSize(int32_t size);

private:
    int32_t m_bufferSize;
};

/// An input whose packets the host hands to a function.
class CEffectMIDIDirectDeliveryNode : public CEffectMIDINode {
public:
    using DeliveryProc = void (*)(uint8_t mode, const SMIDIPacket* packet, void* userData);

    CEffectMIDIDirectDeliveryNode(SMIDINodeTable* table, int32_t hostReference, DeliveryProc deliver, void* userData,
                                  EKind kind, std::string name);
    ~CEffectMIDIDirectDeliveryNode() override { CEffectMIDIDirectDeliveryNode::Detach(); }

    int32_t GetHostReference() const { return m_hostReference; }

    Result Attach() override { return AttachTo(m_table.directInputs, m_table.directAllChannels); }
    Result Detach() override { return Leave(&IHostMIDI::UnregisterDirectInput); }
    Result Register(uint32_t openValue, const char* name) override;
    Result SetName(const std::string& name) override;
    Result SetEnabled(uint8_t enable) override { return Enable(enable, &IHostMIDI::EnableDirectInput); }

    /// What the host calls, with the table as its client. `kDeliverToAll` reaches every node.
    static void DirectDeliveryCallback(uint8_t mode, const SMIDIPacket* packet, void* table, int32_t slot);
    static void DeliverToNode(uint8_t mode, const SMIDIPacket* packet, const SMIDINodeTable& table, int32_t slot);

private:
    DeliveryProc m_deliver;
    void* m_userData;
    int32_t m_hostReference;
};

class CEffectMIDIOutputNode : public CEffectMIDIAbstractNode {
public:
    /// The open value is the mask of channels.
    Result Open(uint32_t openValue);

protected:
    using CEffectMIDIAbstractNode::CEffectMIDIAbstractNode;
};

/// An output whose packets gather in a buffer of the host until the block ends. That buffer is the audio thread's.
class CEffectMIDIBufferedOutputNode : public CEffectMIDIOutputNode {
public:
    ~CEffectMIDIBufferedOutputNode() override { CEffectMIDIBufferedOutputNode::Detach(); }

    Result Attach() override { return TakeSlot(m_table.outputs); }
    Result Detach() override;
    Result SetName(const std::string& name) override;

    /// Answers the new count of packets; refused when the buffer is full.
    Result Send(const SMIDIPacket& packet);
    Result ReplacePacket(const SMIDIPacket& packet, uint32_t index);
    uint32_t GetPacketCount() const;
    Result SetPacketCount(uint32_t count);
    SMIDIPacket* GetPackets() const;

protected:
    CEffectMIDIBufferedOutputNode(SMIDINodeTable* table, std::string name, int32_t capacity)
        : CEffectMIDIOutputNode(table, std::move(name)), m_capacity(std::max(capacity, 0)) {}

    const uint32_t m_capacity;

private:
    /// Null unless the node is open.
    SMIDIBuffer* GetHostBuffer() const;
};

class CEffectMIDIRTASBufferedOutputNode : public CEffectMIDIBufferedOutputNode {
public:
    CEffectMIDIRTASBufferedOutputNode(SMIDINodeTable* table, std::string name, int32_t capacity)
        : CEffectMIDIBufferedOutputNode(table, std::move(name), capacity) {}

    Result Register(uint32_t openValue, const char* name) override;
};
