/*
 * Installs methods on a view class that turn messages to the native view into calls on its widget
 * and into the widget's events. Most look the widget up from the view on arrival, while tracking
 * messages go to a helper object that carries the widget pointer. A handler may delete the widget
 * or detach it, so the input, tracking and focus paths look it up again before they touch it.
 * Focus, visibility and enabled flags are stored first and announced only when they changed.
 */
#include "gui/WidgetViewMethods.h"

#include "graphics/resources/Cursor.h"
#include "gui/ObjectRegistry.h"
#include "gui/WidgetBase.h"
#include "gui/macos/CocoaUtilities.h"
#include "gui/macos/EventRecords.h"
#include "gui/macos/ObjCRuntime.h"
#include "gui/macos/ViewFunctions.h"
#include "platform/ui/Window.h"

namespace Quarx::GUI {
namespace {

using namespace ObjCRuntime;
using namespace Private;
using Platform::EEventType;
namespace Messages = Platform::Messages;

// Asks the topmost ancestor, so that siblings and other views lying over this one count. A point
// over a child of the view answers false, because the hit is then the child.
bool IsTopmostAt(NativeViewHandle view, Platform::UIPoint locationInWindow) {
    NativeViewHandle root = view;
    while (root->GetSuperview())
        root = root->GetSuperview();
    return root->HitTest(locationInWindow) == view;
}

void ShowCursorOf(const IWidget& widget) {
    const ICursor* cursor = widget.GetCursor();
    OSXGUIUtils::SetCursor(cursor ? cursor->GetNativeCursor() : OSXGUIUtils::GetSystemCursor(kCursorNormal));
}

// A missing view, or one outside a window, counts as not focused.
bool IsFirstResponder(NativeViewHandle view) {
    return view && view->GetWindow() && view->GetWindow()->GetFirstResponder() == view;
}

// The flag is written before the event fires, so listeners that read it see the new value. Storing
// true over true notifies nobody.
void StoreAndNotify(bool& flag, bool value, Core::CEventProvider& changedEvent) {
    if (std::exchange(flag, value) != value)
        changedEvent.Notify();
}

} // namespace

void WidgetViewMethods::AddTo(NativeClassHandle viewClass) {
    for (const Platform::ObjectMessage message : Messages::kResponderEvents)
        AddObjCMethodWithObject(viewClass, message, OnInput);
    AddObjCMethodWithPoint(viewClass, Messages::kHitTest, HitTest);
    AddObjCMethodReturningBool(viewClass, Messages::kAcceptsFirstResponder, AcceptsFirstResponder);
    // One template serves both directions, and its argument picks the widget's handler.
    AddObjCMethodReturningBool(viewClass, Messages::kBecomeFirstResponder, ChangeFirstResponder<true>);
    AddObjCMethodReturningBool(viewClass, Messages::kResignFirstResponder, ChangeFirstResponder<false>);
    AddObjCMethodReturningBool(viewClass, Messages::kCanBecomeKeyView, CanBecomeKeyView);
    AddObjCMethodNoArgs(viewClass, Messages::kDealloc, Dealloc);
    AddObjCMethodNoArgs(viewClass, Messages::kViewDidHide, OnVisibilityChanged);
    AddObjCMethodNoArgs(viewClass, Messages::kViewDidUnhide, OnVisibilityChanged);
    AddObjCMethodWithBool(viewClass, Messages::kSetEnabled, SetEnabled);
    AddObjCMethodWithObject(viewClass, kOnFrameChanged, OnFrameChanged);
    AddObjCMethodNoArgs(viewClass, Messages::kViewDidMoveToWindow, OnMovedToWindow);
    AddObjCMethodWithChar(viewClass, OSXGUIUtils::kSetShouldNotMoveWhileResize, SetShouldNotMove);
    AddObjCMethodReturningBool(viewClass, OSXGUIUtils::kShouldNotMoveWhileResize, ShouldNotMove);
}

// The helper stores the widget's address under kTrackerVariable, where OnTracking finds it. The
// callback equips the helper's class with the four tracking messages.
Platform::TRef<Platform::CObject> WidgetViewMethods::CreateTracker(CWidgetBase& widget) {
    return CreateHelperObject(
        "CWidgetBase_ObjCAreaTrackerClass", kTrackerVariable, &widget, [](NativeClassHandle made) {
            for (const Platform::ObjectMessage message :
                 {Messages::kMouseMoved, Messages::kMouseEntered, Messages::kMouseExited, Messages::kCursorUpdate})
                AddObjCMethodWithObject(made, message, OnTracking);
        });
}

void WidgetViewMethods::OnInput(Self self, NativeSelector selector, NativeObjectHandle argument) {
    // The handler may release the view, which must last until the second lookup below.
    const Platform::TRef<Platform::CObject> keepAlive(self);
    const COSXNativeNSEvent event(self, selector, argument);
    if (CWidgetBase* widget = GetWidgetOfView(self); widget && event.GetNSEvent()) {
        widget->HandleNativeEvent(event);
        // If the handler deleted the widget or unlinked it from the view, the lookup no longer
        // gives the same pointer and the old one must not be used.
        if (GetWidgetOfView(self) == widget)
            widget->m_inputEvent.Notify(event);
    }
}

void WidgetViewMethods::OnTracking(Self self, NativeSelector selector, NativeObjectHandle argument) {
    // Here self is the helper and not the view, so the view comes from the widget. It is held
    // because OnTrackingEvent may release it.
    CWidgetBase* widget = GetVariable<CWidgetBase>(self, kTrackerVariable);
    const Platform::TRef<Platform::CView> view(widget ? widget->m_view : nullptr);
    const COSXNativeNSEvent event(view.Get(), selector, argument);
    if (!view || !event.GetNSEvent())
        return;

    const EEventType type = event.GetNSEvent()->type;
    // Exit and cursor update events are not "over", so they skip the covering test and are always
    // passed on.
    const bool isOver = type == EEventType::MouseMoved || type == EEventType::MouseEntered;
    const bool covered = isOver && !IsTopmostAt(view.Get(), event.GetNSEvent()->locationInWindow);
    // A covered view ignores entering, and also moves while it has no hover. With m_mouseOver
    // true, a covered move goes on, because it is the sign that the pointer has slid onto the
    // covering view and the hover must end.
    if (covered && (type != EEventType::MouseMoved || !widget->m_mouseOver))
        return;
    if (isOver && !covered)
        ShowCursorOf(*widget);

    widget->OnTrackingEvent(event);
    if (GetWidgetOfView(view.Get()) != widget)
        return;
    // The covered move belongs to the other view, so it ends the hover here and is not reported as
    // this widget's input.
    if (covered)
        widget->EndMouseOver(event);
    else
        widget->m_inputEvent.Notify(event);
}

// The widget's handler may change the result held in the event. Without a widget the event's
// initial result is returned.
NativeObjectHandle WidgetViewMethods::HitTest(Self self, NativeSelector selector, Platform::UIPoint point) {
    const COSXNativeHitTestEvent event(self, selector, point);
    if (CWidgetBase* widget = GetWidgetOfView(self))
        widget->OnHitTest(event);
    return event.GetResult();
}

bool WidgetViewMethods::AcceptsFirstResponder(Self self, NativeSelector selector) {
    const COSXNativeBoolReturnEvent event(self, selector);
    if (CWidgetBase* widget = GetWidgetOfView(self))
        widget->OnAcceptsFirstResponder(event);
    return event.GetResult();
}

template <bool Becomes>
bool WidgetViewMethods::ChangeFirstResponder(Self self, NativeSelector selector) {
    CWidgetBase* widget = GetWidgetOfView(self);
    // With no widget to object, the focus change is allowed.
    if (!widget)
        return true;
    const COSXNativeBoolReturnEvent event(self, selector);
    Becomes ? widget->OnBecomeFirstResponder(event) : widget->OnResignFirstResponder(event);
    // The handler may have removed the widget, so neither its flag nor its event may be touched.
    if (GetWidgetOfView(self) != widget)
        return true;
    // The handler may have moved the focus on, or taken it back.
    if (event.GetResult())
        StoreAndNotify(widget->m_hasFocus, IsFirstResponder(widget->m_view), widget->m_focusChangedEvent);
    return event.GetResult();
}

bool WidgetViewMethods::CanBecomeKeyView(Self self, NativeSelector) {
    const CWidgetBase* widget = GetWidgetOfView(self);
    return !widget || widget->m_canBecomeKeyView;
}

// With a widget, the event carries the view and the selector to the widget's own handler. Without
// one nobody else would pass the message on, so the superclass is called directly.
void WidgetViewMethods::Dealloc(Self self, NativeSelector selector) {
    if (CWidgetBase* widget = GetWidgetOfView(self))
        widget->OnNativeViewDealloc(COSXNativeEvent(self, selector));
    else
        Messages::kDealloc.SendSuper(Dealloc, self);
}

// Serves hiding and unhiding alike by reading the state from the view. AppKit also sends these
// messages when an ancestor is hidden, and since IsHidden speaks for the view alone, the flag then
// stays as it was.
void WidgetViewMethods::OnVisibilityChanged(Self self, NativeSelector) {
    if (CWidgetBase* widget = GetWidgetOfView(self))
        StoreAndNotify(widget->m_visible, !OSXGUIUtils::AsNSView(self)->IsHidden(), widget->m_visibleChangedEvent);
}

void WidgetViewMethods::SetEnabled(Self self, NativeSelector selector, bool enabled) {
    CWidgetBase* widget = GetWidgetOfView(self);
    if (!widget)
        return;
    const COSXNativeBoolEvent event(self, selector, enabled);
    // The superclass goes first, so OnSetEnabled runs after the native control has changed.
    widget->CallDefaultProc(event);
    widget->OnSetEnabled(COSXEnableEvent(event));
    StoreAndNotify(widget->m_enabled, enabled, widget->m_enabledChangedEvent);
}

void WidgetViewMethods::OnFrameChanged(Self self, NativeSelector, NativeObjectHandle) {
    if (CWidgetBase* widget = GetWidgetOfView(self))
        widget->HandleFrameChange();
}

// AppKit sends this on leaving a window as well, so listeners must expect a view without one.
void WidgetViewMethods::OnMovedToWindow(Self self, NativeSelector selector) {
    if (CWidgetBase* widget = GetWidgetOfView(self)) {
        widget->CallDefaultProc(COSXNativeEvent(self, selector));
        widget->m_windowChangedEvent.Notify();
    }
}

void WidgetViewMethods::SetShouldNotMove(Self self, NativeSelector, char shouldNotMove) {
    if (CWidgetBase* widget = GetWidgetOfView(self))
        widget->m_shouldNotMoveWhileResize = shouldNotMove != 0;
}

// A view without a widget answers true, the same as one whose flag is set.
bool WidgetViewMethods::ShouldNotMove(Self self, NativeSelector) {
    const CWidgetBase* widget = GetWidgetOfView(self);
    return !widget || widget->m_shouldNotMoveWhileResize;
}

} // namespace Quarx::GUI
