// The part of CWidget that turns native input into calls of its mouse and keyboard targets. A target may destroy the
// view or the widget, so whatever sends twice looks in between.

#include "gui/ObjectRegistry.h"
#include "gui/Widget.h"
#include "gui/macos/EventRecords.h"
#include "gui/macos/ViewFunctions.h"

namespace Quarx::GUI {
namespace {

using namespace Private;
using Platform::EEventType;

/// The caller of the view's method keeps the view alive.
bool IsStillAttached(const CWidgetBase* widget, const INativeEvent& event) {
    return GetWidgetOfView(event.GetReceiver()) == widget;
}

/// The first press of a double click, and the third of a triple click.
bool StartsClick(const INativeEvent& event) {
    return event.GetNSEvent()->clickCount % 2 != 0;
}

void SendKey(IKeyboardTarget& target, const IKeyEvent& key, bool down) {
    down ? target.OnKeyDown(key) : target.OnKeyUp(key);
}

} // namespace

void CWidget::HandleNativeEvent(const COSXNativeNSEvent& event) {
    if (!event.GetNSEvent())
        return;
    switch (event.GetNSEvent()->type) {
    case EEventType::LeftMouseDown:
        m_leftButtonDown = true;
        if (StartsClick(event))
            SendMouseEvent(&IMouseTarget::OnLeftButtonDown, event);
        return;
    case EEventType::RightMouseDown:
        return HandleRightButtonDown(event);
    case EEventType::LeftMouseUp:
    case EEventType::RightMouseUp:
        return HandleButtonUp(event);
    case EEventType::LeftMouseDragged:
    case EEventType::RightMouseDragged:
    case EEventType::OtherMouseDragged:
        SendMouseEvent(&IMouseTarget::OnMouseDrag, event);
        return;
    case EEventType::ScrollWheel:
        return GetMouseTarget().OnMouseWheel(COSXMouseWheelEvent(event));
    case EEventType::KeyDown:
    case EEventType::KeyUp:
        return HandleKey(event);
    case EEventType::FlagsChanged:
        return HandleModifiers(event);
    default:
        return CallDefaultProc(event);
    }
}

bool CWidget::SendMouseEvent(MouseCall call, const COSXNativeNSEvent& event) {
    const CWidgetBase* self = this;
    (GetMouseTarget().*call)(COSXMouseEvent(event, m_leftButtonDown, false, m_rightButtonDown));
    return IsStillAttached(self, event);
}

/// Unlike a left press, the event does not show its own button as pressed.
void CWidget::HandleRightButtonDown(const COSXNativeNSEvent& event) {
    const COSXMouseEvent press(event, m_leftButtonDown, false, std::exchange(m_rightButtonDown, true));
    if (StartsClick(event))
        GetMouseTarget().OnRightButtonDown(press);
}

void CWidget::HandleButtonUp(const COSXNativeNSEvent& event) {
    const bool left = event.GetNSEvent()->type == EEventType::LeftMouseUp;
    const bool pressedHere = std::exchange(left ? m_leftButtonDown : m_rightButtonDown, false);
    if (!SendMouseEvent(left ? &IMouseTarget::OnLeftButtonUp : &IMouseTarget::OnRightButtonUp, event) || !pressedHere)
        return;

    const int count = event.GetNSEvent()->clickCount;
    if (StartsClick(event))
        SendMouseEvent(left ? &IMouseTarget::OnLeftClick : &IMouseTarget::OnRightClick, event);
    else if (left ? count != 0 : count == 2)
        SendMouseEvent(left ? &IMouseTarget::OnLeftDoubleClick : &IMouseTarget::OnRightDoubleClick, event);
}

void CWidget::HandleKey(const COSXNativeNSEvent& event) {
    const COSXKeyEvent key(event);
    if (GetKeyboardTarget().AcceptsKey(key))
        SendKey(GetKeyboardTarget(), key, event.GetNSEvent()->type == EEventType::KeyDown);
    else
        CallDefaultProc(event);
}

void CWidget::HandleModifiers(const COSXNativeNSEvent& event) {
    constexpr std::pair<uint32_t, EKeyCode> kModifierKeys[] = {{Platform::ModifierFlags::kOption, kKeyAlt},
                                                               {Platform::ModifierFlags::kShift, kKeyShift}};
    const CWidgetBase* self = this;
    const uint32_t flags = event.GetNSEvent()->modifierFlags;
    const uint32_t changed = std::exchange(m_modifierFlags, flags) ^ flags;
    for (const auto& [flag, keyCode] : kModifierKeys) {
        const COSXModifierKeyEvent key(event, keyCode);
        if ((changed & flag) && GetKeyboardTarget().AcceptsKey(key))
            SendKey(GetKeyboardTarget(), key, flags & flag);
        if (!IsStillAttached(self, event))
            return;
    }
    CallDefaultProc(event);
}

/// Entering is noticed by the first move over a point that hits, so a see-through part counts as outside.
void CWidget::OnTrackingEvent(const COSXNativeNSEvent& event) {
    const EEventType type = event.GetNSEvent()->type;
    if (type != EEventType::MouseMoved && type != EEventType::MouseExited)
        return;
    if (type == EEventType::MouseExited || !HitTestPoint(COSXMouseEvent(event, false, false, false).GetPosition()))
        return EndMouseOver(event);

    const CWidgetBase* self = this;
    if (!std::exchange(m_mouseOver, true) && SendMouseEvent(&IMouseTarget::OnMouseEnter, event))
        m_mouseOverChangedEvent.Notify();
    if (IsStillAttached(self, event))
        SendMouseEvent(&IMouseTarget::OnMouseMove, event);
}

void CWidget::OnMouseOverEnded(const COSXNativeNSEvent& event) {
    GetMouseTarget().OnMouseLeave(event);
}

void CWidget::OnHitTest(const COSXNativeHitTestEvent& event) {
    CallDefaultProc(event);
    if (m_view && event.GetResult() == m_view &&
        !HitTestPoint(OSXGUIUtils::FromCocoaPoint(m_view, m_view->ConvertFromSuperview(event.GetPoint()))))
        event.SetResult(nullptr);
}

bool CWidget::HasOnlyNativeTargets() {
    return &GetMouseTarget() == &m_nativeMouseTarget && &GetKeyboardTarget() == &m_nativeKeyboardTarget;
}

void CWidget::OnAcceptsFirstResponder(const COSXNativeBoolReturnEvent& event) {
    if (HasOnlyNativeTargets())
        CallDefaultProc(event);
    else
        event.SetResult(true);
}

void CWidget::OnBecomeFirstResponder(const COSXNativeBoolReturnEvent& event) {
    SendFocusChange(&IKeyboardTarget::OnFocusGained, event);
}

void CWidget::OnResignFirstResponder(const COSXNativeBoolReturnEvent& event) {
    SendFocusChange(&IKeyboardTarget::OnFocusLost, event);
}

/// The native keyboard target has the base class give the answer.
void CWidget::SendFocusChange(void (IKeyboardTarget::*call)(const IEvent&), const COSXNativeBoolReturnEvent& event) {
    const bool answersNatively = HasOnlyNativeTargets();
    (GetKeyboardTarget().*call)(event);
    if (!answersNatively)
        event.SetResult(true);
}

} // namespace Quarx::GUI
