#pragma once

#include "audio/filter/BaseCoreDSPFilter.h"
#include "audio/filter/FilterPropertiesVariations.h"
#include "audio/filter/ProductInfo.h"
#include "audio/layout/ProcessInfo.h"

namespace Quarx::Testing {

/// Delays one channel by its latency and applies a gain that glides within a block. It sends one MIDI event a block.
/// Beside the gain (default 2) it has a second parameter and one input of every other kind.
class CGainDelayFilter : public Audio::DSP::CBaseCoreDSPFilter {
public:
    explicit CGainDelayFilter(int latency = 0) : m_line(latency + 1) {
        using namespace DataModel::Objects;
        m_paramInfos.Append(std::make_unique<CParamInfo>(kParamTypeReal, 0, 10, 2, "Gain"));
        m_paramInfos.Append(std::make_unique<CParamInfo>(kParamTypeReal, 0, 10, 7, "Other"));
        m_stringInfos.Append(std::make_unique<CStringInfo>("Label", "", "none"));
        m_curveInfos.Append(std::make_unique<CCurveInfo>("Shape", "", m_paramInfos[0], m_paramInfos[1]));
        m_surfaceInfos.Resize(1);
        m_customPropertyInfos.Resize(1);
        SetLatency(latency);
        SetTailSize(latency);
    }

    using CBaseCoreDSPFilter::GetConnectedInputsCount;
    using CBaseCoreDSPFilter::GetConnectedOutputsCount;
    using CBaseCoreDSPFilter::IsBypassed;
    using CBaseCoreDSPFilter::SetLatency;
    using CBaseCoreDSPFilter::SetTailSize;

    IFilter* Clone() const override { return new CGainDelayFilter(GetLatency()); }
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
                      const Audio::DSP::IConstFilterPropertiesVariations* variations) override {
        double slope = 0;
        if (variations) {
            SetProperties(variations->GetCurrentProperties());
            for (const auto& entry : variations->GetVariations(Audio::DSP::kParams))
                slope = entry[0];
        }
        for (int frame = 0; frame < frames && inputs.GetCount() > 0 && outputs.GetCount() > 0; ++frame) {
            m_line[m_position] = inputs[0].GetConstBuffer()[frame * inputs[0].GetStride()];
            m_position = (m_position + 1) % m_line.size();
            outputs[0].GetBuffer()[frame] = static_cast<float>(m_line[m_position] * (gain + slope * frame));
        }
        if (variations)
            SetProperties(variations->GetPendingProperties());
    }

    void OnBlockProcessed(const Audio::DSP::ProcessContext& context) override {
        if (context.midiEvents && context.midiTarget) {
            receivedEvents += context.midiEvents->GetCount();
            context.midiTarget->SendEvent(Audio::MIDI::CMIDIEvent());
        }
    }

    Audio::DSP::CFilterProductInfo m_product;
    std::vector<float> m_line;
    size_t m_position = 0;
};

} // namespace Quarx::Testing
