#pragma once

#include "audio/streams/AudioStreams.h"

#include <span>
#include <vector>

namespace QuarxExt::RTASPlugin {

/// One side of a filter's audio, laid over the host's buffers block by block. A channel without a buffer is a single
/// sample: silence on the input side, and a sink on the output side. Audio thread; only construction allocates.
class CRTASStreams {
public:
    explicit CRTASStreams(int maxChannels) : m_streams(maxChannels) {}

    /// Gives the first channels the buffers, which may be null, and the rest none.
    void Bind(std::span<float* const> buffers, int frames);

    /// Lets several channels share one buffer, as far as there are channels.
    void BindShared(int firstChannel, int channels, float* buffer, int frames);

    /// Valid until the next block.
    Quarx::Audio::DSP::CAudioStreams GetFirst(int channels);

private:
    void BindChannel(size_t channel, float* buffer, int frames);

    std::vector<Quarx::Audio::DSP::CAudioStream> m_streams;
    float m_spareSample = 0;
};

} // namespace QuarxExt::RTASPlugin
