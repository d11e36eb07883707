/*
 * Handles copying, buffer ownership and the silence flag of a stream. The pointer used for access
 * is kept apart from the one that frees, so the same code serves borrowed and owned memory.
 */
#include "audio/streams/AudioStream.h"

#include "audio/streams/StreamFunctions.h"

#include <algorithm>

namespace Quarx::Audio::DSP {

CAudioStream::CAudioStream(float* buffer, int size, int offset, int stride, bool ownsBuffer)
    : m_buffer(buffer), m_ownedBuffer(ownsBuffer ? buffer : nullptr), m_offset(offset), m_size(size), m_stride(stride) {
}

CAudioStream& CAudioStream::operator=(const CAudioStream& other) {
    if (this == &other)
        return *this;
    m_offset = other.m_offset;
    m_size = other.m_size;
    m_stride = other.m_stride;
    m_silent = other.m_silent;
    m_ownedBuffer.reset();
    // The length is already that of `other`, as size and stride were copied above. With offset 1,
    // stride 2 and 4 frames, 1 + 3 * 2 + 1 = 8 samples are copied, so the offset still fits.
    if (other.m_ownedBuffer && GetLength() > 0) {
        // An interleaved buffer ends before the stride of its last frame does.
        const int samples = m_offset + (GetLength() - 1) * m_stride + 1;
        m_ownedBuffer = std::make_unique<float[]>(samples);
        std::copy_n(other.m_buffer, samples, m_ownedBuffer.get());
    }
    m_buffer = other.m_ownedBuffer ? m_ownedBuffer.get() : other.m_buffer;
    return *this;
}

std::unique_ptr<CAudioStream> CAudioStream::CreateWithBuffer(int frames) {
    return std::make_unique<CAudioStream>(frames > 0 ? new float[frames]() : nullptr, frames, 0, 1, true);
}

void CAudioStream::SetOwnedBuffer(float* buffer, bool ownsBuffer) {
    // Resetting to the pointer already held would free the buffer still in use.
    if (buffer != m_ownedBuffer.get())
        m_ownedBuffer.reset(ownsBuffer ? buffer : nullptr);
}

float* CAudioStream::GetBuffer() {
    // The caller may write anything through the pointer, so the promise of zeroes ends here.
    m_silent = false;
    return GetFirstFrame();
}

void CAudioStream::SetSilent(bool silent) {
    if (silent && !m_silent)
        Clear();
    m_silent = silent;
}

void CAudioStream::Clear() {
    ZeroFrames(GetFirstFrame(), m_stride, GetLength());
}

} // namespace Quarx::Audio::DSP
