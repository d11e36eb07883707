#pragma once

#include "foundation/core/EventProvider.h"

namespace Quarx::Core {

/// The state of a gesture: the span between the user grabbing a control and letting it go.
class IConstCapture {
public:
    virtual ~IConstCapture() = default;
    virtual IEventProvider& GetCaptureEvent() const = 0;
    virtual IEventProvider& GetReleaseEvent() const = 0;
    virtual bool IsCaptured() const = 0;
};

class ICapture : public virtual IConstCapture {
public:
    virtual void Capture() = 0;
    virtual void Release() = 0;
};

/// [owner] A gesture state. Calls do not nest: only a change of state is notified.
class CCapture : public virtual ICapture {
public:
    IEventProvider& GetCaptureEvent() const override { return m_captureEvent; }
    IEventProvider& GetReleaseEvent() const override { return m_releaseEvent; }
    bool IsCaptured() const override { return m_captured; }

    void Capture() override {
        if (!std::exchange(m_captured, true))
            m_captureEvent.Notify();
    }

    void Release() override {
        if (std::exchange(m_captured, false))
            m_releaseEvent.Notify();
    }

private:
    mutable CEventProvider m_captureEvent;
    mutable CEventProvider m_releaseEvent;
    bool m_captured = false;
};

} // namespace Quarx::Core
