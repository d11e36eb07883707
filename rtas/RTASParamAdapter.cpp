#include "rtas/RTASParamAdapter.h"

#include "audio/control/MIDICCSetting.h"
#include "datamodel/Helpers.h"
#include "rtas-library/ControlValues.h"
#include "rtas-library/Process.h"

#include <cstdint>

namespace QuarxExt::RTASPlugin {

using namespace Quarx::Audio::Plugin;

CRTASParamAdapter::CRTASParamAdapter(int32_t hostIndex, const Quarx::DataModel::Objects::IConstParamInfo& info)
    : m_hostIndex(hostIndex), m_value(info.GetDefault()) {
    GetInfo().Assign(info);
}

void CRTASParamAdapter::SetMappingRecord(const IMIDICCSetting* record) {
    m_mapping = record;
    m_mappingConnection = {};
    if (record)
        m_mappingConnection = Quarx::Core::CConnection(record->GetChangeEvent(), [this] { FollowMapping(); });
}

// Under another mapping the control's old position would stand for a value that the parameter does not have.
void CRTASParamAdapter::FollowMapping() {
    CProcess* process = m_process;
    const int32_t hostValue = ToHostValue(m_value);
    if (process && process->GetControl(m_hostIndex)->GetValue() != hostValue)
        process->CProcess::SetControlValue(m_hostIndex, hostValue);
}

double CRTASParamAdapter::ToPosition(double value) const {
    return m_mapping ? MapParamValueToPosition(GetInfo(), *m_mapping, value)
                     : GetInfo().GetPositionMapper().ValueToPosition(value);
}

// A host shows the text of a host value, which many values share. The ends of the range and the default each keep
// theirs alone, so that the text that the host shows for them is theirs, and a value beside one of them, which may act
// otherwise (a Peak Reset of 1e-300 s resets, one of 0 s never does), reads as itself.
int32_t CRTASParamAdapter::ToHostValue(double value) const {
    const double position = ToPosition(value);
    const int32_t hostValue = RangeDoubleToControlLong(position, 0, 1);
    if (!(position > 0 && position < 1))
        return hostValue;
    for (const double own : {0.0, 1.0, ToPosition(GetInfo().GetDefault())}) {
        if (position == own || hostValue != RangeDoubleToControlLong(own, 0, 1))
            continue;
        if (position > own && hostValue < INT32_MAX)
            return hostValue + 1;
        if (position < own && hostValue > INT32_MIN)
            return hostValue - 1;
    }
    return hostValue;
}

double CRTASParamAdapter::FromHostValue(int32_t hostValue) const {
    const double position = ControlLongToRangeDouble(hostValue, 0, 1);
    return m_mapping ? MapPositionToParamValue(GetInfo(), *m_mapping, position)
                     : GetInfo().GetPositionMapper().PositionToValue(position);
}

bool CRTASParamAdapter::Store(double value) {
    if (!Quarx::DataModel::Differs(value, m_value))
        return false;
    m_value = value;
    return true;
}

void CRTASParamAdapter::SetValue(double value) {
    if (!Store(value))
        return;
    if (CProcess* process = m_process)
        process->SetControlValueFromPlugIn(m_hostIndex, ToHostValue(value));
    NotifyValueChanged();
}

void CRTASParamAdapter::PublishOutput(double value) {
    if (!Store(value))
        return;
    if (CProcess* process = m_process)
        process->SetControlValue(m_hostIndex, ToHostValue(value));
    NotifyValueChanged();
}

void CRTASParamAdapter::SetFromHost(int32_t hostValue) {
    if (hostValue == ToHostValue(m_value))
        return;
    m_value = FromHostValue(hostValue);
    NotifyValueChanged();
}

void CRTASParamAdapter::Capture() {
    if (!StoreCaptured(true))
        return;
    if (CProcess* process = m_process)
        process->TouchControl(m_hostIndex);
    NotifyGesture(true);
}

void CRTASParamAdapter::Release() {
    if (!StoreCaptured(false))
        return;
    if (CProcess* process = m_process)
        process->ReleaseControl(m_hostIndex);
    NotifyGesture(false);
}

} // namespace QuarxExt::RTASPlugin
