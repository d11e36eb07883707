#pragma once

#include "foundation/core/Array.h"

namespace Quarx::Serialization {
class IReadDataStream;
}

namespace Quarx::Audio::DSP {

/// One side of a processor's I/O map: for each channel of the processor, a channel of the host.
class CChannelMap {
public:
    /// As a count it means "unset", as a channel "none".
    static constexpr int kNone = -1;
    /// Counts and channel numbers beyond this are taken for damage.
    static constexpr int kMaxChannels = 1024;

    enum class EReadResult { kComplete, kIncomplete, kDamaged };

    bool operator==(const CChannelMap&) const = default;

    int GetCount() const { return m_count; }
    /// An unset side becomes the identity; otherwise new channels lead nowhere.
    void SetCount(int count);

    int GetHostChannel(int channel) const;
    /// Ignores a channel that the map does not cover.
    void SetHostChannel(int channel, int hostChannel);

    /// The highest processor channel, other than `except`, that is tied to the host's.
    int FindChannel(int hostChannel, int except = kNone) const;

    const Core::Array<int>& GetEntries() const { return m_entries; }

    /// Keeps what can be read. Whatever the stream holds, there is an entry for every channel afterwards.
    EReadResult Read(const Serialization::IReadDataStream& stream, const char* countName, const char* mapName,
                     const char* entryName);

private:
    bool Repair(int previousCount);

    int m_count = kNone;
    Core::Array<int> m_entries;
};

} // namespace Quarx::Audio::DSP
