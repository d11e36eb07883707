/*
 * Updates the widget's hover or focus state first, then runs the user target and tells the
 * listeners last, so that both see the new state. When Relay returns false the listeners are not
 * told.
 */
#include "gui/light/LightTargets.h"

#include "gui/WidgetFunctions.h"

namespace Quarx::GUI {

// A press sets the hover state even if no enter came before it. The focus moves only after the
// user's handler has run.
void CLightWidget::CLightMouseTarget::Press(void (IMouseTarget::*handler)(const IMouseEvent&),
                                            const IMouseEvent& event) {
    m_widget.SetMouseOver(true);
    if (Relay(handler, event))
        m_widget.SetFocus(true);
}

void CLightWidget::CLightMouseTarget::OnMouseEnter(const IMouseEvent& event) {
    // A listener notified below may delete the widget too, which Relay's result cannot tell.
    const Core::CLifetime::Watcher widget = m_widget.m_lifetime.Watch();
    m_widget.SetMouseOver(true);
    if (Relay(&IMouseTarget::OnMouseEnter, event))
        m_widget.m_mouseOverChanged.Notify();
    if (widget.expired() || !m_widget.IsAutoFocus())
        return;
    // Passing over a window in the background must not bring it to the front.
    if (const IWidget* host = m_widget.GetHostWidget(); host && IsInKeyWindow(*host))
        m_widget.SetFocus(true);
}

void CLightWidget::CLightMouseTarget::OnMouseOver(const IMouseEvent& event) {
    m_widget.SetMouseOver(true);
    if (Relay(&IMouseTarget::OnMouseOver, event))
        m_widget.m_mouseMoved.Notify(event.GetPosition());
}

void CLightWidget::CLightMouseTarget::OnMouseLeave(const IEvent& event) {
    m_widget.SetMouseOver(false);
    if (Relay(&IMouseTarget::OnMouseLeave, event))
        m_widget.m_mouseOverChanged.Notify();
}

bool CLightWidget::CLightKeyboardTarget::AcceptsKey(const IKeyEvent& event) {
    const bool accepted = m_widget.GetUserKeyboardTarget().AcceptsKey(event);
    // Listeners hear of a declined key too.
    m_widget.m_input.Notify(event);
    return accepted;
}

void CLightWidget::CLightKeyboardTarget::ChangeFocus(void (IKeyboardTarget::*handler)(const IEvent&),
                                                     const IEvent& event) {
    // Hover outranks focus here: an enabled widget under the mouse that gains the focus stays
    // kMouseOver, yet m_focusChanged is notified.
    m_widget.UpdateState();
    if (Relay(handler, event))
        m_widget.m_focusChanged.Notify();
}

} // namespace Quarx::GUI
