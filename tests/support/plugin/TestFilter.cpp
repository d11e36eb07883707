/*
 * Scales audio by a gain, records what it is given in `m_seen` and feeds that back as outputs.
 * `SetProperties` stores the flagged inputs, and `ProcessBlock` measures the peak and applies the
 * gain. `CollectNewData` then copies the peak and the block count to the output values, while
 * `PublishOutputs` echoes the objects and flags those that changed. The options decide which
 * parameters and objects are declared at construction.
 */
#include "tests/support/plugin/TestFilter.h"

#include "audio/TransportInfo.h"
#include "audio/filter/FilterPropertiesVariations.h"
#include "audio/streams/StreamFunctions.h"

#include <algorithm>
#include <cmath>

namespace Quarx::Testing {
namespace {

using namespace Audio::DSP;
using namespace DataModel::Objects;

CLegacyPresets GetBuiltInPresets() {
    // Values stand in the order of `EParam`: `kLoud` is gain 2, mode 3, trigger 0. The arrays are
    // static, so they outlive every `CLegacyPresets` made from them.
    static constexpr double kSilent[] = {0, 0, 0};
    static constexpr double kLoud[] = {2, 3, 0};
    static const SLegacyPreset presets[] = {{"Silent", CParamsValues(CTestFilter::kParamCount, kSilent)},
                                            {"Loud", CParamsValues(CTestFilter::kParamCount, kLoud)}};
    return CLegacyPresets(std::ssize(presets), presets);
}

} // namespace

CTestFilter::CTestFilter(STestFilterOptions options)
    : m_options(std::move(options)), m_productInfo("Test Maker", m_options.name, "1.0", "", "", 0),
      m_processInfo(m_options.inputs, m_options.outputs),
      m_presets(m_options.hasBuiltInPresets ? GetBuiltInPresets() : CLegacyPresets()) {
    SetLatency(m_options.latency);
    // The order must match `EParam`, whose values index these parameters in `SetProperties`.
    m_paramInfos.Append(std::make_unique<CParamInfo>(kParamTypeReal, 0, 2, 1, "Gain", "x"));
    m_paramInfos.Append(std::make_unique<CParamInfo>(kParamTypeInteger, 0, 3, 0, "Mode"));
    m_paramInfos.Append(std::make_unique<CParamInfo>(kParamTypeTrigger, 0, 1, 0, "Trigger"));
    if (m_options.hasOutputParams)
        AddOutputParams();
    if (m_options.hasObjects)
        AddObjects();
}

void CTestFilter::AddOutputParams() {
    m_outputParamInfos.Append(std::make_unique<CParamInfo>(kParamTypeReal, 0, 1, 0, "Peak"));
    m_privateOutputParamInfos.Append(std::make_unique<CParamInfo>(kParamTypeInteger, 0, 1e9, 0, "Blocks"));
    m_outputValues.Resize(1);
    m_privateValues.Resize(1);
}

void CTestFilter::AddObjects() {
    for (auto* infos : {&m_stringInfos, &m_outputStringInfos})
        infos->Append(std::make_unique<CStringInfo>("Text", "", "initial"));
    for (auto* infos : {&m_curveInfos, &m_outputCurveInfos})
        infos->Append(std::make_unique<CCurveInfo>("Curve"));
    for (auto* infos : {&m_surfaceInfos, &m_outputSurfaceInfos})
        infos->Append(std::make_unique<CSurfaceInfo>("Surface"));
    for (auto* infos : {&m_customPropertyInfos, &m_outputCustomPropertyInfos}) {
        CCustomPropertyInfo& info = infos->Append(std::make_unique<CCustomPropertyInfo>());
        info.SetName("Property");
        info.SetDefaultValue(CTestPropertyValue());
    }

    // The list keeps the address of `m_text`, so `PublishOutputs` changes the text in place and
    // never touches the list.
    m_strings.Append(m_text.data());
    m_curves.Append(m_curve);
    m_surfaces.Append(m_surface);
    m_properties.Append(m_property);
    // One flag per kind, for its single object at index 0.
    for (CDirtyFlags& flags : m_flags)
        flags.Resize(1);
}

IOutputDataSync* CTestFilter::GetOutputDataSync() {
    // The option only decides whether `m_sync` is handed out; it advances in either case.
    if (m_options.hasOwnSync)
        return &m_sync;
    return nullptr;
}

void CTestFilter::Report(std::string_view call) const {
    // Calling an empty `std::function` would throw.
    if (m_options.onCall)
        m_options.onCall(call);
}

void CTestFilter::OnSampleRateChanged(const ProcessingSetup& setup) {
    Report("Init");
    ++m_seen.inits;
    m_seen.setup = setup;
    m_seen.sampleRate = GetSampleRate();
}

// Only what is flagged is taken, so that a missing flag shows.
void CTestFilter::SetProperties(const IConstFilterProperties& properties) {
    Report("SetProperties");
    // `m_seen.params` starts with zeros, not with the declared defaults, so the output is silent
    // until a flagged gain arrives.
    for (int index = 0; index < kParamCount; ++index) {
        if (properties.GetDirtyFlags(kParams)[index].IsDirty())
            m_seen.params[index] = properties.GetParamsValues()[index];
    }
    if (properties.IsAnyDirty(kStrings)) {
        // Clearing first and copying at most 63 characters keeps a zero at the end: of a text of
        // 70, the first 63 remain.
        m_seen.text = {};
        std::string_view(properties.GetStrings()[0].Get()).copy(m_seen.text.data(), m_seen.text.size() - 1);
    }
    if (properties.IsAnyDirty(kCurves))
        m_seen.curve = properties.GetCurves()[0].Get().Evaluate(0);
    if (properties.IsAnyDirty(kSurfaces))
        m_seen.surface = properties.GetSurfaces()[0].Get().Evaluate(0, 0);
    if (properties.IsAnyDirty(kCustomProperties))
        m_seen.property = CTestPropertyValue::From(properties.GetCustomPropertyValues()[0].Get()).number;
}

void CTestFilter::ProcessBlock(const IConstAudioStreams& inputs, IAudioStreams& outputs, int frames,
                               const IConstFilterPropertiesVariations* variations) {
    Report("ProcessBlock");
    // Taken before any audio is touched, so a new gain holds for this whole block. Without
    // variations the earlier values stay.
    if (variations)
        SetProperties(variations->GetPendingProperties());
    ++m_seen.blocks;
    m_sync.Advance(frames);

    // Measured before the outputs are written, so it is the input's peak even if both share
    // buffers: 0.5 at gain 2 still gives 0.5. An input without a buffer counts as silence. With a
    // stride of 2, frame 3 is read at index 6.
    m_peak = 0;
    for (const IAudioStream& input : inputs) {
        for (int frame = 0; input.GetConstBuffer() && frame < frames; ++frame)
            m_peak = std::max(m_peak, std::abs(input.GetConstBuffer()[frame * input.GetStride()]));
    }
    // The gain is applied in place to the copy, so this has to come first.
    CopyStreamsSilenceRest(inputs, outputs, frames);
    ScaleStreams(outputs, static_cast<float>(m_seen.params[kGain]), frames);
}

void CTestFilter::OnBlockProcessed(const ProcessContext& context) {
    // Without a transport, the last tempo and position stay.
    if (context.transport) {
        m_seen.tempo = context.transport->GetTempo();
        m_seen.samplePosition = context.transport->GetSamplePosition();
    }
    if (!context.midiEvents)
        return;
    m_seen.midiEvents += context.midiEvents->GetCount();
    if (m_options.echoesMIDI && context.midiTarget)
        context.midiTarget->SendEvents(*context.midiEvents);
}

// Skipped frames still advance the sync, as processed ones do, but leave no peak behind.
void CTestFilter::OnFramesSkipped(int frames) {
    m_seen.skippedFrames += frames;
    m_sync.Advance(frames);
    m_peak = 0;
}

void CTestFilter::CollectNewData() {
    Report("UpdateOutputs");
    ++m_seen.updates;
    m_outputValues.SetValue(0, m_peak);
    m_privateValues.SetValue(0, m_seen.blocks);
}

void CTestFilter::PublishOutputs() {
    // Without objects the flags were never given a size, so there is nothing to index below.
    if (!m_options.hasObjects)
        return;
    const auto flagIf = [this](EInputKind kind, bool changed) {
        if (changed)
            m_flags[kind][0].SetDirty();
    };
    // `exchange` stores the new text and answers the old one, so one step updates and compares.
    // Going from "a" to "b" sets the flag; a repeated "b" does not. Flags are only set here, not
    // cleared.
    flagIf(kStrings, std::exchange(m_text, m_seen.text) != m_seen.text);
    flagIf(kCurves, m_curve.GetValue() != m_seen.curve);
    flagIf(kSurfaces, m_surface.GetValue() != m_seen.surface);
    flagIf(kCustomProperties, std::exchange(m_property.number, m_seen.property) != m_seen.property);
    // Must follow the comparisons above, which need the previous values.
    m_curve.SetValue(m_seen.curve);
    m_surface.SetValue(m_seen.surface);
}

} // namespace Quarx::Testing
