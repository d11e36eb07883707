#pragma once

#include "audio/streams/AudioStream.h"
#include "foundation/core/Ownership.h"

namespace Quarx::Audio::DSP {

/// An array of streams, seen as the channels of a block.
class CAudioStreams final : public virtual IAudioStreams {
public:
    /// A view over existing records; it allocates nothing. An owned array comes from `new[]`.
    CAudioStreams(int count, CAudioStream* streams, bool ownsStreams);
    /// New records without buffers.
    explicit CAudioStreams(int count = 0);
    /// New records over the buffers, without frames until `SetBuffers`.
    CAudioStreams(float* const* buffers, int count);

    /// Each record owns a buffer of that many frames.
    static std::unique_ptr<CAudioStreams> CreateWithBuffers(int count, int frames);

    /// Points record i at buffer i. Allocates nothing.
    void SetBuffers(float* const* buffers, int frames);

    int GetCount() const override { return m_count; }
    const IAudioStream& GetConstAt(int index) const override { return m_streams[index]; }
    IAudioStream& GetAt(int index) override { return m_streams[index]; }

private:
    CAudioStream* m_streams;
    std::unique_ptr<CAudioStream[]> m_ownedStreams;
    int m_count;
};

/// One stream, or none, where a collection is expected.
class CAudioStreamToStreams : public virtual IAudioStreams {
public:
    explicit CAudioStreamToStreams(IAudioStream* stream, bool owned = false) : m_stream(stream, owned) {}

    int GetCount() const override { return m_stream ? 1 : 0; }
    const IAudioStream& GetConstAt(int) const override { return *m_stream; }
    IAudioStream& GetAt(int) override { return *m_stream; }

private:
    Core::TOwnership<IAudioStream> m_stream;
};

} // namespace Quarx::Audio::DSP
