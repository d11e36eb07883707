/*
 * Connects a native window to its window object: methods added to a native subclass find the
 * object and call it, and notifications report moves, resizes and closing. Every way of closing
 * that still finds the object, by the user, by Destroy, with the owner or by deallocation, leads
 * to OnNativeWillClose, which tells listeners, removes observers and forgets the handle in that
 * order. Listeners may delete the object, so a lifetime token is checked between those steps. The
 * handle, the original class and the observed owner are set and cleared together with the native
 * window's life.
 */
#include "gui/WindowBase.h"

#include "gui/ObjectRegistry.h"
#include "gui/WidgetAdapter.h"
#include "gui/macos/EventRecords.h"
#include "gui/macos/ObjCRuntime.h"
#include "gui/macos/UIThreadBinding.h"
#include "gui/macos/ViewFunctions.h"
#include "gui/macos/WindowFunctions.h"
#include "platform/ui/runtime/NotificationCenter.h"

namespace Quarx::GUI {
namespace {

using namespace ObjCRuntime;
using namespace Private;
using Platform::CNotificationCenter;
using Platform::ObjectMessage;
namespace Messages = Platform::Messages;

constexpr ObjectMessage kOnResized{"CWindowBase_OnResized:"};
constexpr ObjectMessage kOnMoved{"CWindowBase_OnMoved:"};
constexpr ObjectMessage kOnWillClose{"CWindowBase_OnWillClose:"};
constexpr ObjectMessage kOnParentWillClose{"CWindowBase_OnParentWillClose:"};

// Attaching and detaching both walk this table, so each observer added has its removal.
constexpr std::pair<const char*, ObjectMessage> kOwnNotifications[] = {
    {Platform::kWindowDidResizeNotification, kOnResized},
    {Platform::kWindowDidMoveNotification, kOnMoved},
    {Platform::kWindowWillCloseNotification, kOnWillClose},
};

} // namespace

/// The methods through which a native window reaches its window object.
struct CWindowBase::NativeMethods {
    using Self = NativeObjectHandle;

    static void OnKey(Self self, NativeSelector selector, NativeObjectHandle argument) {
        // The key may close the window, which must outlast the call.
        const Platform::TRef<Platform::CObject> keepAlive(self);
        if (CWindowBase* window = GetWindowOfNSWindow(self))
            window->OnNativeKeyEvent(COSXNativeNSEvent(self, selector, argument));
    }

    // The member pointer is a template argument, so one body serves each yes-or-no question.
    // Without a window object the event's initial result stands.
    template <void (CWindowBase::*Question)(const COSXNativeBoolReturnEvent&)>
    static bool Ask(Self self, NativeSelector selector) {
        const COSXNativeBoolReturnEvent event(self, selector);
        if (CWindowBase* window = GetWindowOfNSWindow(self))
            (window->*Question)(event);
        return event.GetResult();
    }

    static void OnKeyStatusChanged(Self self, NativeSelector selector) {
        // The superclass goes first, so listeners hear of the change after AppKit has processed
        // it. The selector tells which of the two messages to pass on.
        Platform::PlainMessage{selector}.SendSuper(OnKeyStatusChanged, self);
        if (CWindowBase* window = GetWindowOfNSWindow(self))
            window->m_focusChangedEvent.Notify();
    }

    static bool ShouldClose(Self self, NativeSelector selector, NativeObjectHandle sender) {
        const COSXNativeShouldCloseEvent event(self, selector, sender);
        if (CWindowBase* window = GetWindowOfNSWindow(self)) {
            // AppKit asks this question for the close button but not for a plain close, so the
            // flag marks a close that the user began. OnNativeWillClose turns it into
            // m_userClosedEvent.
            window->m_userAskedToClose = true;
            window->CallDefaultProc(event);
        }
        return event.GetAnswer();
    }

    static void OnWillClose(Self self, NativeSelector, NativeObjectHandle) {
        if (CWindowBase* window = GetWindowOfNSWindow(self)) {
            // The modal loop and the owner are released first, because both need the native handle
            // that OnNativeWillClose clears. The event is empty, as a notification has no
            // superclass method to call.
            window->EndModal();
            window->SetParentWindow(nullptr, false);
            window->OnNativeWillClose(COSXNativeEvent());
        }
    }

    // Arrives through the observer that SetParentWindow placed on the owner, so an owned window
    // closes with its owner.
    static void OnParentWillClose(Self self, NativeSelector, NativeObjectHandle) {
        if (CWindowBase* window = GetWindowOfNSWindow(self))
            window->Destroy();
    }

    static void Dealloc(Self self, NativeSelector selector) {
        // The event carries the dealloc message, and the last step of OnNativeWillClose passes it
        // to the superclass. Without an object that has to be done here.
        if (CWindowBase* window = GetWindowOfNSWindow(self))
            window->OnNativeWillClose(COSXNativeEvent(self, selector));
        else
            Messages::kDealloc.SendSuper(Dealloc, self);
    }

    template <bool Resized>
    static void OnFrameChanged(Self self, NativeSelector, NativeObjectHandle) {
        if (CWindowBase* window = GetWindowOfNSWindow(self))
            window->HandleFrameChange(Resized);
    }

    static NativeObjectHandle GetOwningWindow(Self self, NativeSelector) {
        const CWindowBase* window = GetWindowOfNSWindow(self);
        return window ? window->GetParentWindow() : nullptr;
    }

    static void AddTo(NativeClassHandle windowClass) {
        AddObjCMethodWithObject(windowClass, Messages::kKeyDown, OnKey);
        AddObjCMethodWithObject(windowClass, Messages::kKeyUp, OnKey);
        AddObjCMethodReturningBool(windowClass, Messages::kAcceptsFirstResponder,
                                   Ask<&CWindowBase::AcceptsFirstResponder>);
        AddObjCMethodReturningBool(windowClass, Messages::kCanBecomeKeyWindow, Ask<&CWindowBase::CanBecomeKeyWindow>);
        AddObjCMethodNoArgs(windowClass, Messages::kBecomeKeyWindow, OnKeyStatusChanged);
        AddObjCMethodNoArgs(windowClass, Messages::kResignKeyWindow, OnKeyStatusChanged);
        AddObjCMethodObjectToBool(windowClass, Messages::kWindowShouldClose, ShouldClose);
        AddObjCMethodWithObject(windowClass, kOnWillClose, OnWillClose);
        AddObjCMethodWithObject(windowClass, kOnParentWillClose, OnParentWillClose);
        AddObjCMethodNoArgs(windowClass, Messages::kDealloc, Dealloc);
        AddObjCMethodWithObject(windowClass, kOnResized, OnFrameChanged<true>);
        AddObjCMethodWithObject(windowClass, kOnMoved, OnFrameChanged<false>);
        AddObjCMethodReturningObject(windowClass, OSXGUIUtils::kGetOwningWindow, GetOwningWindow);
    }
};

// The display is connected when the native window is made, not here: an instance keeps the window object of an editor
// that it may never open.
CWindowBase::CWindowBase() : m_thread(std::make_unique<UIThreadBinding>()) {
}

CWindowBase::~CWindowBase() {
    m_thread->Unbind();
    // Unlinked before closing, so messages sent by the closing window no longer find this
    // half-destroyed object. The local reference keeps the native window for the final close after
    // the members are cleared.
    AttachWindowToNSWindow(m_nativeWindow, nullptr);
    const Platform::TRef<Platform::CWindow> closing(m_nativeWindow);
    CWindowBase::DetachNativeObservers();
    ForgetWindow();
    OSXGUIUtils::CloseNSWindow(closing.Get());
}

void CWindowBase::Destroy() {
    // A handler that calls Destroy during closing returns here and does not start a second round.
    if (!m_nativeWindow || m_isClosing)
        return;
    const auto lifetime = WatchLifetime();
    const Platform::TRef<Platform::CWindow> closing(m_nativeWindow);
    CWindowRoot::Destroy();
    // A native window that was closed before tells nobody a second time.
    if (!lifetime.expired() && closing == m_nativeWindow)
        OnNativeWillClose(COSXNativeEvent());
}

void CWindowBase::OnNativeWillClose(const INativeEvent& event) {
    const auto lifetime = WatchLifetime();
    // Copied because ForgetWindow clears the member, and the object itself may be gone by the last
    // line.
    const NativeClassHandle baseClass = m_baseClass;
    m_isClosing = true;
    // Reading the flag also resets it, so the user event fires once for a request.
    if (std::exchange(m_userAskedToClose, false))
        m_userClosedEvent.Notify();
    if (!lifetime.expired())
        m_nativeDestroyedEvent.Notify();
    if (!lifetime.expired())
        OnNativeClosing(event);
    if (!lifetime.expired()) {
        DetachNativeObservers();
        m_inputEvent.Notify(CEvent(event));
    }
    if (!lifetime.expired()) {
        // Unlinking needs the handle, so it comes before ForgetWindow.
        UnlinkFromWindow();
        ForgetWindow();
    }
    // Uses only the local copy and the event, so it works even when a listener has deleted this
    // object.
    event.CallDefault(baseClass);
}

void CWindowBase::OnNativeClosing(const INativeEvent&) {
    m_thread->Unbind();
}

void CWindowBase::UnlinkFromWindow() {
    AttachWindowToNSWindow(m_nativeWindow, nullptr);
}

void CWindowBase::ForgetWindow() {
    m_nativeWindow = nullptr;
    m_baseClass = nullptr;
    m_observedOwner = nullptr;
    // Cleared with the rest, so that a later native window can be destroyed in its turn.
    m_isClosing = false;
}

System::ITimerProvider& CWindowBase::GetTimerProvider() {
    return m_thread->timers;
}

System::IThreadInvoker& CWindowBase::GetThreadInvoker() {
    return m_thread->invoker;
}

void CWindowBase::OnNativeWindowCreated() {
    // Binds to the thread that makes the native window. OnNativeClosing and the destructor unbind.
    m_thread->BindToCurrentThread();
}

IWidget* CWindowBase::GetContentWidget() const {
    return m_nativeWindow ? GetOrCreateWidgetForView(m_nativeWindow->GetContentView()) : nullptr;
}

void CWindowBase::SetContentWidget(IWidget& widget, bool owned) {
    // The view may lie inside that of the widget that is about to be deleted.
    const Platform::TRef<Platform::CView> view(widget.GetNativeView());
    // Cut first, so the outgoing content can no longer resize the window while it is being
    // replaced.
    m_contentSizeConnection.Disconnect();
    m_contentWidget.Set(&widget, owned);
    if (m_nativeWindow && view) {
        // The window first, or the widget would pass through the window's old size.
        OSXGUIUtils::SetWindowSize(m_nativeWindow, OSXGUIUtils::GetViewSize(view.Get()));
        m_nativeWindow->SetContentView(*view);
    }
    // Connected last, so fitting starts only with later size changes. A view of 400 by 300 has by
    // then already given the window that size.
    m_contentSizeConnection = Core::CConnection(widget.GetSizeChangedEvent(), [this] { FitToContent(); });
}

// An owner is either watched, so that its closing closes this window, or made the native parent
// when asChild is set. The former owner is dropped first in both cases, so passing null just
// releases it.
void CWindowBase::SetParentWindow(NativeWindowHandle parent, bool asChild) {
    auto& center = CNotificationCenter::GetDefault();
    if (const NativeWindowHandle owner = std::exchange(m_observedOwner, nullptr); owner && m_nativeWindow)
        center.RemoveObserver(*m_nativeWindow, Platform::kWindowWillCloseNotification, *owner);
    OSXGUIUtils::SetChildWindow(m_nativeWindow, asChild ? parent : nullptr);
    // A window that watched itself would answer its own closing with Destroy.
    if (asChild || !parent || !m_nativeWindow || parent == m_nativeWindow)
        return;
    m_observedOwner = parent;
    center.AddObserver(*m_nativeWindow, kOnParentWillClose, Platform::kWindowWillCloseNotification, *parent);
    OSXGUIUtils::RaiseToLevelOf(m_nativeWindow, parent);
}

NativeWindowHandle CWindowBase::GetParentWindow() const {
    // A watched owner wins. With neither an owner nor a native window the answer is null, and
    // otherwise the native parent is asked.
    return m_observedOwner || !m_nativeWindow ? m_observedOwner : m_nativeWindow->GetParentWindow();
}

void CWindowBase::CallDefaultProc(const INativeEvent& event) {
    event.CallDefault(m_baseClass);
}

NativeClassHandle CWindowBase::GetOrCreateNativeClass(NativeClassHandle baseClass, const char* name) {
    // Remembered for CallDefaultProc, which needs the class above the added methods.
    m_baseClass = baseClass;
    // The callback makes a virtual call, so a subclass such as CWindow can extend the class while
    // it is being made.
    return GetOrCreateSubclass(name, baseClass,
                               [&](const char* uniqueName) { return CreateNativeClass(baseClass, uniqueName); });
}

NativeClassHandle CWindowBase::CreateNativeClass(NativeClassHandle baseClass, const char* uniqueName) {
    const NativeClassHandle windowClass = Platform::CClass::Allocate(uniqueName, baseClass);
    NativeMethods::AddTo(windowClass);
    return windowClass;
}

void CWindowBase::AttachNativeObservers() {
    // The native window is both observer and sender, so it hears only its own notifications.
    if (m_nativeWindow)
        for (const auto& [name, message] : kOwnNotifications)
            CNotificationCenter::GetDefault().AddObserver(*m_nativeWindow, message, name, *m_nativeWindow);
}

void CWindowBase::DetachNativeObservers() {
    if (m_nativeWindow)
        for (const auto& [name, message] : kOwnNotifications)
            CNotificationCenter::GetDefault().RemoveObserver(*m_nativeWindow, name, *m_nativeWindow);
    m_contentSizeConnection.Disconnect();
    // Removes the observer on the owner as well, which needs m_nativeWindow and so must precede
    // ForgetWindow.
    SetParentWindow(nullptr, false);
}

void CWindowBase::HandleFrameChange(bool resized) {
    const auto lifetime = WatchLifetime();
    // Both are read for either kind of change, since dragging the left edge, for example, alters
    // the position along with the size. CreateNative uses these values when the window is opened
    // again.
    m_size = GetSize();
    m_position = GetPosition();
    resized ? OnResized() : OnMoved();
    m_frameChangedEvent.Notify();
    // A move stops short of this event, while a resize fires it after the general frame event.
    if (resized && !lifetime.expired())
        m_sizeChangedEvent.Notify();
    if (!lifetime.expired())
        m_inputEvent.Notify(CDummyEvent());
}

void CWindowBase::OnNativeKeyEvent(const COSXNativeNSEvent& event) {
    if (event.GetNSEvent())
        HandleNativeEvent(event);
}

// By default the key goes to the superclass. CWindow overrides this for Escape and for forwarding
// to the owner.
void CWindowBase::HandleNativeEvent(const COSXNativeNSEvent& event) {
    CallDefaultProc(event);
}

void CWindowBase::AcceptsFirstResponder(const COSXNativeBoolReturnEvent& event) {
    CallDefaultProc(event);
}

void CWindowBase::CanBecomeKeyWindow(const COSXNativeBoolReturnEvent& event) {
    CallDefaultProc(event);
}

} // namespace Quarx::GUI
