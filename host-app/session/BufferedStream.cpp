#include "host-app/session/BufferedStream.h"

#include "host-app/session/HostBounds.h"
#include "platform/system/WriteFaults.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Quarx::HostApp {
namespace {

/// The library transfers a few kilobytes at a time; through a buffer this large a file of minutes takes a few hundred
/// calls to the system in place of thousands, and the buffer still fits the processor's nearer caches.
constexpr size_t kBufferBytes = size_t{1} << 16;

} // namespace

CBufferedStream::CBufferedStream(int descriptor, const char* mode)
    : m_buffer(std::make_unique<char[]>(kBufferBytes)), m_file(fdopen(descriptor, mode)) {
    if (!m_file) {
        close(descriptor);
        return;
    }
    setvbuf(m_file, m_buffer.get(), _IOFBF, kBufferBytes);
}

CBufferedStream::~CBufferedStream() {
    Close();
}

SF_VIRTUAL_IO& CBufferedStream::GetWritingCalls() {
    static SF_VIRTUAL_IO calls = {GetLength, Seek, Read, Write, Tell};
    return calls;
}

std::string CBufferedStream::Close() {
    if (m_file && m_reservedEnd > 0)
        ReleaseReserved();
    if (m_file && std::fclose(std::exchange(m_file, nullptr)) != 0 && m_error == 0)
        m_error = errno;
    return GetFailure();
}

void CBufferedStream::ReserveThrough(off_t end) {
    if (end <= m_reservedEnd)
        return;
    const off_t from = m_reservedEnd;
    m_reservedEnd = end + Bounds::kMaxBytesReservedAhead;
    // The size stays what was written: a reader sees the file as it would without the reservation.
    fallocate(fileno(m_file), FALLOC_FL_KEEP_SIZE, from, m_reservedEnd - from);
}

void CBufferedStream::ReleaseReserved() {
    // Cutting the file at its own length frees the blocks beyond it, and changes nothing that it holds. A failure
    // leaves them taken, the file as it is; the flush's is the closing's to report.
    struct stat status = {};
    if (std::fflush(m_file) == 0 && fstat(fileno(m_file), &status) == 0)
        static_cast<void>(ftruncate(fileno(m_file), status.st_size));
}

std::string CBufferedStream::GetFailure() const {
    if (m_error != 0)
        return std::strerror(m_error);
    return m_file && std::ferror(m_file) ? "the file cannot be read" : "";
}

sf_count_t CBufferedStream::GetLength(void* data) {
    auto* const stream = static_cast<CBufferedStream*>(data);
    struct stat status = {};
    if (std::fflush(stream->m_file) != 0 || fstat(fileno(stream->m_file), &status) != 0)
        return -1;
    return status.st_size;
}

sf_count_t CBufferedStream::Seek(sf_count_t offset, int whence, void* data) {
    FILE* const file = static_cast<CBufferedStream*>(data)->m_file;
    return fseeko(file, offset, whence) == 0 ? ftello(file) : -1;
}

sf_count_t CBufferedStream::Read(void* bytes, sf_count_t count, void* data) {
    auto* const stream = static_cast<CBufferedStream*>(data);
    const size_t read = std::fread(bytes, 1, static_cast<size_t>(count), stream->m_file);
    if (read < static_cast<size_t>(count) && std::ferror(stream->m_file) && stream->m_error == 0)
        stream->m_error = errno;
    return static_cast<sf_count_t>(read);
}

sf_count_t CBufferedStream::Write(const void* bytes, sf_count_t count, void* data) {
    auto* const stream = static_cast<CBufferedStream*>(data);
    if (const off_t at = ftello(stream->m_file); at >= 0)
        stream->ReserveThrough(at + count);
    const size_t written = Platform::MayWrite() ? std::fwrite(bytes, 1, static_cast<size_t>(count), stream->m_file) : 0;
    if (written < static_cast<size_t>(count) && stream->m_error == 0)
        stream->m_error = errno;
    return static_cast<sf_count_t>(written);
}

sf_count_t CBufferedStream::Tell(void* data) {
    return ftello(static_cast<CBufferedStream*>(data)->m_file);
}

} // namespace Quarx::HostApp
