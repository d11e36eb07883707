/*
 * Serves a byte stream from memory, with one position shared by reading and writing. A stream over
 * borrowed bytes reads straight from them until the first write or size change, which calls
 * OwnBytes and continues on the vector. The size is kept apart from the vector, so both kinds of
 * stream compute their limits in the same way.
 */
#include "platform/vst3/MemoryStream.h"

#include <algorithm>
#include <limits>

namespace Steinberg {

MemoryStream::MemoryStream(const void* data, int64 size)
    : m_borrowed(static_cast<const char*>(data)), m_size(data ? std::max<int64>(size, 0) : 0) {
}

tresult MemoryStream::read(void* buffer, int32 numBytes, int32* numBytesRead) {
    // A seek or a shrink can leave the position past the end. Size 10 at position 15 then gives 0
    // rather than -5, and the read succeeds with a count of 0.
    const int64 available = std::max<int64>(m_size - m_position, 0);
    const int32 count = static_cast<int32>(std::clamp<int64>(numBytes, 0, available));
    if (count > 0 && !buffer)
        return kInvalidArgument;
    if (count > 0)
        std::copy_n(getData() + m_position, count, static_cast<char*>(buffer));
    m_position += count;
    if (numBytesRead)
        *numBytesRead = count;
    return kResultOk;
}

tresult MemoryStream::write(void* buffer, int32 numBytes, int32* numBytesWritten) {
    if (numBytes < 0 || (numBytes > 0 && !buffer))
        return kInvalidArgument;
    OwnBytes();
    const int64 end = m_position + numBytes;
    // Writing past the end fills the gap with zeros: 3 bytes at position 10 of a 4-byte stream
    // make 13 bytes, of which 4 to 9 are zero.
    if (end > static_cast<int64>(m_bytes.size()))
        m_bytes.resize(static_cast<size_t>(end));
    std::copy_n(static_cast<const char*>(buffer), numBytes, m_bytes.data() + m_position);
    m_position = end;
    m_size = std::max(m_size, end);
    if (numBytesWritten)
        *numBytesWritten = numBytes;
    return kResultOk;
}

tresult MemoryStream::seek(int64 position, int32 mode, int64* result) {
    int64 origin = 0;
    if (mode == kIBSeekCur)
        origin = m_position;
    else if (mode == kIBSeekEnd)
        origin = m_size;
    else if (mode != kIBSeekSet)
        return kInvalidArgument;
    // Tests the offset before adding it, so the sum cannot overflow.
    if (position < -origin || position > std::numeric_limits<int32>::max() - origin)
        return kInvalidArgument;
    m_position = origin + position;
    if (result)
        *result = m_position;
    return kResultOk;
}

tresult MemoryStream::tell(int64* position) {
    if (!position)
        return kInvalidArgument;
    *position = m_position;
    return kResultOk;
}

tresult MemoryStream::getStreamSize(int64& size) {
    size = m_size;
    return kResultOk;
}

tresult MemoryStream::setStreamSize(int64 size) {
    if (size < 0 || size > std::numeric_limits<int32>::max())
        return kInvalidArgument;
    OwnBytes();
    m_bytes.resize(static_cast<size_t>(size));
    m_size = size;
    return kResultOk;
}

void MemoryStream::OwnBytes() {
    if (!m_borrowed)
        return;
    m_bytes.assign(m_borrowed, m_borrowed + m_size);
    m_borrowed = nullptr;
}

} // namespace Steinberg
