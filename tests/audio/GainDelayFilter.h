#pragma once

#include "audio/filter/BaseCoreDSPFilter.h"
#include "audio/filter/FilterPropertiesVariations.h"
#include "audio/filter/ProductInfo.h"
#include "audio/layout/ProcessInfo.h"

#include <vector>

namespace Quarx::Testing {

/// Delays one channel by its latency and applies a gain that glides within a block. It sends one MIDI event a block.
/// Beside the gain (default 2) it has a second parameter and one input of every other kind.
class CGainDelayFilter : public Audio::DSP::CBaseCoreDSPFilter {
public:
    explicit CGainDelayFilter(int latency = 0);
    ~CGainDelayFilter() override;

    using CBaseCoreDSPFilter::GetConnectedInputsCount;
    using CBaseCoreDSPFilter::GetConnectedOutputsCount;
    using CBaseCoreDSPFilter::IsBypassed;
    using CBaseCoreDSPFilter::SetLatency;
    using CBaseCoreDSPFilter::SetTailSize;

    IFilter* Clone() const override;
    const Audio::DSP::IConstFilterProductInfo& GetProductInfo() const override { return m_product; }
    const Audio::DSP::IProcessInfo& GetProcessInfo() const override { return layouts; }
    bool HandlesBypass() const override { return handlesBypass; }

    Audio::DSP::CProcessInfo layouts{1, 1};
    bool handlesBypass = false;
    double gain = 0;
    int skippedFrames = 0;
    int receivedEvents = 0;

private:
    void OnParamsChanged(const Audio::DSP::IConstParamsValues& values) override { gain = values[0]; }
    void OnFramesSkipped(int frames) override { skippedFrames += frames; }

    void ProcessBlock(const Audio::DSP::IConstAudioStreams& inputs, Audio::DSP::IAudioStreams& outputs, int frames,
                      const Audio::DSP::IConstFilterPropertiesVariations* variations) override;
    void OnBlockProcessed(const Audio::DSP::ProcessContext& context) override;

    Audio::DSP::CFilterProductInfo m_product;
    std::vector<float> m_line;
    size_t m_position = 0;
};

} // namespace Quarx::Testing
