#pragma once

#include "rtas-library/effect/EffectProcess.h"
#include "rtas-library/effect/MIDINodeTable.h"

/// An effect with MIDI nodes. The host shows them under an instance id, which a chunk keeps across sessions and the
/// group keeps distinct. The derived class owns the nodes, and unregisters before it is destroyed.
class CEffectProcessMIDI : public virtual CEffectProcess {
public:
    /// Reserves an id and connects the node table; nodes can be opened afterwards.
    virtual Result RegisterMIDINodes();

    /// Closes all nodes at once and releases the id.
    virtual Result UnregisterMIDINodes();
    virtual Result UnregisterIfRegistered() { return m_registered ? UnregisterMIDINodes() : kNoError; }
    Result ReleaseMIDINodes() override { return UnregisterIfRegistered(); }

    int32_t GetInstanceID() const { return m_instanceID; }
    SMIDINodeTable* GetMIDINodeTable() { return &m_nodeTable; }

    /// The size of the MIDI chunk leaves room for the id even while there is none to write.
    Result GetChunkSize(FourCharCode id, int32_t* size) override;
    Result GetChunk(FourCharCode id, SFicPlugInChunk* chunk) override;

    /// The MIDI chunk moves the nodes to its id, or to the next free one; a refused chunk changes nothing.
    Result SetChunk(FourCharCode id, const SFicPlugInChunk* chunk) override;

protected:
    CEffectProcessMIDI();

    virtual ChunkDataParser BuildMIDIState() const;

private:
    Result RestoreMIDIState(const SFicPlugInChunk* chunk);
    void ReserveInstanceID();
    void ReleaseInstanceID();

    bool m_registered = false;
    int32_t m_instanceID = 0;
    bool m_holdsReservation = false;
    SMIDINodeTable m_nodeTable;
};
