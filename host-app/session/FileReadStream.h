#pragma once

#include "host-app/session/NextFileWatch.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <sndfile.h>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Quarx::HostApp {

/// [owner] A regular file being read by libsndfile. Its small transfers, the header's and those of the formats that the
/// library converts through a buffer of its own, come through a buffer here, a few hundred calls to the system for a
/// file of minutes in place of thousands; a transfer of `kStraightBytes` or more goes from the file straight into the
/// reader's memory, so that the samples are copied once.
class CFileReadStream {
public:
    /// Transfers at least this large pass the buffer by.
    static constexpr int64_t kStraightBytes = int64_t{1} << 14;

    /// Owns the descriptor, which it closes.
    explicit CFileReadStream(int descriptor);
    ~CFileReadStream();
    CFileReadStream(const CFileReadStream&) = delete;
    CFileReadStream& operator=(const CFileReadStream&) = delete;

    /// The library's calls. The length is left open, as a pipe's is, so that the library keeps the length that the
    /// header gives.
    static SF_VIRTUAL_IO& GetCalls();
    /// The same with the file's length, for a container whose length is found at its end, as a stream of Ogg pages
    /// gives it in the last.
    static SF_VIRTUAL_IO& GetMeasuredCalls();
    /// The same with no length, for a file that starts with an MPEG frame, whose decoder measures it itself; see
    /// `StartsWithMpegFrame`.
    static SF_VIRTUAL_IO& GetUnmeasuredCalls();

    /// The file's length now, or -1.
    int64_t GetLength() const;

    /// Up to `count` bytes, fewer only at the end or after a failure.
    int64_t Read(void* bytes, int64_t count);
    /// To `offset` from the start, the place now (SEEK_CUR) or the end (SEEK_END); the place reached, or -1 for one
    /// that does not exist, where the place stays as it was.
    int64_t Seek(int64_t offset, int whence);
    int64_t Tell() const { return m_taken - (m_bufferEnd - m_bufferStart); }

    /// Why a read failed, or nothing.
    const std::string& GetFailure() const { return m_failure; }

    /// Where a read last came to the end of the bytes, since the last `ForgetEnd`; or -1.
    int64_t GetEndSeen() const { return m_endSeen; }
    void ForgetEnd() { m_endSeen = -1; }

    /// The file ends at `place` for reads, seeks and its length, as where another file follows it.
    void EndAt(int64_t place) { m_end = place; }

    /// Reads end where another wave file starts among the samples at `samplesPlace`, in blocks of `blockBytes`; see
    /// `CNextFileWatch`.
    void WatchForNextFile(int64_t samplesPlace, int64_t blockBytes) { m_watch.emplace(samplesPlace, blockBytes); }
    /// Where reads found another file to start, or -1.
    int64_t GetNextFilePlace() const { return m_watch ? m_watch->GetFoundPlace() : -1; }

    /// Reads give these bytes at `place` in place of the file's, which stays as it is; of several, the last at a place.
    void Overwrite(int64_t place, std::span<const uint8_t> bytes);

private:
    int64_t ReadBuffered(void* bytes, int64_t count);
    /// Reads from the descriptor until `count` bytes are in, the file ends or a read fails.
    int64_t Take(uint8_t* bytes, int64_t count);
    /// The same at `place`, where the descriptor stays as it is.
    int64_t Peek(int64_t place, uint8_t* bytes, int64_t count) const;

    int m_descriptor;
    std::unique_ptr<uint8_t[]> m_buffer;
    /// The part of the buffer not read yet, which ends where the descriptor stands.
    int64_t m_bufferStart = 0;
    int64_t m_bufferEnd = 0;
    int64_t m_taken = 0; ///< Where the descriptor stands.
    std::string m_failure;
    int64_t m_endSeen = -1;
    /// Where the file ends, before its length; or -1.
    int64_t m_end = -1;
    /// What reads give in place of the file's bytes, and where.
    std::vector<std::pair<int64_t, std::vector<uint8_t>>> m_patches;
    std::optional<CNextFileWatch> m_watch;
};

} // namespace Quarx::HostApp
