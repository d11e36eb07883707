/*
 * Presents header bytes held in memory, followed by a span of another stream, as one continuous
 * file. libsndfile enters through the free functions, which turn its user pointer back into the
 * object. `m_place` counts in that joined file, so Seek only moves a number, and Read works out
 * where the stream has to stand.
 */
#include "host-app/session/RelaidFile.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace Quarx::HostApp {
namespace {

/// Where samples of no given length end.
constexpr int64_t kOpenBytes = std::numeric_limits<int64_t>::max();

CRelaidFile& FileOf(void* data) {
    return *static_cast<CRelaidFile*>(data);
}

sf_count_t GetFileLength(void* data) {
    return FileOf(data).GetLength();
}

sf_count_t SeekFile(sf_count_t offset, int whence, void* data) {
    return FileOf(data).Seek(offset, whence);
}

sf_count_t ReadFile(void* bytes, sf_count_t count, void* data) {
    return FileOf(data).Read(bytes, count);
}

sf_count_t TellFile(void* data) {
    return FileOf(data).Tell();
}

} // namespace

// An open length is cut by `samplesPlace`, so that place and length together never pass the
// largest `int64_t`.
CRelaidFile::CRelaidFile(const SF_VIRTUAL_IO& calls, void* stream, std::vector<uint8_t> header, int64_t samplesPlace,
                         int64_t samplesBytes)
    : m_calls(calls), m_stream(stream), m_header(std::move(header)), m_samplesPlace(samplesPlace),
      m_samplesBytes(samplesBytes < 0 ? kOpenBytes - samplesPlace : samplesBytes) {
}

SF_VIRTUAL_IO& CRelaidFile::GetCalls() {
    // The null entry is the write call: the file is only read.
    static SF_VIRTUAL_IO calls = {GetFileLength, SeekFile, ReadFile, nullptr, TellFile};
    return calls;
}

int64_t CRelaidFile::GetLength() const {
    const int64_t length = m_calls.get_filelen(m_stream);
    const bool isOpen = m_samplesBytes == kOpenBytes - m_samplesPlace;
    if (length == SF_COUNT_MAX && isOpen)
        return SF_COUNT_MAX;
    // With samples at 100, said to be 2000 bytes long, in a file of 1000, 900 are held; a 44-byte
    // header makes the answer 944.
    const int64_t held =
        length == SF_COUNT_MAX ? m_samplesBytes : std::clamp<int64_t>(length - m_samplesPlace, 0, m_samplesBytes);
    return held > SF_COUNT_MAX - std::ssize(m_header) ? SF_COUNT_MAX : std::ssize(m_header) + held;
}

int64_t CRelaidFile::Read(void* bytes, int64_t count) {
    auto* const target = static_cast<uint8_t*>(bytes);
    const int64_t headerBytes = std::ssize(m_header);
    int64_t done = 0;
    if (m_place < headerBytes) {
        done = std::min(count, headerBytes - m_place);
        std::copy_n(m_header.begin() + m_place, done, target);
        m_place += done;
    }
    if (done == count)
        return done;
    const int64_t samplesRead = m_place - headerBytes;
    // Negative after a seek past the samples' end, which then reads as nothing.
    const int64_t wanted = std::min(count - done, m_samplesBytes - samplesRead);
    if (wanted <= 0)
        return done;
    // The stream goes back or on only where the library did.
    const int64_t from = m_samplesPlace + samplesRead;
    if (m_calls.tell(m_stream) != from && m_calls.seek(from, SEEK_SET, m_stream) != from)
        return done;
    // A failed read counts as no bytes, so the place never moves back.
    const int64_t read = std::max<int64_t>(m_calls.read(target + done, wanted, m_stream), 0);
    m_place += read;
    return done + read;
}

int64_t CRelaidFile::Seek(int64_t offset, int whence) {
    const int64_t from = whence == SEEK_CUR ? m_place : whence == SEEK_END ? GetLength() : 0;
    // An unknown length gives no end to count from; the second test keeps the sum from
    // overflowing.
    if ((whence == SEEK_END && from == SF_COUNT_MAX) || (offset > 0 && offset > SF_COUNT_MAX - from))
        return -1;
    const int64_t place = from + offset;
    if (place < 0)
        return -1;
    m_place = place;
    return place;
}

} // namespace Quarx::HostApp
