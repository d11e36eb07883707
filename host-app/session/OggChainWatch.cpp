/*
 * Follows the pages of an Ogg stream to learn where its last page ends and whether another stream
 * starts right there. `CountBefore` keeps its state between reads, so pages and headers may be
 * split anywhere: it collects a header byte by byte through `TakeHeaderByte`, jumps over the body,
 * and at the end of the last page asks `StartsStream`. `FindInFile` answers the same for a file,
 * from its tail where that is enough, otherwise by running a watch over the whole of it.
 */
#include "host-app/session/OggChainWatch.h"

#include "host-app/session/FileReadStream.h"
#include "host-app/session/OggPage.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace Quarx::HostApp {
namespace {

using namespace OggPage;

/// What tells a stream's first page.
constexpr int64_t kStartBytes = kKindPlace + 1;
/// Of a file read whole.
constexpr int64_t kChunkBytes = int64_t{1} << 16;

} // namespace

int64_t COggChainWatch::CountBefore(int64_t place, std::span<const uint8_t> bytes, const Peek& peek) {
    // Bytes past those followed are of a reader that looks ahead: it comes back to read them in order.
    if (m_foundPlace >= 0 || m_isDone || place > m_followed)
        return std::ssize(bytes);
    const int64_t end = place + std::ssize(bytes);
    while (m_followed < end && !m_isDone) {
        // A body is passed over without a look, so a capture pattern inside it starts no page. It
        // may go on into later reads.
        if (m_pageEnd >= 0 && m_followed < m_pageEnd) {
            m_followed = std::min(end, m_pageEnd);
            continue;
        }
        if (m_pageEnd >= 0) {
            m_pageStart = m_pageEnd;
            m_pageEnd = -1;
            m_header.clear();
            // Past the first stream's last page there is another stream, or none.
            if (m_pageStart == m_lastPageEnd) {
                // The search ends here whatever follows, so later reads are counted whole.
                m_isDone = true;
                if (!StartsStream(m_pageStart, place, bytes, peek))
                    break;
                m_foundPlace = m_pageStart;
                return m_pageStart - place;
            }
        }
        // A read that begins before `m_followed` repeats bytes already taken, and this index
        // passes them over.
        TakeHeaderByte(bytes[static_cast<size_t>(m_followed - place)]);
        ++m_followed;
    }
    return std::ssize(bytes);
}

// Checks the capture pattern as it comes in, so a wrong byte ends the watch at once. The header's
// length is known only from its segment count, which is why the fixed part must be whole before
// the count is read.
void COggChainWatch::TakeHeaderByte(uint8_t byte) {
    m_header.push_back(byte);
    if (m_header.size() <= kCapture.size()) {
        m_isDone = byte != static_cast<uint8_t>(kCapture[m_header.size() - 1]);
        return;
    }
    if (m_header.size() < kFixedHeaderBytes || m_header.size() < kFixedHeaderBytes + m_header[kSegmentCountPlace])
        return;
    // The segment table holds the lengths that make up the body: segments of 255 and 10 give 265
    // bytes.
    int64_t bodyBytes = 0;
    for (size_t segment = kFixedHeaderBytes; segment < m_header.size(); ++segment)
        bodyBytes += m_header[segment];
    m_pageEnd = m_pageStart + std::ssize(m_header) + bodyBytes;
    const uint32_t serial = ReadSerial(m_header.data());
    if (!m_serial)
        m_serial = serial;
    // Only the first page so marked counts, and only with the serial of the stream's first page,
    // so the end of a stream mixed in among its pages is passed over.
    if (serial == *m_serial && (m_header[kKindPlace] & kLastPageKind) != 0 && m_lastPageEnd < 0)
        m_lastPageEnd = m_pageEnd;
}

bool COggChainWatch::StartsStream(int64_t place, int64_t readPlace, std::span<const uint8_t> bytes,
                                  const Peek& peek) const {
    std::array<uint8_t, kStartBytes> start = {};
    const int64_t from = place - readPlace;
    const int64_t inRead = std::clamp<int64_t>(std::ssize(bytes) - from, 0, kStartBytes);
    std::copy_n(bytes.begin() + from, inRead, start.begin());
    // The page's start may lie across the end of the read. Where the peek gives too little, no
    // stream starts.
    if (inRead < kStartBytes && peek(start.data() + inRead, kStartBytes - inRead) != kStartBytes - inRead)
        return false;
    return std::string_view(reinterpret_cast<const char*>(start.data()), kCapture.size()) == kCapture &&
           (start[kKindPlace] & kFirstPageKind) != 0;
}

// A file too short for a header, or a failed read, gives the default: no last page and no next
// stream.
COggChainWatch::SFileEnd COggChainWatch::FindInFile(CFileReadStream& stream, int64_t length) {
    std::array<uint8_t, kFixedHeaderBytes> first = {};
    std::vector<uint8_t> tail(static_cast<size_t>(std::min(length, kLongestPageBytes)));
    if (stream.Seek(0, SEEK_SET) != 0 || stream.Read(first.data(), std::ssize(first)) != std::ssize(first) ||
        stream.Seek(length - std::ssize(tail), SEEK_SET) < 0 ||
        stream.Read(tail.data(), std::ssize(tail)) != std::ssize(tail))
        return {};
    // Where the last page is the first stream's, no other follows it.
    const std::string_view tailText(reinterpret_cast<const char*>(tail.data()), tail.size());
    const size_t last = tailText.rfind(kCapture);
    if (last == std::string_view::npos || last + kFixedHeaderBytes > tail.size())
        return {};
    // Another stream's first page in the tail tells of one of the same number, as a file written twice holds.
    bool startsAnother = false;
    for (size_t page = tailText.find(kCapture); page != std::string_view::npos;
         page = tailText.find(kCapture, page + 1)) {
        const bool isFileStart = length - std::ssize(tail) + static_cast<int64_t>(page) == 0;
        startsAnother = startsAnother || (!isFileStart && page + kKindPlace < tail.size() &&
                                          (tail[page + kKindPlace] & kFirstPageKind) != 0);
    }
    if (ReadSerial(tail.data() + last) == ReadSerial(first.data()) && !startsAnother) {
        COggChainWatch watch;
        // The last page alone is followed as though it were a whole stream, which tells whether it
        // is marked as last and is held to its end.
        watch.CountBefore(0, std::span(tail).subspan(last), [](uint8_t*, int64_t) { return int64_t{0}; });
        return {watch.HasLastPage(), -1};
    }
    COggChainWatch watch;
    std::vector<uint8_t> chunk(static_cast<size_t>(kChunkBytes));
    stream.Seek(0, SEEK_SET);
    for (int64_t place = 0; place < length && !watch.m_isDone;) {
        const int64_t read = stream.Read(chunk.data(), std::ssize(chunk));
        if (read <= 0)
            break;
        const auto peek = [&](uint8_t* into, int64_t count) {
            const int64_t got = stream.Read(into, count);
            // The peek moved the file's place, and the next chunk must follow this one without a
            // gap.
            stream.Seek(place + read, SEEK_SET);
            return got;
        };
        watch.CountBefore(place, {chunk.data(), static_cast<size_t>(read)}, peek);
        place += read;
    }
    return {watch.HasLastPage(), watch.m_foundPlace};
}

} // namespace Quarx::HostApp
