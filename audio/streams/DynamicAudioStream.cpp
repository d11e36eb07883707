/*
 * Keeps the silence flag consistent with the samples, and sizes whole sets of growable streams.
 */
#include "audio/streams/DynamicAudioStream.h"

namespace Quarx::Audio::DSP {

float* CDynamicAudioStream::GetBuffer() {
    m_silent = false;
    return m_samples.data();
}

void CDynamicAudioStream::SetSilent(bool silent) {
    if (std::exchange(m_silent, silent) != silent)
        Clear();
}

void CDynamicAudioStream::Clear() {
    std::ranges::fill(m_samples, 0.0f);
}

void ResizeStreams(CDynamicAudioStreams& streams, int channels, int frames) {
    // The channel count comes first, so that channels just added get their frames too.
    streams.Resize(channels, false);
    for (CDynamicAudioStream& stream : streams)
        stream.Resize(frames);
}

} // namespace Quarx::Audio::DSP
