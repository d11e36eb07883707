/*
 * A test filter that delays the first channel and multiplies it by a gain gliding in a straight
 * line through a block. It also counts what it receives, so tests can see whether it ran.
 */
#include "tests/audio/GainDelayFilter.h"

#include "audio/midi/MIDIEvent.h"

#include <memory>

namespace Quarx::Testing {

// The ring has one cell more than the latency, so the cell after the one just written holds the
// sample from latency frames ago. With latency 0 it is the same cell.
CGainDelayFilter::CGainDelayFilter(int latency) : m_line(latency + 1) {
    using namespace DataModel::Objects;
    m_paramInfos.Append(std::make_unique<CParamInfo>(kParamTypeReal, 0, 10, 2, "Gain"));
    m_paramInfos.Append(std::make_unique<CParamInfo>(kParamTypeReal, 0, 10, 7, "Other"));
    m_stringInfos.Append(std::make_unique<CStringInfo>("Label", "", "none"));
    // Refers to the two parameter infos as its axes, so they must be appended first.
    m_curveInfos.Append(std::make_unique<CCurveInfo>("Shape", "", m_paramInfos[0], m_paramInfos[1]));
    m_surfaceInfos.Resize(1);
    m_customPropertyInfos.Resize(1);
    SetLatency(latency);
    SetTailSize(latency);
}

CGainDelayFilter::~CGainDelayFilter() = default;

Audio::DSP::IFilter* CGainDelayFilter::Clone() const {
    // Carries over the latency alone; gain and counters start afresh.
    return new CGainDelayFilter(GetLatency());
}

void CGainDelayFilter::ProcessBlock(const Audio::DSP::IConstAudioStreams& inputs, Audio::DSP::IAudioStreams& outputs,
                                    int frames, const Audio::DSP::IConstFilterPropertiesVariations* variations) {
    double slope = 0;
    if (variations) {
        SetProperties(variations->GetCurrentProperties());
        // The first value of an entry is the change of gain per frame.
        for (const auto& entry : variations->GetVariations(Audio::DSP::kParams))
            slope = entry[0];
    }
    for (int frame = 0; frame < frames && inputs.GetCount() > 0 && outputs.GetCount() > 0; ++frame) {
        m_line[m_position] = inputs[0].GetConstBuffer()[frame * inputs[0].GetStride()];
        m_position = (m_position + 1) % m_line.size();
        outputs[0].GetBuffer()[frame] = static_cast<float>(m_line[m_position] * (gain + slope * frame));
    }
    // Lands exactly on the target, which later blocks without variations then hold.
    if (variations)
        SetProperties(variations->GetPendingProperties());
}

void CGainDelayFilter::OnBlockProcessed(const Audio::DSP::ProcessContext& context) {
    if (context.midiEvents && context.midiTarget) {
        receivedEvents += context.midiEvents->GetCount();
        context.midiTarget->SendEvent(Audio::MIDI::CMIDIEvent());
    }
}

} // namespace Quarx::Testing
