#include "rtas/RTASStreams.h"

namespace QuarxExt::RTASPlugin {

using Quarx::Audio::DSP::CAudioStream;
using Quarx::Audio::DSP::CAudioStreams;

void CRTASStreams::Bind(std::span<float* const> buffers, int frames) {
    for (size_t channel = 0; channel < m_streams.size(); ++channel)
        BindChannel(channel, channel < buffers.size() ? buffers[channel] : nullptr, frames);
}

void CRTASStreams::BindShared(int firstChannel, int channels, float* buffer, int frames) {
    const size_t end = std::min<size_t>(firstChannel + channels, m_streams.size());
    for (size_t channel = firstChannel; channel < end; ++channel)
        BindChannel(channel, buffer, frames);
}

void CRTASStreams::BindChannel(size_t channel, float* buffer, int frames) {
    if (buffer)
        m_streams[channel].SetBuffer(buffer, frames);
    else
        m_streams[channel] = CAudioStream(&m_spareSample, frames, 0, 0);
}

CAudioStreams& CRTASStreams::GetFirst(int channels) {
    const int count = std::min(channels, GetCount());
    if (!m_view || m_view->GetCount() != count)
        m_view.emplace(count, m_streams.data(), false);
    return *m_view;
}

} // namespace QuarxExt::RTASPlugin
