/*
 * Keeps a table from processor channels to host channels beside a count that may be unset. Edits
 * limit what they store, and reading ends in a repair pass that decides the result. FindChannel
 * indexes the table by the count, so the table needs at least that many entries.
 */
#include "audio/layout/ChannelMap.h"

#include "foundation/serialization/VectorSerializers.h"

#include <numeric>

namespace Quarx::Audio::DSP {

void CChannelMap::SetCount(int count) {
    count = std::min(count, kMaxChannels);
    if (count == m_count)
        return;
    m_entries.Resize(count, kNone);
    // The old count is negative only while the map is unset: a first SetCount(3) gives 0, 1, 2,
    // and SetCount(5) after it gives 0, 1, 2, -1, -1.
    if (std::exchange(m_count, count) < 0)
        std::iota(m_entries.begin(), m_entries.end(), 0);
}

int CChannelMap::GetHostChannel(int channel) const {
    return channel >= 0 && channel < m_entries.GetCount() ? m_entries[channel] : kNone;
}

void CChannelMap::SetHostChannel(int channel, int hostChannel) {
    if (channel >= 0 && channel < m_entries.GetCount())
        m_entries[channel] = hostChannel < kMaxChannels ? hostChannel : kNone;
}

int CChannelMap::FindChannel(int hostChannel, int except) const {
    // A negative host channel finds nothing, as it would otherwise match entries that hold kNone.
    // With entries 0, 1, 1, host channel 1 finds channel 2, or channel 1 when 2 is excepted.
    for (int channel = m_count; hostChannel >= 0 && channel > 0;) {
        if (m_entries[--channel] == hostChannel && channel != except)
            return channel;
    }
    return kNone;
}

CChannelMap::EReadResult CChannelMap::Read(const Serialization::IReadDataStream& stream, const char* countName,
                                           const char* mapName, const char* entryName) {
    // Taken before ReadInt can overwrite the member, because Repair falls back on it when the
    // count read is above kMaxChannels.
    const int previousCount = m_count;
    bool complete = stream.ReadInt(countName, m_count);
    if (m_count < 0)
        m_entries.Clear();
    else
        complete &= Serialization::ReadVector(stream, mapName, m_entries, entryName);
    if (Repair(previousCount))
        return EReadResult::kDamaged;
    return complete ? EReadResult::kComplete : EReadResult::kIncomplete;
}

/// Answers whether a number was out of all reason.
bool CChannelMap::Repair(int previousCount) {
    bool damaged = m_count > kMaxChannels || m_entries.GetCount() > kMaxChannels;
    if (m_count > kMaxChannels)
        m_count = previousCount;
    // A list that is merely too short is filled up with kNone and does not count as damage.
    if (damaged || m_entries.GetCount() < m_count)
        m_entries.Resize(m_count, kNone);
    for (int& entry : m_entries) {
        if (entry >= kMaxChannels) {
            entry = kNone;
            damaged = true;
        }
    }
    return damaged;
}

} // namespace Quarx::Audio::DSP
