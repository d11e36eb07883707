#pragma once

#include "gui/input/Event.h"

namespace Quarx::GUI {

class IWidgetBaseEventsTarget {
public:
    virtual ~IWidgetBaseEventsTarget() = default;

    /// The native frame changed.
    virtual void OnSize(const ISizeEvent& event) = 0;
    /// Follows OnSize.
    virtual void OnMove(const IPositionEvent& event) = 0;
    virtual void OnEnable(const IEnableEvent& event) = 0;
    virtual void OnOtherEvent(const IEvent& event) = 0;
};

/// [main] Receives the life-cycle notifications of a native widget or window.
class IWidgetEventsTarget : public virtual IWidgetBaseEventsTarget {
public:
    /// The native object was just created; false has it destroyed again.
    virtual bool OnCreate(const IWindowCreateEvent& event) = 0;
    /// The native object is being destroyed or closed.
    virtual void OnClose(const IEvent& event) = 0;
    /// A native event that nothing else handled.
    virtual void OnNativeEvent(const IEvent& event) = 0;
};

/// The base of dialogs and panes that want some of these notifications: it passes each on to another target.
class CWidgetEventsTarget : public virtual IWidgetEventsTarget {
public:
    /// The next target must outlive this one.
    explicit CWidgetEventsTarget(IWidgetEventsTarget& next) : m_next(next) {}

    void OnSize(const ISizeEvent& event) override;
    void OnMove(const IPositionEvent& event) override;
    void OnEnable(const IEnableEvent& event) override;
    void OnOtherEvent(const IEvent& event) override;
    bool OnCreate(const IWindowCreateEvent& event) override;
    void OnClose(const IEvent& event) override;
    void OnNativeEvent(const IEvent& event) override;

private:
    IWidgetEventsTarget& m_next;
};

} // namespace Quarx::GUI
