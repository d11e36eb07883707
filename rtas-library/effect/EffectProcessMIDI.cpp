#include "rtas-library/effect/EffectProcessMIDI.h"

#include "rtas-library/effect/EffectGroup.h"

#include <utility>

namespace {

constexpr const char* kInstanceIDName = "Instance ID";

/// Older sessions use the later names.
constexpr const char* kStoredIDNames[] = {kInstanceIDName, "Node ID", "OMS Node ID"};

ChunkDataParser MakeState(int32_t instanceID) {
    ChunkDataParser state;
    state.AppendLong(kInstanceIDName, instanceID);
    return state;
}

} // namespace

CEffectProcessMIDI::CEffectProcessMIDI() {
    AddChunk(kMIDIChunkID, "MIDI Connection Data", kMeasuredChunkSize);
}

void CEffectProcessMIDI::ReserveInstanceID() {
    if (auto* group = dynamic_cast<CEffectGroupMIDI*>(GetEffectGroup())) {
        group->ReserveInstanceID(&m_instanceID);
        m_holdsReservation = true;
    }
}

void CEffectProcessMIDI::ReleaseInstanceID() {
    // Without a reservation of this process, the id may be another's by now.
    auto* group = dynamic_cast<CEffectGroupMIDI*>(GetEffectGroup());
    if (std::exchange(m_holdsReservation, false) && group)
        group->ReleaseInstanceID(m_instanceID);
}

Result CEffectProcessMIDI::RegisterMIDINodes() {
    ReleaseInstanceID();
    ReserveInstanceID();
    const Result result = ConnectHostMIDI(&m_nodeTable, kMaxMIDIVersion, m_instanceID, *this);
    m_registered = m_registered || result == kNoError;
    return result;
}

Result CEffectProcessMIDI::UnregisterMIDINodes() {
    const Result result = GetHostLink() ? GetHostLink()->ReleaseMIDIInterface() : kErrorHostLibraryMissing;
    if (result == kNoError) {
        m_registered = false;
        ClearMIDINodeTable(&m_nodeTable);
    }
    ReleaseInstanceID();
    return result;
}

ChunkDataParser CEffectProcessMIDI::BuildMIDIState() const {
    return m_registered ? MakeState(m_instanceID) : ChunkDataParser();
}

Result CEffectProcessMIDI::GetChunkSize(FourCharCode id, int32_t* size) {
    if (id != kMIDIChunkID)
        return CEffectProcess::GetChunkSize(id, size);
    return Answer(size, std::max(BuildMIDIState().MeasureChunk(), MakeState(0).MeasureChunk()));
}

Result CEffectProcessMIDI::GetChunk(FourCharCode id, SFicPlugInChunk* chunk) {
    return id == kMIDIChunkID ? BuildMIDIState().WriteTo(chunk) : CEffectProcess::GetChunk(id, chunk);
}

Result CEffectProcessMIDI::SetChunk(FourCharCode id, const SFicPlugInChunk* chunk) {
    return id == kMIDIChunkID ? RestoreMIDIState(chunk) : CEffectProcess::SetChunk(id, chunk);
}

Result CEffectProcessMIDI::RestoreMIDIState(const SFicPlugInChunk* chunk) {
    ChunkDataParser state;
    state.ReadFrom(chunk);
    int32_t stored = 0;
    const auto isStored = [&](const char* name) { return state.LookUpLong(name, &stored); };
    if (std::ranges::none_of(kStoredIDNames, isStored) || !m_registered)
        return kErrorMIDIState;

    ReleaseInstanceID();
    m_instanceID = stored;
    ReserveInstanceID();
    m_nodeTable.instance = m_instanceID;
    RepublishMIDINodeNames(m_nodeTable);
    return kNoError;
}
