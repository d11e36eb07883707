#pragma once

#include "platform/host/Engine.h"
#include "rtas-library/effect/EffectMIDINode.h"

#include <span>
#include <vector>

namespace QuarxExt::RTASPlugin {

/// An instance's MIDI input and output in the host, on all channels, and its way to the host's transport.
/// The host may refuse either node.
class CRTASMIDIPorts {
public:
    /// In packets a block.
    static constexpr int32_t kCapacity = 8192;

    /// The table is connected to the host, and outlives the ports. Main thread.
    CRTASMIDIPorts(SMIDINodeTable* table, const std::string& name);

    /// The block's packets, valid until the next call. Audio thread, like the two below.
    std::span<const SMIDIPacket> CollectInput(const SRenderInfo& info, int32_t frames);

    /// Null while the host has no such node.
    CEffectMIDIBufferedOutputNode* GetOutput() { return m_output.IsOpen() ? &m_output : nullptr; }
    const CHostMIDIHandle& GetHostHandle() const { return m_hostHandle; }

private:
    std::vector<SMIDIPacket> m_packets = std::vector<SMIDIPacket>(kCapacity);
    CEffectMIDIOtherBufferedNode m_input;
    CEffectMIDIRTASBufferedOutputNode m_output;
    CHostMIDIHandle m_hostHandle;
};

} // namespace QuarxExt::RTASPlugin
