/*
 * Points a fixed set of streams at the host's buffers, or at one shared spare sample where a
 * channel has none.
 */
#include "rtas/RTASStreams.h"

#include <algorithm>

namespace QuarxExt::RTASPlugin {

using Quarx::Audio::DSP::CAudioStream;
using Quarx::Audio::DSP::CAudioStreams;

CRTASStreams::CRTASStreams(int maxChannels) : m_streams(maxChannels) {
}

void CRTASStreams::BindShared(int firstChannel, int channels, float* buffer, int frames) {
    // Cut to the view: with 3 channels shown, sharing 2 from channel 2 binds just channel 2.
    const size_t end = std::min<size_t>(firstChannel + channels, m_view.GetCount());
    for (size_t channel = firstChannel; channel < end; ++channel)
        BindChannel(channel, buffer, frames);
}

void CRTASStreams::BindSpare(size_t channel, int frames) {
    m_streams[channel] = CAudioStream(&m_spareSample, frames, 0, 0);
}

void CRTASStreams::SetViewCount(int channels) {
    m_view = CAudioStreams(std::clamp(channels, 0, GetCount()), m_streams.data(), false);
}

} // namespace QuarxExt::RTASPlugin
