/*
 * Keeps the state that hosted processors share, and passes blocks through a delay while bypassed.
 * `BeginInit` has to run before `AllocateChannelBuffers`, which takes its block length from the
 * maximum stored there. `BypassThroughDelay` belongs in each block, bypassed or not, so that the
 * delay line has recent signal when the bypass is switched on.
 */
#include "hosting/processing/HostedAudioProcessor.h"

#include <algorithm>
#include <utility>

namespace Quarx::Audio::PluginHost {

void CHostedAudioProcessor::SetParamValue(int index, double value) {
    auto& params = GetParams();
    if (index >= 0 && index < params.GetCount())
        params[index].SetValue(value);
}

int CHostedAudioProcessor::GetHostBlockSize() const {
    const int frames = m_maxBlockSize;
    return frames > 0 ? frames : kSliceFrames;
}

void CHostedAudioProcessor::BeginInit(double sampleRate, const DSP::ProcessingSetup& setup) {
    Stop();
    m_sampleRate = sampleRate;
    m_maxBlockSize = std::max(setup.maxBlockSize, kNoMaximum);
}

void CHostedAudioProcessor::AllocateChannelBuffers(int inputs, int outputs) {
    m_buffers.Configure(inputs, outputs, GetHostBlockSize());
    // Only a channel with both an input and an output can pass through: 1 input and 2 outputs give
    // one delayed channel.
    m_delayLine.Configure(GetLatency(), std::min(m_buffers.GetInputsCount(), m_buffers.GetOutputsCount()));
}

void CHostedAudioProcessor::MakeRoomForLatency() {
    constexpr int kKeepChannels = -1;
    m_delayLine.Configure(GetLatency(), kKeepChannels);
}

bool CHostedAudioProcessor::BypassThroughDelay(const DSP::ProcessContext& context) {
    // Read once, so that the branch and the answer agree even if another thread switches the
    // bypass in between.
    const bool bypassed = m_bypassed;
    m_delayLine.SetDelay(GetLatency());
    if (bypassed)
        m_delayLine.Process(context);
    else
        m_delayLine.Feed(context);
    return bypassed;
}

void CHostedAudioProcessor::SetStarted(bool started) {
    if (std::exchange(m_started, started) != started)
        OnStartedChanged(started);
}

} // namespace Quarx::Audio::PluginHost
