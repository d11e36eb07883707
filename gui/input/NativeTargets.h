#pragma once

#include "gui/input/KeyboardTarget.h"
#include "gui/input/MouseTarget.h"
#include "gui/input/WidgetEventsTarget.h"

namespace Quarx::GUI {

/// The way back from a widget or window to the native class under it.
class IWindowProc {
public:
    virtual ~IWindowProc() = default;

    /// Gives the call behind the event the processing that it would have had without the toolkit.
    virtual void CallDefaultProc(const INativeEvent& event) = 0;
};

/// The mouse target of a widget that leaves the mouse to its native view.
class CNativeMouseTarget : public virtual IMouseTarget {
public:
    explicit CNativeMouseTarget(IWindowProc& owner) : m_owner(owner) {}

    void OnLeftButtonDown(const IMouseEvent& event) override { m_owner.CallDefaultProc(event.GetNativeEvent()); }
    void OnLeftButtonUp(const IMouseEvent& event) override { m_owner.CallDefaultProc(event.GetNativeEvent()); }
    void OnLeftClick(const IMouseEvent& event) override { m_owner.CallDefaultProc(event.GetNativeEvent()); }
    void OnLeftDoubleClick(const IMouseEvent& event) override { m_owner.CallDefaultProc(event.GetNativeEvent()); }
    void OnRightButtonDown(const IMouseEvent& event) override { m_owner.CallDefaultProc(event.GetNativeEvent()); }
    void OnRightButtonUp(const IMouseEvent& event) override { m_owner.CallDefaultProc(event.GetNativeEvent()); }
    void OnRightClick(const IMouseEvent&) override {}
    void OnRightDoubleClick(const IMouseEvent& event) override { m_owner.CallDefaultProc(event.GetNativeEvent()); }
    void OnMouseEnter(const IMouseEvent&) override {}
    void OnMouseMove(const IMouseEvent&) override {}
    void OnMouseOver(const IMouseEvent& event) override { m_owner.CallDefaultProc(event.GetNativeEvent()); }
    void OnMouseLeave(const IEvent&) override {}
    void OnMouseDrag(const IMouseEvent& event) override { m_owner.CallDefaultProc(event.GetNativeEvent()); }
    void OnMouseWheel(const IMouseWheelEvent& event) override { m_owner.CallDefaultProc(event.GetNativeEvent()); }

private:
    IWindowProc& m_owner;
};

/// The keyboard target of a widget or window that leaves the keys to its native object.
class CNativeKeyboardTarget : public virtual IKeyboardTarget {
public:
    explicit CNativeKeyboardTarget(IWindowProc& owner) : m_owner(owner) {}

    void OnKeyDown(const IKeyEvent& event) override { m_owner.CallDefaultProc(event.GetNativeEvent()); }
    void OnKeyUp(const IKeyEvent& event) override { m_owner.CallDefaultProc(event.GetNativeEvent()); }
    void OnKeyChar(const IKeyEvent& event) override { m_owner.CallDefaultProc(event.GetNativeEvent()); }
    bool AcceptsKey(const IKeyEvent&) override { return false; }
    void OnFocusGained(const IEvent& event) override { m_owner.CallDefaultProc(event.GetNativeEvent()); }
    void OnFocusLost(const IEvent& event) override { m_owner.CallDefaultProc(event.GetNativeEvent()); }

private:
    IWindowProc& m_owner;
};

/// The events target of a widget or window that has nothing to add to its native object's life cycle.
class CNativeWidgetEventsHandler : public virtual IWidgetEventsTarget {
public:
    explicit CNativeWidgetEventsHandler(IWindowProc& owner) : m_owner(owner) {}

    void OnSize(const ISizeEvent&) override {}
    void OnMove(const IPositionEvent&) override {}
    void OnEnable(const IEnableEvent&) override {}
    void OnOtherEvent(const IEvent&) override {}
    bool OnCreate(const IWindowCreateEvent&) override { return true; }
    void OnClose(const IEvent&) override {}
    void OnNativeEvent(const IEvent& event) override { m_owner.CallDefaultProc(event.GetNativeEvent()); }

private:
    IWindowProc& m_owner;
};

} // namespace Quarx::GUI
