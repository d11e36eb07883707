#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace Quarx::HostApp {

/// [owner] Finds where another wave file starts among the samples of one whose writer left its length open, as where
/// two were written one after the other into a pipe: a form of "RIFF", "RIFX", "RF64" or "BW64" with "WAVE", at the
/// start of a block of samples. Reads end there, as they do where a header gives the length.
class CNextFileWatch {
public:
    /// Gives up to `count` of the bytes that follow those of the read, without taking them, and answers how many.
    using Peek = std::function<int64_t(uint8_t* bytes, int64_t count)>;

    CNextFileWatch(int64_t samplesPlace, int64_t blockBytes) : m_samplesPlace(samplesPlace), m_blockBytes(blockBytes) {}

    /// Of the bytes read at `place`, how many come before the other file; all of them where none starts among them.
    int64_t CountBefore(int64_t place, std::span<const uint8_t> bytes, const Peek& peek);

    /// Where the other file starts, or -1.
    int64_t GetFoundPlace() const { return m_foundPlace; }

private:
    bool IsFormAt(int64_t place, int64_t readPlace, std::span<const uint8_t> bytes, const Peek& peek) const;

    int64_t m_samplesPlace;
    int64_t m_blockBytes;
    int64_t m_foundPlace = -1;
};

} // namespace Quarx::HostApp
