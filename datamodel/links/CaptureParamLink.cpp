/*
 * Drives a target parameter from a source through the mapping, either by value or by the source's
 * steps. A change to the target's description also triggers an update, since the mapped result
 * depends on its range.
 */
#include "datamodel/links/CaptureParamLink.h"

namespace Quarx::DataModel::Objects {

CCaptureParamLink::CCaptureParamLink(IConstCaptureParam* source, ICaptureParam* target)
    : TBaseCaptureObjectLink(source, target) {
    // The base constructor cannot reach this override, so the first target is attached here.
    CCaptureParamLink::OnTargetAttached();
}

void CCaptureParamLink::Update() {
    IConstCaptureParam* source = GetSource();
    if (!source)
        return;
    const double value = source->GetValue();
    const bool wanted = !IsModifyOnly() || Differs(value, m_lastSourceValue);
    if (ICaptureParam* target = GetTarget(); target && wanted) {
        const auto map = [&](double x) { return MapValue(x, source->GetInfo(), target->GetInfo()); };
        target->SetValue(IsRelative() ? map(value) + target->GetValue() - map(m_lastSourceValue) : map(value));
    }
    // Remembered even when nothing was written, so the next relative step starts from the latest
    // source value.
    m_lastSourceValue = value;
}

void CCaptureParamLink::OnTargetAttached() {
    if (GetTarget())
        m_targetInfoListener = {GetTarget()->GetInfo().GetChangedEvent(), [this] { OnTargetInfoChanged(); }};
}

void CCaptureParamLink::OnTargetInfoChanged() {
    if (!IsModifyOnly())
        OnSourceChanged();
}

} // namespace Quarx::DataModel::Objects
