#include "rtas/RTASMIDIPorts.h"

namespace QuarxExt::RTASPlugin {
namespace {

constexpr uint32_t kAllMIDIChannels = 0xFFFF;

} // namespace

CRTASMIDIPorts::CRTASMIDIPorts(SMIDINodeTable* table, const std::string& name)
    : m_input(table, kCapacity, CEffectMIDINode::kSlotNode, name, m_packets.data()),
      m_output(table, name + " Out", kCapacity), m_hostHandle(table) {
    m_input.Open(kAllMIDIChannels, true);
    m_output.Open(kAllMIDIChannels);
}

std::span<const SMIDIPacket> CRTASMIDIPorts::CollectInput(const SRenderInfo& info, int32_t frames) {
    if (!m_input.IsOpen())
        return {};
    if (const int32_t size = std::clamp(info.midiBufferSize, 0, kCapacity); size != m_input.GetBufferSize())
        m_input.SetBufferSize(size);
    if (m_input.CollectEvents(info.blockStart, frames) != kNoError)
        return {};
    return std::span(m_packets).first(std::min<size_t>(m_input.GetPendingCount(), kCapacity));
}

} // namespace QuarxExt::RTASPlugin
