/*
 * Carries the events of a hosted parameter through async commands to handlers that the subclasses
 * override. One subclass maps the parameter on its first event while armed; the other repeats
 * gestures and values on a control.
 */
#include "hosting/action/ParameterListeners.h"

#include "hosting/action/LoadAudioPluginAction.h"

namespace Quarx::Audio::PluginHost {

CParameterListener::CParameterListener(DataModel::ICaptureParam& param, System::IThreadInvoker* invoker)
    : m_param(&param), m_captureBegan(this, &CParameterListener::OnCaptureBegin, invoker),
      m_valueChanged(this, &CParameterListener::OnValueChanged, invoker),
      m_captureEnded(this, &CParameterListener::OnCaptureEnd, invoker) {
    m_connections = {Core::CConnection(param.GetCaptureEvent(), [this] { m_captureBegan.Execute(); }),
                     Core::CConnection(param.GetValueChangedEvent(), [this] { m_valueChanged.Execute(); }),
                     Core::CConnection(param.GetReleaseEvent(), [this] { m_captureEnded.Execute(); })};
}

void CParameterListener::Disconnect() {
    for (Core::CConnection& connection : m_connections)
        connection.Disconnect();
    m_param = nullptr;
}

CParamLearner::CParamLearner(CLoadAudioPluginAction& action, DataModel::ICaptureParam& param, int index, bool armed)
    : CParameterListener(param, action.m_invoker), m_action(action), m_index(index), m_armed(armed) {
}

void CParamLearner::Learn() {
    // One move can raise several events, and `ChangeParamMapping` removes a mapping that exists.
    // Disarming after the first success keeps the next event from undoing it; a failure leaves the
    // learner armed to try again.
    if (!m_armed)
        return;
    Core::ICapture* group = m_action.m_context.changeHost;
    if (group)
        group->Capture();
    m_armed = !m_action.ChangeParamMapping(m_index);
    if (m_armed)
        m_action.SetMessage("Mapping failed: no control available.");
    if (group)
        group->Release();
}

CMappedParameter::CMappedParameter(DataModel::ICaptureParam& param, DataModel::ICaptureParam& control,
                                   System::IThreadInvoker* invoker)
    : CParameterListener(param, invoker), m_control(&control) {
}

void CMappedParameter::Disconnect() {
    CParameterListener::Disconnect();
    // `m_capturing` limits this to a gesture begun here, so that a capture held by someone else
    // isn't released.
    if (m_control && m_control->IsCaptured() && m_capturing)
        OnCaptureEnd();
    m_control = nullptr;
}

void CMappedParameter::OnCaptureBegin() {
    m_capturing = true;
    if (m_control)
        m_control->Capture();
}

void CMappedParameter::OnValueChanged() {
    DataModel::ICaptureParam* param = GetParam();
    // Values pass when both flags agree. If the control is held by another gesture, they differ
    // and the value is dropped.
    if (!param || !m_control || m_capturing != m_control->IsCaptured())
        return;
    // With linear mappers, 2.5 in a range of 0 to 10 becomes 50 on a control of 0 to 200.
    const double position = param->GetInfo().GetPositionMapper().ValueToPosition(param->GetValue());
    m_control->SetValue(m_control->GetInfo().GetPositionMapper().PositionToValue(position));
}

void CMappedParameter::OnCaptureEnd() {
    if (m_control)
        m_control->Release();
    m_capturing = false;
}

} // namespace Quarx::Audio::PluginHost
