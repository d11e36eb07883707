#pragma once

#include "audio/streams/AudioStream.h"
#include "foundation/core/Collection.h"

#include <vector>

namespace Quarx::Audio::DSP {

/// A contiguous stream that owns a growable buffer.
class CDynamicAudioStream : public virtual IAudioStream {
public:
    /// Keeps the frames that both lengths share and zeroes new ones. Allocates only beyond the longest length so far.
    void Resize(int frames) { m_samples.resize(static_cast<size_t>(std::max(frames, 0))); }

    const float* GetConstBuffer() const override { return m_samples.data(); }
    float* GetBuffer() override;
    int GetLength() const override { return static_cast<int>(m_samples.size()); }
    int GetStride() const override { return 1; }
    bool IsSilent() const override { return m_silent; }

    /// Zeroes the frames whenever the flag changes.
    void SetSilent(bool silent) override;

    /// Zeroes the frames and leaves the flag alone.
    void Clear();

private:
    std::vector<float> m_samples;
    bool m_silent = false;
};

using CDynamicAudioStreams = CoreUtilities::TDynamicCollection<CDynamicAudioStream, IAudioStream>;

/// Sets the numbers of channels and frames, keeping spare storage for later blocks.
void ResizeStreams(CDynamicAudioStreams& streams, int channels, int frames);

} // namespace Quarx::Audio::DSP
