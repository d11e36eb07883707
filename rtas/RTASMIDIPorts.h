#pragma once

#include "platform/host/Engine.h"
#include "rtas-library/effect/EffectMIDINode.h"

#include <algorithm>
#include <span>
#include <vector>

namespace QuarxExt::RTASPlugin {

/// An instance's MIDI input and output in the host, on all channels, and its way to the host's transport.
/// The host may refuse either node.
class CRTASMIDIPorts {
public:
    /// In packets a block.
    static constexpr int32_t kCapacity = 8192;

    /// [main] The table is connected to the host, and outlives the ports.
    CRTASMIDIPorts(SMIDINodeTable* table, const std::string& name);

    /// [audio] The block's packets, valid until the next call, like the two below. Every block asks, so it is
    /// defined here, and a block without MIDI costs the host's answer and a few tests.
    std::span<const SMIDIPacket> CollectInput(const SRenderInfo& info, int32_t frames) {
        if (!m_input.IsOpen())
            return {};
        if (const int32_t size = std::clamp(info.midiBufferSize, 0, kCapacity); size != m_input.GetBufferSize())
            m_input.SetBufferSize(size);
        return std::span(m_packets).first(std::min<size_t>(m_input.CollectPending(info.blockStart, frames), kCapacity));
    }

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
