/*
 * Routes the mouse and keyboard events of one host to the light widgets in its tree. The input
 * manager holds three pointers that the routers share: focus, capture and hover. The mouse router
 * picks its targets by capture, hover and position; the keyboard router uses the focus and lets
 * Tab move it. A handler may destroy the host or change the tree, so code that goes on after one
 * first checks a lifetime watcher.
 */
#include "gui/light/LightInput.h"

#include "gui/input/DummyEvent.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace Quarx::GUI::Private {

using Core::C2DPoint;
using Core::C2DRectangle;
using Watcher = Core::CLifetime::Watcher;

namespace {

// A point on the left or top edge misses: with the origin at (10, 10), (10, 15) is outside, while
// (11, 15) is left to IsInside.
bool IsStrictlyInside(const C2DPoint& point, const C2DRectangle& bounds) {
    return point.IsInside(bounds) && point.x != bounds.origin.x && point.y != bounds.origin.y;
}

bool IsHit(const ILightWidget& widget, const IMouseEvent& event) {
    return widget.HitTest(CTranslatedMouseEvent(event, widget).GetPosition());
}

/// The widgets that take the focus of themselves, shown and enabled, in the order of the tree.
void CollectFocusable(ILightWidget& widget, std::vector<ILightWidget*>& found) {
    // Hiding or disabling a widget takes its whole subtree out of the Tab order.
    if (!widget.IsShown() || !widget.IsEnabled())
        return;
    if (widget.IsAutoFocus())
        found.push_back(&widget);
    const std::unique_ptr<Containers::I2WaysIterator<ILightWidget>> children(widget.CreateChildIterator());
    for (children->First(); !children->IsEnd(); children->Next())
        CollectFocusable(children->Get(), found);
}

bool IsFocusKey(const IKeyEvent& event) {
    return event.GetKeyCode() == kKeyTab && !event.IsKeyPressed(kModifierControl) && !event.IsKeyPressed(kModifierAlt);
}

} // namespace

ILightWidget* FindMouseTarget(ILightWidget& widget, const C2DPoint& point) {
    if (!widget.IsShown())
        return nullptr;
    const std::unique_ptr<Containers::I2WaysIterator<ILightWidget>> children(widget.CreateChildIterator());
    // Backwards, so that of overlapping children the later one wins.
    for (children->Last(); !children->IsEnd(); children->Previous()) {
        ILightWidget& child = children->Get();
        if (!IsStrictlyInside(point, GetBounds(child)))
            continue;
        // The point moves into the child's coordinates: (30, 20) with the child at (10, 5) becomes
        // (20, 15). A child without a target lets the search go on to its earlier siblings.
        if (ILightWidget* target = FindMouseTarget(child, point + -Core::C2DVector(child.GetPosition())))
            return target;
    }
    // Reached only when no child took the point. A disabled widget thus still lets its children be
    // hit.
    return widget.IsEnabled() && widget.IsMouseSensitive() && widget.HitTest(point) ? &widget : nullptr;
}

// Focus

ILightWidget* CLightInputManager::SetFocus(ILightWidget* widget) {
    ILightWidget* const previous = std::exchange(m_focus, widget);
    if (previous && previous != widget) {
        const Watcher host = Watch();
        previous->GetKeyboardTarget().OnFocusLost(CDummyEvent());
        // The handler may have destroyed the host or moved the focus itself. The watcher is tested
        // first, since m_focus must not be read once the host is gone.
        if (host.expired() || m_focus != widget)
            return previous;
    }

    // When the native focus changes, the widget learns of its own through the host's keyboard target.
    const bool wanted = widget != nullptr;
    if (m_host.HasFocus() != wanted)
        m_host.SetFocus(wanted);
    else if (widget)
        widget->GetKeyboardTarget().OnFocusGained(CDummyEvent());
    return previous;
}

// The same widget can hold several roles at once, so each is checked; the widget is not notified.
void CLightInputManager::Forget(const ILightWidget& widget) {
    for (ILightWidget** role : {&m_focus, &m_capture, &m_hover})
        if (*role == &widget)
            *role = nullptr;
}

// Mouse

ILightWidget* CLightMouseRouter::FindUnderPointer(const IMouseEvent& event) const {
    return FindMouseTarget(m_root, event.GetPosition());
}

ILightWidget* CLightMouseRouter::FindCapturedOrUnderPointer(const IMouseEvent& event) const {
    return m_input.GetCapture() ? m_input.GetCapture() : FindUnderPointer(event);
}

bool CLightMouseRouter::HasLeftCapturedWidget(const IMouseEvent& event) const {
    const ILightWidget* captured = m_input.GetCapture();
    return captured && captured->IsMouseOver() && !IsHit(*captured, event);
}

// Answers whether the host still exists, not whether the event was handled; a null widget gives
// true. After false the caller must return without touching its members.
bool CLightMouseRouter::Relay(ILightWidget* widget, Handler handler, const IMouseEvent& event) {
    const Watcher host = m_input.Watch();
    if (widget)
        (widget->GetMouseTarget().*handler)(CTranslatedMouseEvent(event, *widget));
    return !host.expired();
}

bool CLightMouseRouter::Enter(ILightWidget* widget, const IMouseEvent& event) {
    m_input.SetHover(widget);
    return Relay(widget, &IMouseTarget::OnMouseEnter, event);
}

bool CLightMouseRouter::Leave(ILightWidget* widget, const IEvent& event) {
    const Watcher host = m_input.Watch();
    m_input.SetHover(nullptr);
    if (widget)
        widget->GetMouseTarget().OnMouseLeave(event);
    return !host.expired();
}

void CLightMouseRouter::Press(Handler down, const IMouseEvent& event) {
    ILightWidget* target = FindUnderPointer(event);
    // Precedes the handler, which can thus see or change the capture. Without a target the capture
    // is cleared.
    m_input.SetCapture(target);
    Relay(target, down, event);
}

void CLightMouseRouter::Release(Handler up, Handler click, const IMouseEvent& event) {
    ILightWidget* target = FindCapturedOrUnderPointer(event);
    if (!Relay(target, up, event))
        return;
    // The click depends on the capture that is left after the button-up handler, so a handler that
    // lets go of it prevents the click.
    if (m_input.IsCaptured(target) && !Relay(target, click, event))
        return;
    // With two buttons down, the first release keeps the capture and the second ends it.
    if (!event.IsAnyButtonPressed())
        m_input.SetCapture(nullptr);
}

void CLightMouseRouter::OnLeftButtonDown(const IMouseEvent& event) {
    Press(&IMouseTarget::OnLeftButtonDown, event);
}

void CLightMouseRouter::OnLeftButtonUp(const IMouseEvent& event) {
    Release(&IMouseTarget::OnLeftButtonUp, &IMouseTarget::OnLeftClick, event);
}

void CLightMouseRouter::OnLeftDoubleClick(const IMouseEvent& event) {
    Relay(FindUnderPointer(event), &IMouseTarget::OnLeftDoubleClick, event);
}

void CLightMouseRouter::OnRightButtonDown(const IMouseEvent& event) {
    Press(&IMouseTarget::OnRightButtonDown, event);
}

void CLightMouseRouter::OnRightButtonUp(const IMouseEvent& event) {
    Release(&IMouseTarget::OnRightButtonUp, &IMouseTarget::OnRightClick, event);
}

void CLightMouseRouter::OnRightDoubleClick(const IMouseEvent& event) {
    Relay(FindCapturedOrUnderPointer(event), &IMouseTarget::OnRightDoubleClick, event);
}

void CLightMouseRouter::OnMouseEnter(const IMouseEvent& event) {
    Enter(FindUnderPointer(event), event);
}

void CLightMouseRouter::OnMouseOver(const IMouseEvent& event) {
    Relay(FindUnderPointer(event), &IMouseTarget::OnMouseOver, event);
}

void CLightMouseRouter::OnMouseLeave(const IEvent& event) {
    Leave(m_input.GetHover(), event);
}

void CLightMouseRouter::OnMouseMove(const IMouseEvent& event) {
    if (HasLeftCapturedWidget(event) && !Leave(m_input.GetCapture(), event))
        return;

    ILightWidget* target = FindCapturedOrUnderPointer(event);
    if (ILightWidget* hovered = m_input.GetHover(); hovered && hovered != target) {
        if (!Leave(hovered, CEvent(event.GetNativeEvent())))
            return;
        // Whoever was told of the leave may have changed the tree.
        target = FindCapturedOrUnderPointer(event);
    }
    if (!target)
        return;

    // The first event over a new target is an enter in place of a move. A captured widget that the
    // pointer is outside of gets moves without an enter.
    if (target == m_input.GetHover() || (m_input.IsCaptured(target) && !IsHit(*target, event)))
        Relay(target, &IMouseTarget::OnMouseMove, event);
    else
        Enter(target, event);
}

void CLightMouseRouter::OnMouseDrag(const IMouseEvent& event) {
    ILightWidget* captured = m_input.GetCapture();
    if (captured && !m_input.GetHover() && IsHit(*captured, event) && !Enter(captured, event))
        return;
    // Read again, as the enter handler may have changed the capture.
    if (!Relay(m_input.GetCapture(), &IMouseTarget::OnMouseDrag, event))
        return;
    if (m_input.GetHover() && HasLeftCapturedWidget(event))
        Leave(m_input.GetCapture(), event);
}

void CLightMouseRouter::OnMouseWheel(const IMouseWheelEvent& event) {
    if (ILightWidget* focused = m_input.GetFocus())
        focused->GetMouseTarget().OnMouseWheel(event);
}

// Keyboard

ILightWidget* CLightKeyboardRouter::FindFocusTarget(const IKeyEvent& event) {
    // A focused widget that accepts Tab keeps it.
    if (!IsFocusKey(event) || GetFocusedTarget().AcceptsKey(event))
        return nullptr;
    std::vector<ILightWidget*> focusable;
    CollectFocusable(m_root, focusable);
    // A focus that is not in the list gives end(): Tab then takes the first widget and Shift+Tab
    // the last. In A, B, C, Tab on C and Shift+Tab on A give null, so the focus does not wrap
    // round.
    const auto current = std::ranges::find(focusable, m_input.GetFocus());
    if (event.IsKeyPressed(kModifierShift))
        return current == focusable.begin() ? nullptr : *std::prev(current);
    if (current == focusable.end())
        return focusable.empty() ? nullptr : focusable.front();
    return std::next(current) == focusable.end() ? nullptr : *std::next(current);
}

bool CLightKeyboardRouter::AcceptsKey(const IKeyEvent& event) {
    return GetFocusedTarget().AcceptsKey(event) || FindFocusTarget(event);
}

void CLightKeyboardRouter::OnKeyDown(const IKeyEvent& event) {
    if (ILightWidget* next = FindFocusTarget(event))
        return next->SetFocus(true);
    GetFocusedTarget().OnKeyDown(event);
}

IKeyboardTarget& CLightKeyboardRouter::GetFocusedTarget() {
    ILightWidget* focused = m_input.GetFocus();
    return focused ? focused->GetKeyboardTarget() : m_nobody;
}

void CLightKeyboardRouter::OnFocusLost(const IEvent&) {
    const Watcher host = m_input.Watch();
    m_input.SetFocus(nullptr);
    // Giving up the focus runs handlers that may destroy the host, and the capture can be reached
    // only if it survived.
    if (!host.expired())
        m_input.SetCapture(nullptr);
}

} // namespace Quarx::GUI::Private
