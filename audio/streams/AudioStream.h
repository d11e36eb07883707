#pragma once

#include "foundation/core/Vector.h"

#include <memory>

namespace Quarx::Audio::DSP {

/// [owner] One channel of one block. Frame i is the sample at buffer + i * stride; with a stride of 0 all frames are
/// one sample.
class IAudioStream {
public:
    virtual ~IAudioStream() = default;

    /// The first frame; may be null.
    virtual const float* GetConstBuffer() const = 0;
    /// The first frame, for writing: the stream stops being silent.
    virtual float* GetBuffer() = 0;

    /// In frames.
    virtual int GetLength() const = 0;
    virtual int GetStride() const = 0;

    /// The flag promises that every frame is 0, so raising it zeroes them.
    virtual bool IsSilent() const = 0;
    virtual void SetSilent(bool silent) = 0;
};

using IConstAudioStreams = Containers::IConstVector<IAudioStream>;
using IAudioStreams = Containers::IVector<IAudioStream>;

/// A stream over a buffer of the caller's, or over one that it owns. A copy shares the first and duplicates the second.
class CAudioStream final : public virtual IAudioStream {
public:
    /// `size` is frames * stride, or the frames for a stride of 0. An owned buffer comes from `new[]`.
    explicit CAudioStream(float* buffer = nullptr, int size = 0, int offset = 0, int stride = 1,
                          bool ownsBuffer = false);
    CAudioStream(const CAudioStream& other) { *this = other; }
    CAudioStream& operator=(const CAudioStream& other);

    static std::unique_ptr<CAudioStream> CreateWithBuffer(int frames);

    /// Points the stream at contiguous frames, of which it makes no promise of silence. Inline, as a host adapter
    /// points its streams at the host's buffers in every block.
    void SetBuffer(float* buffer, int frames, bool ownsBuffer = false) {
        if (ownsBuffer || m_ownedBuffer)
            SetOwnedBuffer(buffer, ownsBuffer);
        m_buffer = buffer;
        m_offset = 0;
        m_size = frames;
        m_stride = 1;
        m_silent = false;
    }

    /// As `SetBuffer`, for a stream that owns no buffer and has no offset, as one stays that is only built without
    /// them and pointed at buffers: it writes only what a new buffer changes.
    void Repoint(float* buffer, int frames) {
        m_buffer = buffer;
        m_size = frames;
        m_stride = 1;
        m_silent = false;
    }

    const float* GetConstBuffer() const override { return GetFirstFrame(); }
    float* GetBuffer() override;
    int GetLength() const override { return m_stride == 0 ? m_size : m_size / m_stride; }
    int GetStride() const override { return m_stride; }
    bool IsSilent() const override { return m_silent; }
    void SetSilent(bool silent) override;

    /// Zeroes the frames and leaves the flag alone.
    void Clear();

private:
    void SetOwnedBuffer(float* buffer, bool ownsBuffer);
    float* GetFirstFrame() const { return m_buffer ? m_buffer + m_offset : nullptr; }

    float* m_buffer = nullptr;
    std::unique_ptr<float[]> m_ownedBuffer;
    int m_offset = 0;
    int m_size = 0;
    int m_stride = 1;
    bool m_silent = false;
};

} // namespace Quarx::Audio::DSP
