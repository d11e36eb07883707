#pragma once

#include "datamodel/CaptureValue.h"
#include "foundation/core/EventProvider.h"

#include <atomic>

namespace Quarx::DataModel {

/// The three events and the gesture flag that every capture object needs. Derive from it beside the interface.
/// A copy starts released and without listeners.
template <class Event>
class TCaptureEvents : public virtual Core::IValueChangedEventProvider, public virtual Core::IConstCapture {
public:
    Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChangedEvent; }
    Core::IEventProvider& GetCaptureEvent() const override { return m_captureEvent; }
    Core::IEventProvider& GetReleaseEvent() const override { return m_releaseEvent; }
    bool IsCaptured() const override { return m_captured; }

protected:
    TCaptureEvents() = default;
    TCaptureEvents(const TCaptureEvents&) {}
    TCaptureEvents& operator=(const TCaptureEvents&) = delete;

    void NotifyValueChanged() const { m_valueChangedEvent.Notify(); }
    void NotifyGesture(bool captured) const { (captured ? m_captureEvent : m_releaseEvent).Notify(); }

    /// Stores the gesture state silently; true when that changed it.
    bool StoreCaptured(bool captured) const { return m_captured.exchange(captured) != captured; }

    /// Begins or ends the gesture, and fires its event unless the state was that already.
    void SetCaptured(bool captured) const {
        if (StoreCaptured(captured))
            NotifyGesture(captured);
    }

private:
    mutable Event m_valueChangedEvent;
    mutable Event m_captureEvent;
    mutable Event m_releaseEvent;
    mutable std::atomic<bool> m_captured = false;
};

using CCaptureEvents = TCaptureEvents<Core::CEventProvider>;

} // namespace Quarx::DataModel
