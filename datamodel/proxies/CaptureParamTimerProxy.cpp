/*
 * Shows a parameter through a stored value that ticks and writes refresh, so reading it does not
 * touch the source.
 */
#include "datamodel/proxies/CaptureParamTimerProxy.h"

#include "datamodel/Helpers.h"

#include <cmath>

namespace Quarx::DataModel::Objects {

CConstCaptureParamTimerProxy::CConstCaptureParamTimerProxy(IConstCaptureParam* source,
                                                           System::ITimerProvider* timerProvider)
    : CBaseTimerProxy(timerProvider, [this](bool changed) { return TakeOver(changed); }), m_source(source) {
    Listen(source);
    m_value = source->GetValue();
    Start();
}

bool CConstCaptureParamTimerProxy::StoreValue(double value) {
    return Differs(m_value.exchange(value), value);
}

bool CConstCaptureParamTimerProxy::TakeOver(bool changed) {
    if (!changed && !m_polling)
        return false;
    // `StoreValue` must stand first: behind `!m_polling` it would be skipped, and observers would
    // be told of a value never stored.
    return StoreValue(m_source->GetValue()) || !m_polling;
}

void CCaptureParamTimerProxy::SetValue(double value) {
    const bool wasPending = ExchangeChanged(false);
    const bool differs = !std::isnan(value) && StoreValue(value);
    m_writableSource->SetValue(value);
    ExchangeChanged(false);
    // Writing 3 to a source that clamps to 1 shows 3 now; the flag raised here makes the next tick
    // show 1.
    if (m_writableSource->GetValue() != value)
        ExchangeChanged(true);
    if (differs || wasPending)
        NotifyValueChanged();
}

} // namespace Quarx::DataModel::Objects
