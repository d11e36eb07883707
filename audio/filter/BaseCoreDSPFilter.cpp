/*
 * Takes a filter through setup, parameter changes and silence by calling the hooks that a derived
 * filter overrides. ProcessSilence feeds it silent blocks, counted in m_silentFrames, until the
 * tail is over; from then on SkipBlock clears the outputs instead, unless the filter still asks to
 * run.
 */
#include "audio/filter/BaseCoreDSPFilter.h"

#include "audio/filter/FilterPropertiesVariations.h"
#include "audio/layout/LayoutQueries.h"
#include "audio/streams/EmptyStream.h"
#include "audio/streams/StreamFunctions.h"

#include <limits>

namespace Quarx::Audio::DSP {
namespace {

// A negative request means all channels, and a larger one is cut down: of 2 channels, -1 gives 2
// and 6 gives 2.
int CountConnected(int requested, const IChannelInfos& channels) {
    return requested < 0 ? channels.GetCount() : std::min(requested, channels.GetCount());
}

int CopyInfos(auto& infos, const auto& source) {
    infos.Resize(source.GetCount());
    for (int index = 0; index < source.GetCount(); ++index)
        infos[index].CopyFrom(source[index]);
    return infos.GetCount();
}

} // namespace

void CBaseCoreDSPFilter::Init(double sampleRate, const ProcessingSetup& setup) {
    m_configurationIndex = setup.ioConfigurationIndex;
    m_connectedInputs = CountConnected(setup.inputChannels, GetIOConfiguration().GetInputs());
    m_connectedOutputs = CountConnected(setup.outputChannels, GetIOConfiguration().GetOutputs());
    m_sampleRate = sampleRate;
    // Without a reset, OnParamsChanged is not called from here, so whatever depends on both the
    // rate and the parameters must be refreshed in this hook.
    OnSampleRateChanged(setup);
    if (setup.reset) {
        CFilterProperties defaults;
        defaults.ResizeAndReset(*this);
        SetProperties(defaults);
    }
    m_silentFrames = 0;
    OnReset();
}

void CBaseCoreDSPFilter::SetProperties(const IConstFilterProperties& properties) {
    if (properties.IsAnyDirty(kParams))
        OnParamsChanged(properties.GetParamsValues());
}

const IIOConfiguration& CBaseCoreDSPFilter::GetIOConfiguration() const {
    return DSP::GetIOConfiguration(GetProcessInfo(), m_configurationIndex);
}

bool CBaseCoreDSPFilter::ProcessSilence(const ProcessContext& context) {
    if (!context.outputs)
        return false;
    const int tail = GetTailSize();
    // Tested before the block is counted, so a block that starts inside the tail runs whole: with
    // a tail of 100 and blocks of 64, those starting at 0 and 64 run, and the one at 128 is
    // skipped.
    const bool isNeeded = tail < 0 || m_silentFrames < tail || NeedsProcessingWhenSilent();
    // No tail is longer than this, so the count need not go further.
    m_silentFrames = std::min<int64_t>(m_silentFrames + context.frames, std::numeric_limits<int>::max());
    if (!isNeeded) {
        SkipBlock(context);
        return false;
    }

    const CEmptyStreams silence(GetIOConfiguration().GetInputs().GetCount(), context.frames);
    ProcessContext silentContext = context;
    silentContext.inputs = &silence;
    // Not Process, which would set the count back to zero so that the tail never ended.
    RunBlock(silentContext);
    return true;
}

// Keeps the order used around a sample loop, so the filter ends up with the pending values
// although nothing was computed.
void CBaseCoreDSPFilter::SkipBlock(const ProcessContext& context) {
    if (context.variations)
        SetProperties(context.variations->GetCurrentProperties());
    OnFramesSkipped(context.frames);
    ClearStreams(*context.outputs);
    if (context.variations)
        SetProperties(context.variations->GetPendingProperties());
}

void CBaseCoreDSPFilter::UpdateOutputs() {
    OnBeforeCollectNewData();
    CollectNewData();
}

int CBaseCoreDSPFilter::SetParamInfos(const IParamInfos& infos) {
    return CopyInfos(m_paramInfos, infos);
}

int CBaseCoreDSPFilter::SetOutputParamInfos(const IParamInfos& infos) {
    return CopyInfos(m_outputParamInfos, infos);
}

int CBaseCoreDSPFilter::SetOutputStringInfos(const IStringInfos& infos) {
    return CopyInfos(m_outputStringInfos, infos);
}

int CBaseCoreDSPFilter::SetOutputCurveInfos(const ICurveInfos& infos) {
    return CopyInfos(m_outputCurveInfos, infos);
}

int CBaseCoreDSPFilter::SetOutputSurfaceInfos(const ISurfaceInfos& infos) {
    return CopyInfos(m_outputSurfaceInfos, infos);
}

} // namespace Quarx::Audio::DSP
