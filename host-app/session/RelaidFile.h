#pragma once

#include <cstdint>
#include <sndfile.h>
#include <vector>

namespace Quarx::HostApp {

/// [owner] A file as libsndfile's reader takes it, for one that it refuses as it lies: a header laid out anew (a wave
/// file's whose chunks are out of order, see `SWaveHeader::relaidHeader`), or none, and after it the file's samples
/// from where the file holds them, for as long as its header gives them, which is the length that the library is
/// given. Reads them through the calls of the stream that holds the file, which it goes to only for the samples, so
/// that a seek past them takes nothing from a pipe.
class CRelaidFile {
public:
    /// `calls` on `stream` read the file, and outlive this. The samples start at `samplesPlace` in the file and are
    /// `samplesBytes` long, or run to its end where that is negative.
    CRelaidFile(const SF_VIRTUAL_IO& calls, void* stream, std::vector<uint8_t> header, int64_t samplesPlace,
                int64_t samplesBytes);

    /// The library's calls, on this.
    static SF_VIRTUAL_IO& GetCalls();

    /// The header's length and that of the samples that the file holds, or the longest there is where neither the
    /// samples nor the file's calls give it.
    int64_t GetLength() const;
    /// Up to `count` bytes, fewer only at the end or after a failure.
    int64_t Read(void* bytes, int64_t count);
    /// As `SEEK_SET`, `SEEK_CUR` or `SEEK_END` do; the place reached, or -1.
    int64_t Seek(int64_t offset, int whence);
    int64_t Tell() const { return m_place; }

private:
    const SF_VIRTUAL_IO& m_calls;
    void* m_stream;
    std::vector<uint8_t> m_header;
    int64_t m_samplesPlace;
    int64_t m_samplesBytes;
    int64_t m_place = 0;
};

} // namespace Quarx::HostApp
