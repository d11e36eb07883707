/*
 * Copies the source's value only on demand. A tick that finds a reported change marks the copy
 * stale and notifies, and the next read renews it. A write through the proxy replaces the copy and
 * notifies at once.
 */
#include "datamodel/proxies/CaptureObjectTimerProxy.h"

namespace Quarx::DataModel {

template <class T, class Info>
TConstCaptureObjectTimerProxy<T, Info>::TConstCaptureObjectTimerProxy(
    const TIConstCaptureObjectFactory<T, Info>* source, System::ITimerProvider* timerProvider)
    : CBaseTimerProxy(timerProvider, [this](bool changed) { return TakeOver(changed); }), m_source(source) {
    Listen(source);
    Start();
}

template <class T, class Info>
T TConstCaptureObjectTimerProxy<T, Info>::GetValue() const {
    if (!m_value || m_stale) {
        m_source->CopyValueInto(m_value);
        m_stale = false;
    }
    if constexpr (std::is_reference_v<T>)
        return *m_value;
    else
        return m_value.get();
}

template <class T, class Info>
bool TConstCaptureObjectTimerProxy<T, Info>::TakeOver(bool changed) {
    // The copy stays until it is read again: observers may hold it until they are told of the change.
    if (changed)
        m_stale = true;
    return changed;
}

template <class T, class Info>
void TCaptureObjectTimerProxy<T, Info>::SetValue(T value) {
    // `WriteValue` absorbs the source's own notification, so the next tick does not announce this
    // write a second time.
    this->WriteValue([&] { m_writableSource->SetValue(value); });
    // The new copy is complete before the old one is replaced, so `value` may refer to what
    // `GetValue` returned.
    this->StoreValue(Core::CopyValue(value));
    this->NotifyValueChanged();
}

#define QUARX_INSTANTIATE(Object)                                                                                      \
    template class TConstCaptureObjectTimerProxy<Object::ValueType, Object::InfoType>;                                 \
    template class TCaptureObjectTimerProxy<Object::ValueType, Object::InfoType>

// The member definitions are visible only here, so a further kind of value needs its own line to
// link.
QUARX_INSTANTIATE(ICaptureString);
QUARX_INSTANTIATE(ICaptureCurve);
QUARX_INSTANTIATE(ICaptureSurface);
QUARX_INSTANTIATE(ICaptureCustomProperty);

} // namespace Quarx::DataModel
