/*
 * Makes native windows and panels, gives them the stored state and handles their keys and closing.
 * The style variants all end in CreateNative, which closes an earlier window, makes and links the
 * new one, applies the state and then lets the events handler refuse it. Handlers run in the
 * middle of these steps and may close the window or delete the object, so the code checks the
 * native window or a lifetime token before going on.
 */
#include "gui/Window.h"

#include "gui/ObjectRegistry.h"
#include "gui/WidgetFunctions.h"
#include "gui/light/LightWidgetInterface.h"
#include "gui/macos/CocoaUtilities.h"
#include "gui/macos/EventRecords.h"
#include "gui/macos/WindowFunctions.h"
#include "platform/ui/Application.h"

namespace Quarx::GUI {
namespace {

using namespace OSXGUIUtils;
using namespace Private;
using NativeWindowType = Platform::CWindow;

constexpr char kClassName[] = "CWindow";

} // namespace

CWindow::CWindow() : m_nativeEventsHandler(*this), m_nativeKeyboardTarget(*this) {
}

bool CWindow::CreateForLightWidget(ILightWidget& parent) {
    return CreateOverLightWidget(*this, parent);
}

bool CWindow::CreateNativeWindow(NativeWindowHandle owner) {
    return CreateNative(owner, NativeWindowType::StaticClass(), kClassName,
                        NativeWindowType::kTitled | NativeWindowType::kClosable);
}

bool CWindow::CreateNativePanel(NativeWindowHandle owner) {
    return CreatePanel(owner, NativeWindowType::kTitled | NativeWindowType::kClosable | NativeWindowType::kUtility);
}

bool CWindow::CreateAsPanel(NativeWindowHandle owner) {
    return CreatePanel(owner, NativeWindowType::kTitled | NativeWindowType::kUtility);
}

bool CWindow::CreatePanel(NativeWindowHandle owner, uint32_t style) {
    if (!CreateNative(owner, Platform::CPanel::StaticClass(), kClassName, style))
        return false;
    // The native window is known to exist here, because CreateNative answers true only while there
    // is one.
    m_nativeWindow->HideStandardButton(NativeWindowType::EStandardButton::Miniaturize);
    m_nativeWindow->HideStandardButton(NativeWindowType::EStandardButton::Zoom);
    return true;
}

bool CWindow::CreateNative(NativeWindowHandle owner, NativeClassHandle baseClass, const char* className,
                           uint32_t style) {
    // Destroy runs handlers that might release the owner, so it is held until the end. The window
    // being replaced cannot own its successor and counts as no owner.
    const Platform::TRef<NativeWindowType> keepOwner(owner == m_nativeWindow ? nullptr : owner);
    Destroy();
    // Destroy does nothing while a close is already under way, and the old handle is then still
    // set.
    if (m_nativeWindow)
        return false;

    // A copy, because frame changes rewrite the stored members once the observers are attached.
    // OnCreate still gets the place that was asked for.
    const Core::C2DRectangle place(m_position, m_size);
    const NativeClassHandle windowClass = GetOrCreateNativeClass(baseClass, className);
    m_nativeWindow = NativeWindowType::Create(ToScreenRect(GetMainScreen(), place), style, windowClass).Detach();
    if (!m_nativeWindow)
        return false;
    // Detach left one reference without a holder, and closing the window gives it up.
    m_nativeWindow->SetReleasedWhenClosed(true);
    AttachWindowToNSWindow(m_nativeWindow, this);
    OnNativeWindowCreated();
    if (m_nativeWindow)
        ApplyStoredState(keepOwner.Get());

    // The handler may also close the window itself and still agree, so the result is read from the
    // native window.
    if (!GetEventsHandler().OnCreate(COSXOpenEvent(place)))
        Destroy();
    return HasNativeObject();
}

// Showing comes last, so the window appears with its title and opacity already set.
void CWindow::ApplyStoredState(NativeWindowHandle owner) {
    AttachNativeObservers();
    GetDefaultButtonManager().SetDefaultButton(GetDefaultButtonManager().GetDefaultButton());
    SetParentWindow(owner, false);
    SetWindowTitle(m_nativeWindow, m_title);
    SetWindowAlpha(m_nativeWindow, GetOpacity());
    ShowNSWindow(m_nativeWindow, IsVisible());
}

NativeClassHandle CWindow::CreateNativeClass(NativeClassHandle baseClass, const char* uniqueName) {
    const NativeClassHandle windowClass = CWindowBase::CreateNativeClass(baseClass, uniqueName);
    // Instance variables can be added only until a class is registered, so this must happen while
    // the class is being made.
    if (windowClass)
        windowClass->AddVariable(kWindowBaseVariable);
    return windowClass;
}

void CWindow::RunModal() {
    // Drains what is autoreleased during the modal loop as soon as the loop ends.
    const CAutoreleasePool pool;
    if (m_nativeWindow)
        Platform::CApplication::GetShared().RunModal(*m_nativeWindow);
}

// The will-close method of the native window calls this, so closing a modal window also ends its
// loop.
void CWindow::EndModal() {
    if (m_nativeWindow)
        Platform::CApplication::GetShared().StopModal(*m_nativeWindow);
}

void CWindow::Center() {
    CenterWindow(*this);
}

void CWindow::OnNativeClosing(const INativeEvent& event) {
    const auto lifetime = WatchLifetime();
    // The object may open another native window later, which must not start with a key marked as
    // being forwarded.
    m_forwardingKeyDown = false;
    m_forwardingKeyUp = false;
    GetEventsHandler().OnClose(CEvent(event));
    if (!lifetime.expired())
        CWindowBase::OnNativeClosing(event);
}

void CWindow::HandleNativeEvent(const COSXNativeNSEvent& event) {
    const NativeEventHandle key = event.GetNSEvent();
    const bool down = key && key->type == Platform::EEventType::KeyDown;
    const bool up = key && key->type == Platform::EEventType::KeyUp;
    // Returns at once, since closing may delete this object.
    if (down && m_closeOnEscape && COSXKeyEvent(event).GetKeyCode() == kKeyEscape)
        return Destroy();

    bool& forwarding = down ? m_forwardingKeyDown : m_forwardingKeyUp;
    const NativeWindowHandle owner = GetParentNativeWindow();
    // If the owner hands the key back while it is being forwarded, the flag sends it to default
    // handling and not round again. Key down and key up have separate flags, so a release can
    // still be forwarded while the owner is handling a press.
    if (!(down || up) || !owner || forwarding)
        return CallDefaultProc(event);

    const auto lifetime = WatchLifetime();
    forwarding = true;
    owner->SendEvent(*key);
    if (!lifetime.expired())
        forwarding = false;
}

// Answers without asking the superclass, as AppKit by default refuses windows that have neither a
// title bar nor a resize bar.
void CWindow::CanBecomeKeyWindow(const COSXNativeBoolReturnEvent& event) {
    event.SetResult(true);
}

} // namespace Quarx::GUI
