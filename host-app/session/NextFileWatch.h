#pragma once

#include "host-app/session/StreamWatch.h"

#include <cstdint>
#include <span>

namespace Quarx::HostApp {

/// [owner] Finds where another wave file starts among the samples of one whose writer left its length open, as where
/// two were written one after the other into a pipe: a form of "RIFF", "RIFX", "RF64" or "BW64" with "WAVE", at the
/// start of a block of samples. Reads end there, as they do where a header gives the length.
class CNextFileWatch : public IStreamWatch {
public:
    CNextFileWatch(int64_t samplesPlace, int64_t blockBytes) : m_samplesPlace(samplesPlace), m_blockBytes(blockBytes) {}

    int64_t CountBefore(int64_t place, std::span<const uint8_t> bytes, const Peek& peek) override;
    int64_t GetFoundPlace() const override { return m_foundPlace; }

private:
    bool IsFormAt(int64_t place, int64_t readPlace, std::span<const uint8_t> bytes, const Peek& peek) const;

    int64_t m_samplesPlace;
    int64_t m_blockBytes;
    int64_t m_foundPlace = -1;
};

} // namespace Quarx::HostApp
