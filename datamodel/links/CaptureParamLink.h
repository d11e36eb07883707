#pragma once

#include "datamodel/links/CaptureObjectLink.h"
#include "datamodel/links/ParamMapping.h"

namespace Quarx::DataModel::Objects {

/// A link between parameters that maps the value on its way, and maps it anew when the target's range changes.
/// A change of an option writes the target at once, also while the link is off or paused, unless it is modify-only.
class CCaptureParamLink : public TBaseCaptureObjectLink<IConstCaptureParam, ICaptureParam>,
                          public CRelativeParamMapping {
public:
    explicit CCaptureParamLink(IConstCaptureParam* source = nullptr, ICaptureParam* target = nullptr);

    using CParamMapping::SetResponseCurve;
    using CParamMapping::SetResponseCurveFunction;
    void SetResponseCurve(const Math::IFunction* curve, bool owned) { SetResponseCurveFunction(curve, owned); }

    void Update() override;

private:
    void OnMappingChanged() override { UpdateUnlessModifyOnly(); }
    void OnEnabled() override { m_lastSourceValue = GetSource()->GetValue(); }
    void OnTargetDetaching() override { m_targetInfoListener.Disconnect(); }
    void OnTargetAttached() override;
    void OnTargetInfoChanged();

    double m_lastSourceValue = 0;
    Core::CConnection m_targetInfoListener;
};

} // namespace Quarx::DataModel::Objects
