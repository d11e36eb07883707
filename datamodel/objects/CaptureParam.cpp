/*
 * Clamps each value to the description's range before storing it, and compares only the clamped
 * result.
 */
#include "datamodel/objects/CaptureParam.h"

#include "datamodel/Helpers.h"

namespace Quarx::DataModel::Objects {

CCaptureParam::CCaptureParam(const IConstParamInfo& info) {
    ListenToInfo();
    GetInfo().CopyFrom(info);
    // The description must be copied first, since its range limits the default.
    StoreClamped(info.GetDefault());
}

void CCaptureParam::SetValue(double value) {
    StoreClamped(value);
    m_valueSetEvent.Notify();
}

void CCaptureParam::StoreClamped(double value) {
    if (StoreIfChanged(m_value, ClampToRange(value, GetInfo().GetMin(), GetInfo().GetMax())))
        NotifyValueChanged();
}

} // namespace Quarx::DataModel::Objects
