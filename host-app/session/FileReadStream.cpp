/*
 * Serves libsndfile's reads from a descriptor through one buffer, behind three call tables that
 * differ only in the length they report. `Read` gets bytes through `ReadBuffered`, lays the
 * patches over them, and then lets the watch cut them short where another file starts. The
 * buffer's two marks and the descriptor's offset together give the current place, so code that
 * moves one must keep the others in step.
 */
#include "host-app/session/FileReadStream.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace Quarx::HostApp {
namespace {

/// Fits the processor's nearer caches.
constexpr int64_t kBufferBytes = int64_t{1} << 16;

CFileReadStream& StreamOf(void* data) {
    return *static_cast<CFileReadStream*>(data);
}

/// The longest that there is: the samples end where the file does.
sf_count_t GetOpenLength(void*) {
    return SF_COUNT_MAX;
}

sf_count_t GetMeasuredLength(void* data) {
    const int64_t length = StreamOf(data).GetLength();
    // A length that cannot be had is reported as open, so the library does not get the -1.
    return length < 0 ? SF_COUNT_MAX : length;
}

sf_count_t GetNoLength(void*) {
    return 0;
}

sf_count_t SeekStream(sf_count_t offset, int whence, void* data) {
    return StreamOf(data).Seek(offset, whence);
}

sf_count_t ReadStream(void* bytes, sf_count_t count, void* data) {
    return StreamOf(data).Read(bytes, count);
}

sf_count_t TellStream(void* data) {
    return StreamOf(data).Tell();
}

} // namespace

CFileReadStream::CFileReadStream(int descriptor)
    : m_descriptor(descriptor), m_buffer(std::make_unique<uint8_t[]>(kBufferBytes)) {
}

CFileReadStream::~CFileReadStream() {
    close(m_descriptor);
}

SF_VIRTUAL_IO& CFileReadStream::GetCalls() {
    static SF_VIRTUAL_IO calls = {GetOpenLength, SeekStream, ReadStream, nullptr, TellStream};
    return calls;
}

SF_VIRTUAL_IO& CFileReadStream::GetMeasuredCalls() {
    static SF_VIRTUAL_IO calls = {GetMeasuredLength, SeekStream, ReadStream, nullptr, TellStream};
    return calls;
}

SF_VIRTUAL_IO& CFileReadStream::GetUnmeasuredCalls() {
    static SF_VIRTUAL_IO calls = {GetNoLength, SeekStream, ReadStream, nullptr, TellStream};
    return calls;
}

int64_t CFileReadStream::GetLength() const {
    struct stat status = {};
    if (fstat(m_descriptor, &status) != 0)
        return -1;
    return m_end >= 0 ? std::min<int64_t>(m_end, status.st_size) : status.st_size;
}

void CFileReadStream::Overwrite(int64_t place, std::span<const uint8_t> bytes) {
    m_patches.emplace_back(place, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

int64_t CFileReadStream::Read(void* bytes, int64_t count) {
    const int64_t from = Tell();
    // A seek may go past `m_end`, where the difference is negative and the clamp makes it a read
    // of nothing.
    int64_t done = ReadBuffered(bytes, m_end >= 0 ? std::clamp<int64_t>(m_end - from, 0, count) : count);
    // Patches are laid over the caller's copy, so the buffer keeps the file's bytes. A read of 100
    // bytes at 40 and a patch of 4 at 138 meet at 138 and 139 only.
    for (const auto& [patchPlace, patch] : m_patches) {
        const int64_t patchEnd = patchPlace + std::ssize(patch);
        for (int64_t place = std::max(from, patchPlace); place < std::min(from + done, patchEnd); ++place)
            static_cast<uint8_t*>(bytes)[place - from] = patch[static_cast<size_t>(place - patchPlace)];
    }
    if (m_watch) {
        // Lets the watch look beyond this read without moving the descriptor or the buffer.
        const auto peek = [&](uint8_t* into, int64_t wanted) { return Peek(from + done, into, wanted); };
        const int64_t before =
            m_watch->CountBefore(from, {static_cast<const uint8_t*>(bytes), static_cast<size_t>(done)}, peek);
        // Ending the file here makes later reads stop there too. A read of 4096 bytes at 1000 with
        // another file at 3000 answers 2000 and leaves the place at 3000.
        if (before < done) {
            m_end = from + before;
            Seek(m_end, SEEK_SET);
            done = before;
        }
    }
    if (done < count && m_failure.empty())
        m_endSeen = Tell();
    return done;
}

int64_t CFileReadStream::ReadBuffered(void* bytes, int64_t count) {
    auto* const target = static_cast<uint8_t*>(bytes);
    int64_t done = 0;
    while (done < count) {
        const int64_t buffered = std::min(count - done, m_bufferEnd - m_bufferStart);
        std::copy_n(m_buffer.get() + m_bufferStart, buffered, target + done);
        m_bufferStart += buffered;
        done += buffered;
        if (done == count)
            break;
        // The buffer is read to its end, and is let go so that it ends where the descriptor stands.
        m_bufferStart = m_bufferEnd = 0;
        // The whole request decides, not what is left of it: with 5000 bytes in the buffer, a
        // request of 20000 copies those and reads 15000 straight.
        if (count >= kStraightBytes)
            return done + Take(target + done, count - done);
        m_bufferEnd = Take(m_buffer.get(), kBufferBytes);
        if (m_bufferEnd == 0)
            break;
    }
    return done;
}

int64_t CFileReadStream::Seek(int64_t offset, int whence) {
    int64_t from = 0;
    if (whence == SEEK_CUR) {
        from = Tell();
    } else if (whence == SEEK_END) {
        from = GetLength();
        if (from < 0)
            return -1;
    } else if (whence != SEEK_SET) {
        return -1;
    }
    // Tested before the sum, as signed overflow is undefined; a negative offset cannot overflow,
    // because `from` is not negative.
    if (offset > 0 && from > INT64_MAX - offset)
        return -1;
    const int64_t place = from + offset;
    if (place < 0)
        return -1;
    // Within the buffer the descriptor stays where it is.
    const int64_t bufferedFrom = m_taken - m_bufferEnd;
    if (place >= bufferedFrom && place <= m_taken) {
        // Bytes already read can be read again: with 65536 bytes buffered from the file's start, a
        // seek back to 50 only moves this mark.
        m_bufferStart = place - bufferedFrom;
        return place;
    }
    if (lseek(m_descriptor, place, SEEK_SET) < 0)
        return -1;
    m_taken = place;
    m_bufferStart = m_bufferEnd = 0;
    return place;
}

int64_t CFileReadStream::Peek(int64_t place, uint8_t* bytes, int64_t count) const {
    int64_t done = 0;
    while (done < count) {
        const ssize_t read = pread(m_descriptor, bytes + done, static_cast<size_t>(count - done), place + done);
        if (read < 0 && errno == EINTR)
            continue;
        // A failure only shortens the answer and leaves `m_failure` alone, since these bytes are
        // not part of what the reader asked for.
        if (read <= 0)
            break;
        done += read;
    }
    return done;
}

int64_t CFileReadStream::Take(uint8_t* bytes, int64_t count) {
    int64_t done = 0;
    while (done < count) {
        const ssize_t read = ::read(m_descriptor, bytes + done, static_cast<size_t>(count - done));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0 && m_failure.empty())
            m_failure = std::strerror(errno);
        if (read <= 0)
            break;
        done += read;
    }
    // Counts what came in before a failure too, so that `m_taken` keeps matching the descriptor's
    // offset.
    m_taken += done;
    return done;
}

} // namespace Quarx::HostApp
