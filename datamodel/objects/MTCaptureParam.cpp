/*
 * Keeps a parameter's value within its described range and notifies only when the clamped value
 * differs.
 */
#include "datamodel/objects/MTCaptureParam.h"

#include "datamodel/Helpers.h"

namespace Quarx::DataModel::Objects {

CMTCaptureParam::CMTCaptureParam(const IConstParamInfo& info)
    : m_value(ClampToRange(info.GetDefault(), info.GetMin(), info.GetMax())) {
    GetInfo().CopyFrom(info);
}

void CMTCaptureParam::SetValue(double value) {
    const double clamped = ClampToRange(value, GetInfo().GetMin(), GetInfo().GetMax());
    // With a range of 0 to 1, writing 3 while holding 1 fires nothing.
    if (!Differs(clamped, m_value))
        return;
    m_value = clamped;
    NotifyValueChanged();
}

} // namespace Quarx::DataModel::Objects
