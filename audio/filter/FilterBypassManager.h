#pragma once

#include "audio/ProcessContext.h"
#include "audio/streams/DynamicAudioStream.h"

namespace Quarx::Audio::DSP {

class IFilter;

/// Bypass for a filter that has none of its own. While bypassed, the outputs carry the inputs delayed by the filter's
/// latency, the filter runs on silence and MIDI passes straight through.
///
/// Bypassing crossfades the output to the dry signal and then fades the filter's input out; the way back is the
/// reverse. Each stage lasts the crossfade time or the latency, whichever is longer. Without latency the switch is
/// immediate.
///
/// `Init` and `SetCrossfadeTime` run where processing is set up, the rest on the audio thread. Blocks allocate nothing
/// while their size and the latency stay within what `Init` saw.
class CFilterBypassManager {
public:
    /// Call it after the filter's own `Init`. The filter is borrowed.
    void Init(IFilter* filter, double sampleRate, int maxBlockSize);
    void SetCrossfadeTime(double milliseconds);

    /// Ends a transition at once.
    void Reset();

    /// A change during a transition reverses it.
    void SetBypass(bool bypass);
    bool IsBypassed() const { return m_bypassed; }

    /// Inputs that the context lacks read as silence.
    void Process(const ProcessContext& context);
    /// Answers what the filter's `ProcessSilence` answered.
    bool ProcessSilence(const ProcessContext& context);

    /// In frames, as the filter last told it.
    int GetLatency() const { return m_latency; }
    void UpdateLatency();

private:
    enum class EState { kInputFade, kOutputCrossfade, kSteady };
    class CBlock;

    bool TakesBlocksAsTheyAre();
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
    CDynamicAudioStreams m_processed;
    CDynamicAudioStreams m_delayLines;
    bool m_delayLinesEmpty = false; ///< Each line has a length of 0.
};

} // namespace Quarx::Audio::DSP
