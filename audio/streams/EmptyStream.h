#pragma once

#include "audio/streams/AudioStream.h"

namespace Quarx::Audio::DSP {

/// Any number of frames in a single sample: silence to read, or a sink for an output that leads nowhere.
class CEmptyStream : public virtual IAudioStream {
public:
    CEmptyStream() = default;
    explicit CEmptyStream(int frames) : m_length(frames) {}

    void SetLength(int frames) { m_length = frames; }

    const float* GetConstBuffer() const override { return &m_sample; }
    float* GetBuffer() override { return &m_sample; }
    int GetLength() const override { return m_length; }
    int GetStride() const override { return 0; }
    bool IsSilent() const override { return m_sample == 0; }

    void SetSilent(bool silent) override {
        if (silent)
            m_sample = 0;
    }

private:
    float m_sample = 0;
    int m_length = 0;
};

/// Any number of channels that are all one empty stream. Made for the stack: it allocates nothing.
class CEmptyStreams : public virtual IAudioStreams {
public:
    CEmptyStreams(int count, int frames) : m_count(count), m_stream(frames) {}

    void SetLength(int frames) { m_stream.SetLength(frames); }

    int GetCount() const override { return m_count; }
    const IAudioStream& GetConstAt(int) const override { return m_stream; }
    IAudioStream& GetAt(int) override { return m_stream; }

private:
    int m_count;
    CEmptyStream m_stream;
};

} // namespace Quarx::Audio::DSP
