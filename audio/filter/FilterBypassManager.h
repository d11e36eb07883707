#pragma once

#include "audio/ProcessContext.h"
#include "audio/filter/Filter.h"
#include "audio/streams/DynamicAudioStream.h"

namespace Quarx::Audio::DSP {

/// Bypass for a filter that has none of its own. While bypassed, the outputs carry the inputs delayed by the filter's
/// latency, the filter runs on silence and MIDI passes straight through.
///
/// Bypassing crossfades the output to the dry signal and then fades the filter's input out; the way back is the
/// reverse. Each stage lasts the crossfade time or the latency, whichever is longer. Without latency the switch is
/// immediate.
///
/// `Init` and `SetCrossfadeTime` are [main], where processing is set up, the rest [audio]. Blocks allocate nothing
/// while their size and the latency stay within what `Init` saw.
class CFilterBypassManager {
public:
    /// Call it after the filter's own `Init`. The filter is borrowed.
    void Init(IFilter* filter, double sampleRate, int maxBlockSize);
    void SetCrossfadeTime(double milliseconds);

    /// Ends a transition at once.
    void Reset();

    /// A change during a transition reverses it. Inline, as every block sets it.
    void SetBypass(bool bypass) {
        if (m_filter)
            m_filter->SetBypass(bypass);
        if (bypass != m_bypassed)
            Switch(bypass);
    }
    bool IsBypassed() const { return m_bypassed; }

    /// Inputs that the context lacks read as silence. Inline as far as a block that goes to the filter as it is.
    void Process(const ProcessContext& context) {
        if (!m_filter)
            return;
        if (!m_filter->HandlesBypass()) {
            UpdateLatency();
            if (!TakesBlocksAsTheyAre()) {
                ProcessAround(context);
                return;
            }
        }
        m_filter->Process(context);
    }
    /// Answers what the filter's `ProcessSilence` answered.
    bool ProcessSilence(const ProcessContext& context);

    /// In frames, as the filter last told it.
    int GetLatency() const { return m_latency; }
    void UpdateLatency() {
        if (m_filter)
            m_latency = m_filter->GetLatency();
    }

private:
    enum class EState { kInputFade, kOutputCrossfade, kSteady };
    class CBlock;

    void Switch(bool bypass);

    // Steady and not bypassed, a filter without latency gets the host's block untouched, and the lines need not keep
    // the past: the block costs no more than the filter's own call.
    bool TakesBlocksAsTheyAre() {
        if (m_state != EState::kSteady || m_bypassed || m_latency >= 1)
            return false;
        if (!m_delayLinesEmpty)
            EmptyDelayLines();
        return true;
    }
    /// A block that a transition, the bypass or the latency keeps from the filter as it is.
    void ProcessAround(const ProcessContext& context);
    void EmptyDelayLines();
    const IConstAudioStreams& DelayDryInput(const IConstAudioStreams& inputs, int frames);
    ProcessContext RedirectOutputs(ProcessContext context, int channels);
    void RunOutputCrossfade(CBlock& block);
    void RunInputFade(CBlock& block);
    bool RunBypassed(CBlock& block);
    int CountInputs() const;
    int CountOutputs() const;

    IFilter* m_filter = nullptr;
    double m_sampleRate = 0;
    int m_latency = 0;
    bool m_bypassed = false;
    EState m_state = EState::kSteady;
    float m_gain = 0; ///< Of the processed signal in a crossfade, of the filter's input in an input fade.
    float m_step = 0; ///< Per frame; negative on the way to bypass.
    /// Each line has a length of 0. With the fields above, what a steady block reads.
    bool m_delayLinesEmpty = false;
    CDynamicAudioStreams m_processed;
    CDynamicAudioStreams m_delayLines;
};

} // namespace Quarx::Audio::DSP
