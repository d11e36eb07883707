/*
 * Stands between the events that reach a light widget and the targets its user supplies. Each
 * event is passed on through Relay, apart from the AcceptsKey question. Presses, enter, over and
 * leave also set the hover state, a press takes the focus, and a focus change refreshes the
 * widget's state.
 */
#pragma once

#include "gui/light/LightWidget.h"

namespace Quarx::GUI {

/// Relays the mouse to a light widget's user target, and keeps the widget's hover state and focus up to date.
class CLightWidget::CLightMouseTarget final : public IMouseTarget {
public:
    explicit CLightMouseTarget(CLightWidget& widget) : m_widget(widget) {}

    void OnLeftButtonDown(const IMouseEvent& event) override { Press(&IMouseTarget::OnLeftButtonDown, event); }
    void OnLeftButtonUp(const IMouseEvent& event) override { Relay(&IMouseTarget::OnLeftButtonUp, event); }
    void OnLeftClick(const IMouseEvent& event) override { Relay(&IMouseTarget::OnLeftClick, event); }
    void OnLeftDoubleClick(const IMouseEvent& event) override { Relay(&IMouseTarget::OnLeftDoubleClick, event); }
    void OnRightButtonDown(const IMouseEvent& event) override { Press(&IMouseTarget::OnRightButtonDown, event); }
    void OnRightButtonUp(const IMouseEvent& event) override { Relay(&IMouseTarget::OnRightButtonUp, event); }
    void OnRightClick(const IMouseEvent& event) override { Relay(&IMouseTarget::OnRightClick, event); }
    void OnRightDoubleClick(const IMouseEvent& event) override { Relay(&IMouseTarget::OnRightDoubleClick, event); }
    void OnMouseEnter(const IMouseEvent& event) override;
    // Does not notify m_mouseMoved, which OnMouseOver does.
    void OnMouseMove(const IMouseEvent& event) override { Relay(&IMouseTarget::OnMouseMove, event); }
    void OnMouseOver(const IMouseEvent& event) override;
    void OnMouseLeave(const IEvent& event) override;
    void OnMouseDrag(const IMouseEvent& event) override { Relay(&IMouseTarget::OnMouseDrag, event); }
    void OnMouseWheel(const IMouseWheelEvent& event) override { Relay(&IMouseTarget::OnMouseWheel, event); }

private:
    // Looks up the user target anew for each event. Event is deduced from the handler and the
    // argument alike, so the two types must match exactly: IEvent for OnMouseLeave,
    // IMouseWheelEvent for OnMouseWheel.
    template <class Event>
    bool Relay(void (IMouseTarget::*handler)(const Event&), const Event& event) {
        return m_widget.Relay(m_widget.GetUserMouseTarget(), handler, event);
    }

    void Press(void (IMouseTarget::*handler)(const IMouseEvent&), const IMouseEvent& event);

    // The widget makes this object in its constructor and takes it along when it is destroyed, so
    // after a handler has deleted the widget this member is gone as well.
    CLightWidget& m_widget;
};

/// Relays the keys to a light widget's user target, and tells the widget's listeners of its focus.
class CLightWidget::CLightKeyboardTarget final : public IKeyboardTarget {
public:
    explicit CLightKeyboardTarget(CLightWidget& widget) : m_widget(widget) {}

    void OnKeyDown(const IKeyEvent& event) override { Relay(&IKeyboardTarget::OnKeyDown, event); }
    void OnKeyUp(const IKeyEvent& event) override { Relay(&IKeyboardTarget::OnKeyUp, event); }
    void OnKeyChar(const IKeyEvent& event) override { Relay(&IKeyboardTarget::OnKeyChar, event); }
    // Asks the user target directly, since Relay takes only handlers that return void.
    bool AcceptsKey(const IKeyEvent& event) override;
    // Gain and loss share one path that is not told which it is: the state comes from HasFocus, so
    // the input manager must already hold the new focus.
    void OnFocusGained(const IEvent& event) override { ChangeFocus(&IKeyboardTarget::OnFocusGained, event); }
    void OnFocusLost(const IEvent& event) override { ChangeFocus(&IKeyboardTarget::OnFocusLost, event); }

private:
    template <class Event>
    bool Relay(void (IKeyboardTarget::*handler)(const Event&), const Event& event) {
        return m_widget.Relay(m_widget.GetUserKeyboardTarget(), handler, event);
    }

    void ChangeFocus(void (IKeyboardTarget::*handler)(const IEvent&), const IEvent& event);

    CLightWidget& m_widget;
};

} // namespace Quarx::GUI
