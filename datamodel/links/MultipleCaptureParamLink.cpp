/*
 * Brings the sources to a common scale, combines them into one number and converts that to each
 * target's own range. The thresholds decide first whether a source's change counts at all; the
 * source that caused the update is not written.
 */
#include "datamodel/links/MultipleCaptureParamLink.h"

namespace Quarx::DataModel::Objects {

void CMultipleCaptureParamLink::SetMuxFunction(MuxFunction function) {
    m_muxFunction = function;
    UpdateAfterSetting();
}

void CMultipleCaptureParamLink::Update(IConstCaptureParam* cause) {
    if ((cause && !PassesTriggers(*cause)) || GetSources().empty() || !m_muxFunction)
        return;
    const double value = ComputeValue();
    const bool onlyOutsideTriggers = !cause && (m_triggerMin.enabled || m_triggerMax.enabled);
    ForEachTarget(cause, [&](ICaptureParam& target) {
        if (!onlyOutsideTriggers || !PassesTriggers(target))
            target.SetValue(FromPosition(value, target.GetInfo()));
    });
}

bool CMultipleCaptureParamLink::PassesTriggers(const IConstCaptureParam& param) const {
    const double value = ToPosition(param.GetValue(), param.GetInfo());
    // Written as a negation so that NaN counts as too low when the minimum is enabled.
    const bool tooLow = m_triggerMin.enabled && !(value >= m_triggerMin.value);
    const bool tooHigh = m_triggerMax.enabled && value > m_triggerMax.value;
    return !tooLow && !tooHigh;
}

double CMultipleCaptureParamLink::ComputeValue() const {
    std::vector<double> values;
    values.reserve(GetSources().size());
    for (const IConstCaptureParam* source : GetSources())
        values.push_back(ToPosition(source->GetValue(), source->GetInfo()));

    double result = GetCurve().Evaluate(m_muxFunction(values));
    // The clamp comes before the reversal: a curve result of 1.2 becomes 1 and then 0 when
    // reversed, not -0.2.
    if (IsNormalized())
        result = ClampToRange(result, 0, 1);
    return IsReverse() ? 1 - result : result;
}

} // namespace Quarx::DataModel::Objects
