#include "datamodel/derived/CaptureParamAnimation.h"

namespace Quarx::DataModel::Objects {

CCaptureParamAnimation::CCaptureParamAnimation(System::ITimerProvider* timerProvider, ICaptureParam* target)
    : m_link(timerProvider) {
    m_link.Enable(true);
    CCaptureParamAnimation::Connect(target);
}

void CCaptureParamAnimation::Connect(ICaptureParam* target) {
    Disconnect();
    if (!target)
        return;
    GetInfo().CopyFrom(target->GetInfo());
    m_link.SetTarget(target);
    SetValue(target->GetValue());
    m_link.SetSource(this);
    m_targetListener = {target->GetValueChangedEvent(), [this] { OnTargetValueChanged(); }};
    m_targetInfoListener = {target->GetInfo().GetChangedEvent(),
                            [this, target] { GetInfo().CopyFrom(target->GetInfo()); }};
}

void CCaptureParamAnimation::Disconnect() {
    m_targetListener.Disconnect();
    m_targetInfoListener.Disconnect();
    m_link.Disconnect();
}

void CCaptureParamAnimation::SetValue(double value) {
    const CScopedFlag setting(m_setting);
    if (StoreIfChanged(m_value, value))
        NotifyValueChanged();
}

void CCaptureParamAnimation::Enable(bool enable) {
    if (enable == IsEnabled())
        return;
    m_link.SetDuration(enable ? m_duration : 0);
    CEnable::Enable(enable);
}

void CCaptureParamAnimation::SetDuration(int milliseconds) {
    m_duration = milliseconds;
    if (IsEnabled())
        m_link.SetDuration(milliseconds);
}

void CCaptureParamAnimation::OnTargetValueChanged() {
    if (!m_setting && !m_link.IsStepping())
        SetValue(m_link.GetTarget()->GetValue());
}

} // namespace Quarx::DataModel::Objects
