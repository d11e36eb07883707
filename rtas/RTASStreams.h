#pragma once

#include "audio/streams/AudioStreams.h"

#include <span>
#include <vector>

namespace QuarxExt::RTASPlugin {

/// [audio] One side of a filter's audio, laid over the host's buffers block by block. A channel without a buffer is a
/// single sample: silence on the input side, and a sink on the output side. Only construction allocates.
class CRTASStreams {
public:
    explicit CRTASStreams(int maxChannels);

    /// Gives the first channels that the view shows the buffers, which may be null, and the rest of them none. Inline,
    /// as an adapter binds its streams in every block; no one reads the streams past the view.
    void Bind(std::span<float* const> buffers, int frames) {
        const size_t shown = static_cast<size_t>(m_view.GetCount());
        for (size_t channel = 0; channel < shown; ++channel)
            BindChannel(channel, channel < buffers.size() ? buffers[channel] : nullptr, frames);
    }

    /// Lets several channels share one buffer, as far as there are channels.
    void BindShared(int firstChannel, int channels, float* buffer, int frames);

    /// Chooses how many of the first channels the view shows, as far as there are channels. Not during a block.
    void SetViewCount(int channels);

    /// The channels that `SetViewCount` chose, none at first. Valid while the streams live; the buffers that it shows
    /// are valid until the next block.
    Quarx::Audio::DSP::CAudioStreams& GetView() { return m_view; }

    int GetCount() const { return static_cast<int>(m_streams.size()); }

private:
    // Every stream here owns no buffer and starts at its first sample: it is built so, and so is a spare.
    void BindChannel(size_t channel, float* buffer, int frames) {
        if (buffer)
            m_streams[channel].Repoint(buffer, frames);
        else
            BindSpare(channel, frames);
    }
    /// Kept out of line, so that binding a buffer stays small.
    [[gnu::noinline]] void BindSpare(size_t channel, int frames);

    std::vector<Quarx::Audio::DSP::CAudioStream> m_streams;
    Quarx::Audio::DSP::CAudioStreams m_view{0, nullptr, false};
    float m_spareSample = 0;
};

} // namespace QuarxExt::RTASPlugin
