#pragma once

#include "datamodel/links/MultipleCaptureObjectLink.h"
#include "datamodel/links/MuxFunctions.h"
#include "datamodel/links/ParamMapping.h"

namespace Quarx::DataModel::Objects {

/// Combines parameters with a mux function, at first "max", and shapes the result with the response curve.
/// Reversal gives 1 minus the result, normalized or not.
class CMultipleCaptureParamLink : public TMultipleCaptureObjectLink<IConstCaptureParam, ICaptureParam>,
                                  public CParamMapping {
public:
    /// With null the link writes nothing.
    void SetMuxFunction(MuxFunction function);
    using CParamMapping::SetResponseCurveFunction;

    /// A source's change counts only while its value, or its position when normalized, is within the enabled
    /// thresholds. An update that no source caused then writes only the targets that lie outside them.
    void SetTriggerMin(double threshold) { m_triggerMin.value = threshold; }
    void SetTriggerMax(double threshold) { m_triggerMax.value = threshold; }
    void EnableTriggerMin(bool enable) { m_triggerMin.enabled = enable; }
    void EnableTriggerMax(bool enable) { m_triggerMax.enabled = enable; }

    void Update(IConstCaptureParam* cause) override;

private:
    struct Threshold {
        double value = 0;
        bool enabled = false;
    };

    void OnMappingChanged() override { UpdateAfterSetting(); }
    bool PassesTriggers(const IConstCaptureParam& param) const;
    double ComputeValue() const;

    MuxFunction m_muxFunction = GetMuxFunction("max");
    Threshold m_triggerMin;
    Threshold m_triggerMax;
};

} // namespace Quarx::DataModel::Objects
