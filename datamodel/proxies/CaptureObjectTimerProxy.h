#pragma once

#include "datamodel/factories/CaptureObjectFactory.h"
#include "datamodel/proxies/BaseTimerProxy.h"

namespace Quarx::DataModel {

/// Shows a string, a curve, a surface or a custom property that changes on any thread to observers on a timer's thread.
/// A change costs no copy until somebody reads the value, and all readers share that copy. The copy is renewed in
/// place where the source can do so, so that a steady stream of like values asks for no memory.
template <class T, class Info>
class TConstCaptureObjectTimerProxy : public CBaseTimerProxy,
                                      public virtual TIConstCaptureObjectTimerProxy<TIConstCaptureObject<T, Info>> {
public:
    /// Both are borrowed and outlive the proxy.
    TConstCaptureObjectTimerProxy(const TIConstCaptureObjectFactory<T, Info>* source,
                                  System::ITimerProvider* timerProvider);
    ~TConstCaptureObjectTimerProxy() override { Stop(); }

    /// [timer] Valid until the value-changed event next fires: the first read after it may reuse the
    /// object. A text is null when the source has none.
    T GetValue() const override;
    const Info& GetInfo() const override { return m_source->GetInfo(); }

protected:
    void StoreValue(Core::TValueCopy<T> value) {
        m_value = std::move(value);
        m_stale = false;
    }

private:
    bool TakeOver(bool changed);

    const TIConstCaptureObjectFactory<T, Info>* m_source;
    mutable Core::TValueCopy<T> m_value;
    /// Whether the source changed since `m_value` was copied, which observers have been told.
    mutable bool m_stale = false;
};

/// Writes and gestures, which are for the timer's thread, reach the source and notify at once.
template <class T, class Info>
class TCaptureObjectTimerProxy : public TConstCaptureObjectTimerProxy<T, Info>,
                                 public virtual TICaptureObjectTimerProxy<TIConstCaptureObject<T, Info>> {
public:
    TCaptureObjectTimerProxy(TICaptureObjectFactory<T, Info>* source, System::ITimerProvider* timerProvider)
        : TConstCaptureObjectTimerProxy<T, Info>(source, timerProvider), m_writableSource(source) {}

    /// Notifies even when the value is the same.
    void SetValue(T value) override;
    void Capture() override { this->WriteGesture(*m_writableSource, true); }
    void Release() override { this->WriteGesture(*m_writableSource, false); }

private:
    TICaptureObjectFactory<T, Info>* m_writableSource;
};

/// Named by any capture interface of the kind: `TTimerProxyOf<ICaptureCurve>`.
template <class Object>
using TConstTimerProxyOf = TConstCaptureObjectTimerProxy<typename Object::ValueType, typename Object::InfoType>;
template <class Object>
using TTimerProxyOf = TCaptureObjectTimerProxy<typename Object::ValueType, typename Object::InfoType>;

} // namespace Quarx::DataModel
