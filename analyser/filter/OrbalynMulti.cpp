/*
 * Connects the stereo-field analysis to the filter framework. Hooks of the base class pass on the
 * sample rate, the parameters and the audio, and `PublishOutputs` brings the resulting levels into
 * the curve tables and flags those that changed. The audio is only read; nothing is written to the
 * output streams. Curves, flags and level tables share the indexes of `ECurve`, which the
 * constructor sets up before anything can be published.
 */
#include "analyser/filter/OrbalynMulti.h"

#include "audio/filter/FilterPropertiesVariations.h"
#include "audio/filter/ProductInfo.h"

#include <algorithm>

namespace PluginsFilters {

using namespace Quarx;
using namespace Quarx::Audio::DSP;

namespace {

/// A missing channel is silent, and a single one feeds both sides. `count` is that of the inputs.
inline ChannelView ViewOf(const IConstAudioStreams& inputs, int count, int channel) {
    // Static because the view returned below points at it after the call has ended. With a stride
    // of 0 every frame reads this one sample, so no silent buffer as long as the block is needed.
    static constexpr float kSilence = 0;
    if (count > 0) {
        // With one input, channel 1 becomes min(1, 0) = 0, so both sides read the same stream. A
        // stream without a buffer falls through to silence.
        const IAudioStream& stream = inputs.GetConstAt(std::min(channel, count - 1));
        if (const float* samples = stream.GetConstBuffer())
            return {samples, stream.GetStride()};
    }
    return {&kSilence, 0};
}

// The limits lie halfway between the whole numbers, so a value that is slightly off still finds
// its law: 0.4 gives the first, 1.2 the second and 1.5 the third.
EPanLaw ToPanLaw(double value) {
    if (value < 0.5)
        return EPanLaw::kPowerCosine;
    return value < 1.5 ? EPanLaw::kCosine : EPanLaw::kLinear;
}

} // namespace

COrbalynMulti::COrbalynMulti() : m_processInfo(2, 0), m_zones(3, true) {
    m_processInfo.GetInput(0).SetName("Left");
    m_processInfo.GetInput(1).SetName("Right");
    SetParamInfos(GetAnalyserParamInfos());
    SetOutputCurveInfos(GetAnalyserCurveInfos());
    MakeCurves();
}

void COrbalynMulti::MakeCurves() {
    // Three constant pieces joined at -1 and 1: the curve is 1 outside the two hard sides and 0
    // between them.
    m_zones.SetFunction(0, new Math::CConstantFunction(1));
    m_zones.SetFunction(1, new Math::CConstantFunction(0));
    m_zones.SetFunction(2, new Math::CConstantFunction(1));
    m_zones.SetJoinPoint(0, -1);
    m_zones.SetJoinPoint(1, 1);

    // There are `kZones` level curves, that is three, and they go in first so that the zones land
    // at index `kZones`. The table's size must stay `kPositionCount`, the number of values that
    // the analysis writes over.
    for (LevelCurve& curve : m_levelCurves) {
        curve.GetTable() = Core::TSplineTable<double>(kPositionCount, -kPositionLimit, kPositionLimit);
        m_curves.Append(curve);
    }
    m_curves.Append(m_zones);

    m_curveFlags.Resize(kCurveCount);
    // The zones stand still and `PublishOutputs` leaves them out, so this is the one place that
    // flags them for drawing.
    m_curveFlags.GetAt(kZones).SetDirty();
}

const IConstFilterProductInfo& COrbalynMulti::GetProductInfo() const {
    return GetAnalyserProductInfo();
}

void COrbalynMulti::OnSampleRateChanged(const ProcessingSetup&) {
    m_analysis.SetSampleRate(GetSampleRate());
}

void COrbalynMulti::OnParamsChanged(const IConstParamsValues& values) {
    m_analysis.SetSettings({.precisionPercent = values.GetValue(kPrecision),
                            .attackMilliseconds = values.GetValue(kAttack),
                            .releaseMilliseconds = values.GetValue(kRelease),
                            .peakResetSeconds = values.GetValue(kPeakReset),
                            .absoluteThresholdDecibels = values.GetValue(kAbsoluteThreshold),
                            .relativeThresholdDecibels = values.GetValue(kRelativeThreshold),
                            .gainDecibels = values.GetValue(kGain),
                            .panLaw = ToPanLaw(values.GetValue(kPanLaw))});
    // Each trigger is asked in a statement of its own, since asking also stores the new value.
    // Joining them with a short-circuiting "or" would leave a change unnoted, to fire at a later
    // call.
    if (HasTriggered(kResetPeak, values))
        m_analysis.ResetMaximum();
    if (HasTriggered(kResetAverage, values))
        m_analysis.ResetAverage();
    if (HasTriggered(kSync, values))
        m_analysis.Reset();
}

// Any change counts, from 0 to 1 as well as from 1 to 0, and a repeated value does not. The stored
// values begin at 0, the triggers' default, so a first call with defaults resets nothing.
bool COrbalynMulti::HasTriggered(EParam trigger, const IConstParamsValues& values) {
    const double value = values.GetValue(trigger);
    return std::exchange(m_triggerValues[trigger], value) != value;
}

// On a cache line of its own start, as every block passes here.
[[gnu::aligned(64)]] void COrbalynMulti::ProcessBlock(const IConstAudioStreams& inputs, IAudioStreams&, int frames,
                                                      const IConstFilterPropertiesVariations* variations) {
    // The current properties are set before the audio is analysed and the pending ones only after
    // it, so the pending values do not affect this call's analysis.
    if (variations)
        SetProperties(variations->GetCurrentProperties());
    const int count = inputs.GetCount();
    m_analysis.Process(ViewOf(inputs, count, 0), ViewOf(inputs, count, 1), frames);
    if (variations)
        SetProperties(variations->GetPendingProperties());
}

// A curve that stands still is not flagged, which spares the editor a redraw.
void COrbalynMulti::PublishOutputs() {
    Publish(kInstant, [this](double* values) { return m_analysis.PublishInstant(values); });
    Publish(kMaximum, [this](double* values) { return m_analysis.PublishMaximum(values); });
    Publish(kAverage, [this](double* values) { return m_analysis.PublishAverage(values); });
}

// `curve` indexes the level tables too, so it must be below `kZones`. The analysis compares with
// what the table holds from the last time, so nothing else may write to it.
template <class Fill>
void COrbalynMulti::Publish(ECurve curve, Fill&& fill) {
    if (m_levelCurves[curve].GetTable().Assign(kFirstPublished, kEndPublished, fill))
        m_curveFlags.GetAt(curve).SetDirty();
}

} // namespace PluginsFilters
