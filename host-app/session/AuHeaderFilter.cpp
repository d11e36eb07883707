/*
 * Stands between libsndfile and the real target, and lets the library believe that its header is
 * 24 bytes long. Header bytes are held back until all have come, then go out as 28 bytes;
 * everything after them lands four bytes further on. The library's own position is kept in
 * `m_place`, and places and lengths are translated between the two layouts.
 */
#include "host-app/session/AuHeaderFilter.h"

#include "host-app/session/SeekPlace.h"

#include <algorithm>
#include <cstring>

namespace Quarx::HostApp {
namespace {

// Header words are four bytes each and count from 0.
constexpr int kOffsetWord = 1;
constexpr int kLengthWord = 2;
constexpr uint32_t kUnknownLength = 0xFFFFFFFF;

// Writes the highest byte first, as the format wants: 28 becomes 00 00 00 1C.
void PutWord(uint8_t* header, int word, uint32_t value) {
    for (int byte = 0; byte < 4; ++byte)
        header[4 * word + byte] = static_cast<uint8_t>(value >> (24 - 8 * byte));
}

} // namespace

CAuHeaderFilter::CAuHeaderFilter(const SF_VIRTUAL_IO& target, void* targetData, bool targetCanGoBack)
    : m_target(target), m_targetData(targetData), m_targetCanGoBack(targetCanGoBack) {
}

SF_VIRTUAL_IO& CAuHeaderFilter::GetWritingCalls() {
    static SF_VIRTUAL_IO calls = {GetLength, Seek, Read, Write, Tell};
    return calls;
}

int64_t CAuHeaderFilter::GetTargetPlace(int64_t place) const {
    // Byte 100 of the library's file lies at 104 in the target, while byte 10 stays at 10.
    return place < kLibraryHeaderBytes ? place : place + kHeaderBytes - kLibraryHeaderBytes;
}

sf_count_t CAuHeaderFilter::GetLength(void* data) {
    auto* const filter = static_cast<CAuHeaderFilter*>(data);
    const sf_count_t length = filter->m_target.get_filelen(filter->m_targetData);
    // A target of 1028 bytes is reported as 1024. Until samples follow the header, the answer is
    // how much of the header the library has written.
    return length > kHeaderBytes ? length - (kHeaderBytes - kLibraryHeaderBytes) : filter->m_headerBytes;
}

sf_count_t CAuHeaderFilter::Seek(sf_count_t offset, int whence, void* data) {
    auto* const filter = static_cast<CAuHeaderFilter*>(data);
    const int64_t place = FindSeekPlace(offset, whence, filter->m_place, whence == SEEK_END ? GetLength(data) : 0);
    // A failed seek leaves the place as it was, which keeps `m_place` from ever being negative.
    if (place >= 0)
        filter->m_place = place;
    return place;
}

sf_count_t CAuHeaderFilter::Read(void*, sf_count_t, void*) {
    // The filter serves writing alone, so a read gives no bytes.
    return 0;
}

sf_count_t CAuHeaderFilter::Write(const void* bytes, sf_count_t count, void* data) {
    auto* const filter = static_cast<CAuHeaderFilter*>(data);
    const auto* const from = static_cast<const uint8_t*>(bytes);
    // A write may straddle the header's end: 10 bytes at place 20 split into 4 for the header and
    // 6 for the target. From place 24 on, the header's share is 0.
    const int64_t inHeader = std::clamp<int64_t>(kLibraryHeaderBytes - filter->m_place, 0, count);
    if (inHeader > 0 && !filter->TakeHeader(from, inHeader))
        return 0;
    filter->m_place += inHeader;
    if (inHeader == count)
        return count;
    // Sought before each write, because sending the header moves the target's position. On
    // failure, only the bytes taken into the header are reported.
    if (filter->m_target.seek(filter->GetTargetPlace(filter->m_place), SEEK_SET, filter->m_targetData) < 0)
        return inHeader;
    const sf_count_t written = filter->m_target.write(from + inHeader, count - inHeader, filter->m_targetData);
    filter->m_place += std::max<sf_count_t>(written, 0);
    return inHeader + std::max<sf_count_t>(written, 0);
}

sf_count_t CAuHeaderFilter::Tell(void* data) {
    return static_cast<CAuHeaderFilter*>(data)->m_place;
}

bool CAuHeaderFilter::TakeHeader(const uint8_t* bytes, int64_t count) {
    // The caller has cut `count` to what is left of the 24 bytes, so the copy stays within the
    // array.
    std::memcpy(m_header.data() + m_place, bytes, static_cast<size_t>(count));
    m_headerBytes = std::max(m_headerBytes, m_place + count);
    // Once complete, the header stays so: when the library later corrects a part of it, the whole
    // header is sent again.
    if (m_headerBytes < kLibraryHeaderBytes)
        return true;
    // The zeros past the library's 24 bytes become the annotation.
    std::array<uint8_t, kHeaderBytes> header = {};
    std::copy(m_header.begin(), m_header.end(), header.begin());
    PutWord(header.data(), kOffsetWord, kHeaderBytes);
    if (!m_targetCanGoBack)
        PutWord(header.data(), kLengthWord, kUnknownLength);
    return m_target.seek(0, SEEK_SET, m_targetData) == 0 &&
           m_target.write(header.data(), kHeaderBytes, m_targetData) == kHeaderBytes;
}

} // namespace Quarx::HostApp
