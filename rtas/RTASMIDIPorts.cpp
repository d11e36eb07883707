/*
 * Opens an instance's MIDI input and output on all channels; the input node writes into m_packets,
 * which therefore has to be constructed before it.
 */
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

} // namespace QuarxExt::RTASPlugin
