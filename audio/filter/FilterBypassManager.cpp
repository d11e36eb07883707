/*
 * Moves a filter in and out of bypass, with fades when a crossfade time is set. Going in, the
 * output crossfades from the filter to the dry input, then the filter's input is faded out; coming
 * back runs both steps in reverse. m_state names the step, m_gain its progress and the sign of
 * m_step its direction. The dry input is delayed by m_latency frames to line up with the filter's
 * output. SetCrossfadeTime uses the sample rate and latency, so Init goes first.
 */
#include "audio/filter/FilterBypassManager.h"

#include "audio/layout/IOConfiguration.h"
#include "audio/streams/EmptyStream.h"
#include "audio/streams/StreamFunctions.h"

#include <cstring>

namespace Quarx::Audio::DSP {
namespace {

constexpr double kMillisecondsPerSecond = 1.0 / 0.001f;

class CDummyMidiTarget : public MIDI::IMIDITarget {
public:
    bool SendEvent(const MIDI::IConstMIDIEvent&) override { return true; }
    bool SendEvents(const MIDI::IConstMIDIEvents&) override { return true; }
};

/// The channels of a collection, which may be null, followed by silent ones up to a count.
class CPaddedStreams : public IConstAudioStreams {
public:
    CPaddedStreams(const IConstAudioStreams* streams, int leastCount, int frames)
        : m_streams(streams), m_present(streams ? streams->GetCount() : 0), m_leastCount(leastCount),
          m_silence(frames) {}

    int GetCount() const override { return std::max(m_present, m_leastCount); }

    const IAudioStream& GetConstAt(int index) const override {
        return index < m_present ? (*m_streams)[index] : m_silence;
    }

private:
    const IConstAudioStreams* m_streams;
    int m_present;
    int m_leastCount;
    CEmptyStream m_silence;
};

/// Leaves the line holding the last `latency` frames before the block, followed by the block.
void FeedDelayLine(CDynamicAudioStream& line, const IAudioStream& input, int latency, int frames) {
    // With latency 4 and 7 samples left by a block of 3, a block of 2 moves samples 3 to 6 to the
    // front and writes the new ones at 4 and 5. Readers take the first 2, which are 4 frames old.
    // Missing history becomes zeros.
    const int length = line.GetLength();
    const int recorded = std::min(length, latency);
    line.Resize(std::max(length, latency + frames));
    float* samples = line.GetBuffer();
    std::memmove(samples + latency - recorded, samples + length - recorded, recorded * sizeof(float));
    std::fill_n(samples, latency - recorded, 0.0f);
    // This can only shrink the line, and the code below counts on the pointer still being good.
    line.Resize(latency + frames);

    CAudioStream block(samples + latency, frames);
    CopyStream(input, block, frames);
}

} // namespace

/// What the steps of one block share. Making it passes the MIDI through and advances the delay lines.
class CFilterBypassManager::CBlock {
    // Members are built in this order: these before the public ones that may refer to them, and
    // inputs before dry, which reads it. A block can point into itself, so it must not be copied.
    CoreUtilities::TDynamicCollection<MIDI::CMIDIEvent, MIDI::IConstMIDIEvent> m_noEvents;
    CDummyMidiTarget m_dummyTarget;
    CEmptyStreams m_noOutputs{0, 0};

public:
    CBlock(CFilterBypassManager& manager, const ProcessContext& host, const IConstAudioStreams* hostInputs)
        : context(host), inputs(hostInputs, manager.CountInputs(), host.frames),
          dry(&manager.DelayDryInput(inputs, host.frames), 1, host.frames),
          outputs(host.outputs ? *host.outputs : m_noOutputs) {
        // MIDI changes over at once, while the audio may still fade: the host's events go straight
        // to its target and the filter gets none.
        if (!manager.m_bypassed || !host.midiTarget)
            return;
        if (host.midiEvents)
            host.midiTarget->SendEvents(*host.midiEvents);
        context.midiEvents = &m_noEvents;
        context.midiTarget = &m_dummyTarget;
    }

    ProcessContext context; ///< For the filter.
    const CPaddedStreams inputs;
    const CPaddedStreams dry;
    IAudioStreams& outputs;
};

void CFilterBypassManager::Init(IFilter* filter, double sampleRate, int maxBlockSize) {
    m_filter = filter;
    m_sampleRate = sampleRate;
    if (filter) {
        filter->SetBypass(m_bypassed);
        UpdateLatency();
        // Wide enough for inputs and outputs alike, because RunInputFade lets the filter work in
        // place.
        ResizeStreams(m_processed, std::max(CountInputs(), CountOutputs()), maxBlockSize);
        ResizeStreams(m_delayLines, CountInputs(), m_latency + std::max(maxBlockSize, 0));
        ClearStreams(m_delayLines);
        m_delayLinesEmpty = false;
    }
    Reset();
}

void CFilterBypassManager::SetCrossfadeTime(double milliseconds) {
    float step = 0;
    if (m_sampleRate > 0 && milliseconds > 0) {
        // A fade lasts at least as long as the latency, so the faded-in input has come through the
        // filter before its output is heard. At 48000 Hz and 10 ms the step would be about 1/480,
        // but a latency of 1024 lowers it to 1/1024.
        const float limit = m_latency > 0 ? 1.0f / static_cast<float>(m_latency) : 0.0f;
        step = std::min(static_cast<float>(kMillisecondsPerSecond / (m_sampleRate * milliseconds)), limit);
    }
    m_step = m_bypassed ? -step : step;
    // A fade with no step would never end.
    if (step == 0)
        m_state = EState::kSteady;
}

void CFilterBypassManager::Reset() {
    m_state = EState::kSteady;
    m_gain = m_bypassed ? 0 : 1;
}

void CFilterBypassManager::Switch(bool bypass) {
    m_bypassed = bypass;
    // The sign is flipped, not set, so the caller must pass a value that differs from the current
    // one. A running fade keeps its state and gain, and turns back from where it is.
    m_step = -m_step;
    if (m_step != 0 && m_state == EState::kSteady) {
        m_state = bypass ? EState::kOutputCrossfade : EState::kInputFade;
        m_gain = bypass ? 1 : 0;
    }
}

void CFilterBypassManager::ProcessAround(const ProcessContext& context) {
    CBlock block(*this, context, context.inputs);
    if (m_state == EState::kOutputCrossfade) {
        RunOutputCrossfade(block);
    } else if (m_state == EState::kInputFade) {
        RunInputFade(block);
    } else if (m_bypassed) {
        block.context.inputs = nullptr;
        RunBypassed(block);
    } else {
        m_filter->Process(block.context);
    }
}

bool CFilterBypassManager::ProcessSilence(const ProcessContext& context) {
    if (!m_filter)
        return false;
    if (m_filter->HandlesBypass())
        return m_filter->ProcessSilence(context);

    UpdateLatency();
    CBlock block(*this, context, nullptr);
    // A silent block has no input to fade, so an input fade waits where it is.
    if (m_state != EState::kOutputCrossfade)
        return m_bypassed ? RunBypassed(block) : m_filter->ProcessSilence(block.context);

    const bool computed = m_filter->ProcessSilence(RedirectOutputs(block.context, CountOutputs()));
    if (!CrossfadeStreams(block.dry, m_processed, block.outputs, context.frames, &m_gain, m_step))
        m_state = EState::kSteady;
    return computed;
}

void CFilterBypassManager::EmptyDelayLines() {
    // Should the latency come back, what the lines hold will no longer be the recent past.
    ResizeStreams(m_delayLines, m_delayLines.GetCount(), 0);
    m_delayLinesEmpty = true;
}

const IConstAudioStreams& CFilterBypassManager::DelayDryInput(const IConstAudioStreams& inputs, int frames) {
    if (m_latency < 1) {
        EmptyDelayLines();
        return inputs;
    }
    m_delayLinesEmpty = false;
    m_delayLines.Resize(CountInputs(), false);
    for (int channel = 0; channel < m_delayLines.GetCount(); ++channel)
        FeedDelayLine(m_delayLines[channel], inputs[channel], m_latency, frames);
    return m_delayLines;
}

ProcessContext CFilterBypassManager::RedirectOutputs(ProcessContext context, int channels) {
    ResizeStreams(m_processed, channels, context.frames);
    context.outputs = &m_processed;
    return context;
}

void CFilterBypassManager::RunOutputCrossfade(CBlock& block) {
    m_filter->Process(RedirectOutputs(block.context, CountOutputs()));
    if (CrossfadeStreams(block.dry, m_processed, block.outputs, block.context.frames, &m_gain, m_step))
        return;
    // A negative step is on its way into bypass, so the filter's input still has to fade out from
    // 1; a positive one has arrived at full gain.
    m_state = m_step < 0 ? EState::kInputFade : EState::kSteady;
    m_gain = 1;
}

void CFilterBypassManager::RunInputFade(CBlock& block) {
    ProcessContext inPlace = RedirectOutputs(block.context, std::max(CountInputs(), CountOutputs()));
    inPlace.inputs = &m_processed;
    // Has to read the inputs before the outputs are written below, in case the host uses the same
    // memory for both.
    const bool fading = FadeStreams(block.inputs, m_processed, inPlace.frames, &m_gain, m_step);
    m_filter->Process(inPlace);
    CopyStreams(block.dry, block.outputs, inPlace.frames);
    if (fading)
        return;
    m_state = m_step < 0 ? EState::kSteady : EState::kOutputCrossfade;
    m_gain = 0;
}

bool CFilterBypassManager::RunBypassed(CBlock& block) {
    // The filter keeps running on silence so that its tail dies away unheard.
    const bool computed = m_filter->ProcessSilence(RedirectOutputs(block.context, CountOutputs()));
    CopyStreams(block.dry, block.outputs, block.context.frames);
    return computed;
}

// Relies on a filter whose own Init has already chosen the configuration.
int CFilterBypassManager::CountInputs() const {
    return m_filter->GetIOConfiguration().GetInputs().GetCount();
}

int CFilterBypassManager::CountOutputs() const {
    return m_filter->GetIOConfiguration().GetOutputs().GetCount();
}

} // namespace Quarx::Audio::DSP
