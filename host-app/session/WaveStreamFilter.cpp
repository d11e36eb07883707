#include "host-app/session/WaveStreamFilter.h"

#include <algorithm>
#include <cstring>

namespace Quarx::HostApp {
namespace {

constexpr int64_t kFormBytes = 12;
constexpr int64_t kChunkHeaderBytes = 8;
constexpr uint8_t kOpenSize[] = {0xFF, 0xFF, 0xFF, 0xFF};

/// The form's size and the samples' size of a header that the library wrote, all ones: a little-endian wave form, the
/// chunks of its header in a row, and the samples last.
void OpenSizes(std::vector<uint8_t>& header) {
    if (std::ssize(header) < kFormBytes || std::memcmp(header.data(), "RIFF", 4) != 0)
        return;
    std::copy(std::begin(kOpenSize), std::end(kOpenSize), header.begin() + 4);
    for (int64_t place = kFormBytes; place + kChunkHeaderBytes <= std::ssize(header);) {
        if (std::memcmp(header.data() + place, "data", 4) == 0) {
            std::copy(std::begin(kOpenSize), std::end(kOpenSize), header.begin() + place + 4);
            return;
        }
        uint32_t size = 0;
        for (int byte = 0; byte < 4; ++byte)
            size |= uint32_t{header[place + 4 + byte]} << (8 * byte);
        place += kChunkHeaderBytes + size + size % 2;
    }
}

} // namespace

CWaveStreamFilter::CWaveStreamFilter(const SF_VIRTUAL_IO& target, void* targetData)
    : m_target(target), m_targetData(targetData) {
}

/// The library's calls: where it stands and how far it wrote are the target's, which a header held back moves on as if
/// it went out.
struct SWaveStreamCalls {
    static sf_count_t GetLength(void* data) {
        auto* const filter = static_cast<CWaveStreamFilter*>(data);
        const sf_count_t length = filter->m_target.get_filelen(filter->m_targetData);
        return std::max(length, static_cast<sf_count_t>(filter->m_header.size()));
    }

    static sf_count_t Seek(sf_count_t offset, int whence, void* data) {
        auto* const filter = static_cast<CWaveStreamFilter*>(data);
        return filter->m_target.seek(offset, whence, filter->m_targetData);
    }

    static sf_count_t Read(void* bytes, sf_count_t count, void* data) {
        auto* const filter = static_cast<CWaveStreamFilter*>(data);
        return filter->m_target.read(bytes, count, filter->m_targetData);
    }

    // The library writes its header from the start in one piece, when it opens the file and again before its first
    // samples, and then the samples; what it writes from the start later, its header with the true sizes, goes behind
    // the end of the stream, where the target leaves it out.
    static sf_count_t Write(const void* bytes, sf_count_t count, void* data) {
        auto* const filter = static_cast<CWaveStreamFilter*>(data);
        const sf_count_t place = filter->m_target.tell(filter->m_targetData);
        if (!filter->m_hasSentHeader && place == 0) {
            const auto* const from = static_cast<const uint8_t*>(bytes);
            filter->m_header.assign(from, from + count);
            return filter->m_target.seek(count, SEEK_CUR, filter->m_targetData) == count ? count : 0;
        }
        if (!filter->m_hasSentHeader && !filter->SendHeader())
            return 0;
        if (filter->m_target.seek(place, SEEK_SET, filter->m_targetData) != place)
            return 0;
        return filter->m_target.write(bytes, count, filter->m_targetData);
    }

    static sf_count_t Tell(void* data) {
        auto* const filter = static_cast<CWaveStreamFilter*>(data);
        return filter->m_target.tell(filter->m_targetData);
    }
};

SF_VIRTUAL_IO& CWaveStreamFilter::GetWritingCalls() {
    static SF_VIRTUAL_IO calls = {SWaveStreamCalls::GetLength, SWaveStreamCalls::Seek, SWaveStreamCalls::Read,
                                  SWaveStreamCalls::Write, SWaveStreamCalls::Tell};
    return calls;
}

bool CWaveStreamFilter::Finish() {
    return m_hasSentHeader || SendHeader();
}

bool CWaveStreamFilter::SendHeader() {
    m_hasSentHeader = true;
    OpenSizes(m_header);
    const auto size = static_cast<sf_count_t>(m_header.size());
    return m_target.seek(0, SEEK_SET, m_targetData) == 0 && m_target.write(m_header.data(), size, m_targetData) == size;
}

} // namespace Quarx::HostApp
