#pragma once

#include "datamodel/proxies/BaseTimerProxy.h"

namespace Quarx::DataModel::Objects {

/// Shows a parameter that changes on any thread to observers on a timer's thread.
class CConstCaptureParamTimerProxy : public CBaseTimerProxy,
                                     public virtual TIConstCaptureObjectTimerProxy<IConstCaptureParam> {
public:
    /// Both are borrowed and outlive the proxy.
    CConstCaptureParamTimerProxy(IConstCaptureParam* source, System::ITimerProvider* timerProvider);
    ~CConstCaptureParamTimerProxy() override { Stop(); }

    double GetValue() const override { return m_value; }
    const IConstParamInfo& GetInfo() const override { return m_source->GetInfo(); }

    /// A polling proxy reads the source on every tick and notifies when the value differs. Any other reads it only
    /// after it reported a change, and then always notifies.
    void SetPolling(bool polling) { m_polling = polling; }

protected:
    /// Shows the value without notifying, and answers whether it differs from the one shown before.
    bool StoreValue(double value);

private:
    bool TakeOver(bool changed);

    IConstCaptureParam* m_source;
    std::atomic<double> m_value = 0;
    std::atomic<bool> m_polling = false;
};

/// Writes and gestures reach the source at once, and notify on the caller's thread.
class CCaptureParamTimerProxy : public CConstCaptureParamTimerProxy,
                                public virtual TICaptureObjectTimerProxy<IConstCaptureParam> {
public:
    CCaptureParamTimerProxy(ICaptureParam* source, System::ITimerProvider* timerProvider)
        : CConstCaptureParamTimerProxy(source, timerProvider), m_writableSource(source) {}

    /// Shows the value as written; the next tick corrects it when the source holds another.
    void SetValue(double value) override;
    void Capture() override { WriteGesture(*m_writableSource, true); }
    void Release() override { WriteGesture(*m_writableSource, false); }

private:
    ICaptureParam* m_writableSource;
};

} // namespace Quarx::DataModel::Objects
