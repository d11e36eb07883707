#pragma once

#include "audio/AudioProcessor.h"
#include "hosting/processing/BlockSlice.h"
#include "hosting/processing/ChannelBuffers.h"
#include "hosting/processing/MultiChannelDelayLine.h"

#include <atomic>

namespace Quarx::Audio::PluginHost {

/// What the processors of all formats have in common: the started and bypassed states, the channel buffers, the
/// slicing of long blocks, and the bypass for a plug-in that has none. A format's `Process` reads:
///
///     if (!bypassesItself && BypassThroughDelay(context))
///         return;
///     RenderInSlices(context, [&](const BlockSlice& slice) { /* call the plug-in with GetBuffers() */ });
///     GetBuffers().CopyBack(context, outputs);
class CHostedAudioProcessor : public virtual Plugin::IAudioProcessor {
public:
    /// The block size that a plug-in is promised when the host promises none.
    static constexpr int kSliceFrames = 1024;

    void Start() override { SetStarted(true); }
    void Stop() override { SetStarted(false); }
    void Reset() override {}

    /// [any]
    void SetBypass(bool bypass) override { m_bypassed = bypass; }
    bool IsBypassed() const override { return m_bypassed; }

    void SetParamValue(int index, double value) override;

    /// [any] What the plug-in was told.
    double GetSampleRate() const { return m_sampleRate; }
    int GetHostBlockSize() const;

protected:
    static constexpr double kInitialSampleRate = 44100;

    /// Tells the plug-in of a change of the started state.
    virtual void OnStartedChanged(bool started) = 0;

    /// The first step of `Init`: stops, and takes over the sample rate and the block size.
    void BeginInit(double sampleRate, const DSP::ProcessingSetup& setup);
    /// Sizes the buffers and the delay line for the plug-in's channels, the block size and the present latency.
    void AllocateChannelBuffers(int inputs, int outputs);
    /// Sizes the delay line again for the latency as it is now, for plug-ins that know it only once active.
    void MakeRoomForLatency();
    CChannelBuffers& GetBuffers() { return m_buffers; }

    /// While bypassed, plays the inputs delayed by the latency and answers true. Otherwise only records them.
    bool BypassThroughDelay(const DSP::ProcessContext& context);

    /// Calls `render(slice)` at least once, with the buffers pointing at the slice. A block is cut only when the host
    /// gave no maximum block size.
    template <class Renderer>
    void RenderInSlices(const DSP::ProcessContext& context, Renderer render) {
        const int longest = m_maxBlockSize == kNoMaximum ? kSliceFrames : context.frames;
        m_buffers.Bind(context);
        int start = 0;
        for (; context.frames - start > longest; start += longest) {
            render(BlockSlice{start, longest, false});
            m_buffers.Advance(longest);
        }
        render(BlockSlice{start, context.frames - start, true});
    }

private:
    static constexpr int kBeforeInit = -1;
    static constexpr int kNoMaximum = 0;

    void SetStarted(bool started);

    std::atomic<double> m_sampleRate = kInitialSampleRate;
    std::atomic<int> m_maxBlockSize = kBeforeInit;
    std::atomic<bool> m_bypassed = false;
    bool m_started = false;
    CChannelBuffers m_buffers;
    CMultiChannelDelayLine m_delayLine;
};

} // namespace Quarx::Audio::PluginHost
