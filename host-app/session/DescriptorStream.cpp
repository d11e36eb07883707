/*
 * Lets libsndfile write through a descriptor that may not be able to seek, by keeping a place and
 * an end in memory. Seeks move only the place, without moving the descriptor. A write first fills
 * any gap up to the place with zeros, then appends at the end or, behind it, rewrites or drops the
 * bytes. The first failure is kept, and later writes answer 0.
 */
#include "host-app/session/DescriptorStream.h"

#include "host-app/session/SeekPlace.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Quarx::HostApp {
namespace {

/// A regular file at its start, which nothing else appends to: the library may go back into it.
bool CanGoBackInto(int descriptor) {
    struct stat status = {};
    // With O_APPEND, Linux sends even a `pwrite` to the end of the file. Places here count from 0,
    // so they match the file's own only when the descriptor starts there.
    const int flags = fcntl(descriptor, F_GETFL);
    return fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && flags >= 0 && (flags & O_APPEND) == 0 &&
           lseek(descriptor, 0, SEEK_CUR) == 0;
}

} // namespace

CDescriptorStream::CDescriptorStream(int descriptor)
    : m_descriptor(descriptor), m_canGoBack(CanGoBackInto(descriptor)) {
}

SF_VIRTUAL_IO& CDescriptorStream::GetWritingCalls() {
    static SF_VIRTUAL_IO calls = {GetLength, Seek, Read, Write, Tell};
    return calls;
}

std::string CDescriptorStream::GetFailure() const {
    return m_error == 0 ? "" : DescribeWriteFailure(m_error);
}

std::string CDescriptorStream::DescribeWriteFailure(int error) {
    if (error == EPIPE)
        return "its reader closed it";
    return std::strerror(error);
}

sf_count_t CDescriptorStream::GetLength(void* data) {
    return static_cast<CDescriptorStream*>(data)->m_end;
}

sf_count_t CDescriptorStream::Seek(sf_count_t offset, int whence, void* data) {
    auto* const stream = static_cast<CDescriptorStream*>(data);
    const int64_t place = FindSeekPlace(offset, whence, stream->m_place, stream->m_end);
    if (place >= 0)
        stream->m_place = place;
    return place;
}

sf_count_t CDescriptorStream::Read(void*, sf_count_t, void*) {
    return 0;
}

sf_count_t CDescriptorStream::Write(const void* bytes, sf_count_t count, void* data) {
    auto* const stream = static_cast<CDescriptorStream*>(data);
    if (stream->m_error != 0)
        return 0;
    // A gap that a seek forward left reads as zeros, as it would in a file.
    static constexpr char kZeros[4096] = {};
    while (stream->m_end < stream->m_place) {
        const int64_t place = stream->m_place;
        const int64_t gap = std::min<int64_t>(place - stream->m_end, sizeof kZeros);
        // `Append` goes on from the end and moves the place, so the place is set to the end for
        // the call and restored after it. A gap of 9900 bytes takes blocks of 4096, 4096 and 1708.
        stream->m_place = stream->m_end;
        const bool filled = stream->Append(kZeros, gap) == gap;
        stream->m_place = place;
        if (!filled)
            return 0;
    }
    return stream->m_place == stream->m_end ? stream->Append(bytes, count) : stream->WriteBehind(bytes, count);
}

sf_count_t CDescriptorStream::Tell(void* data) {
    return static_cast<CDescriptorStream*>(data)->m_place;
}

int64_t CDescriptorStream::Append(const void* bytes, int64_t count) {
    int64_t written = 0;
    while (written < count) {
        const ssize_t result = write(m_descriptor, static_cast<const char*>(bytes) + written, count - written);
        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0) {
            // A result of 0 sets no `errno`, and trying again could loop forever.
            m_error = result < 0 ? errno : EIO;
            break;
        }
        written += result;
    }
    m_place += written;
    m_end = m_place;
    return written;
}

int64_t CDescriptorStream::WriteBehind(const void* bytes, int64_t count) {
    // With the place at 40, the end at 44 and 10 bytes to write, 4 lie behind the end and 6 are
    // appended.
    const int64_t behind = std::min(count, m_end - m_place);
    if (m_canGoBack) {
        for (int64_t written = 0; written < behind;) {
            // `pwrite` leaves the descriptor's own offset at the end, where the next `Append` goes
            // on.
            const ssize_t result =
                pwrite(m_descriptor, static_cast<const char*>(bytes) + written, behind - written, m_place + written);
            if (result < 0 && errno == EINTR)
                continue;
            if (result <= 0) {
                m_error = result < 0 ? errno : EIO;
                return written;
            }
            written += result;
        }
    }
    // Bytes left out count as written too, or the library would take the short count for a
    // failure.
    m_place += behind;
    if (behind == count)
        return count;
    return behind + Append(static_cast<const char*>(bytes) + behind, count - behind);
}

} // namespace Quarx::HostApp
