#include "rtas/RTASStreams.h"

#include <algorithm>

namespace QuarxExt::RTASPlugin {

using Quarx::Audio::DSP::CAudioStream;
using Quarx::Audio::DSP::CAudioStreams;

CRTASStreams::CRTASStreams(int maxChannels) : m_streams(maxChannels) {
}

// The view never shows more than the streams, and no one reads the streams past it.
void CRTASStreams::BindShown(std::span<float* const> buffers, int frames) {
    const size_t shown = static_cast<size_t>(m_view.GetCount());
    const size_t given = std::min(buffers.size(), shown);
    for (size_t channel = 0; channel < given; ++channel)
        BindChannel(channel, buffers[channel], frames);
    for (size_t channel = given; channel < shown; ++channel)
        BindChannel(channel, nullptr, frames);
}

void CRTASStreams::BindShared(int firstChannel, int channels, float* buffer, int frames) {
    const size_t end = std::min<size_t>(firstChannel + channels, m_view.GetCount());
    for (size_t channel = firstChannel; channel < end; ++channel)
        BindChannel(channel, buffer, frames);
}

void CRTASStreams::BindChannel(size_t channel, float* buffer, int frames) {
    if (buffer)
        m_streams[channel].SetBuffer(buffer, frames);
    else
        BindSpare(channel, frames);
}

void CRTASStreams::BindSpare(size_t channel, int frames) {
    m_streams[channel] = CAudioStream(&m_spareSample, frames, 0, 0);
}

void CRTASStreams::SetViewCount(int channels) {
    m_view = CAudioStreams(std::clamp(channels, 0, GetCount()), m_streams.data(), false);
}

} // namespace QuarxExt::RTASPlugin
