/*
 * Gives an existing native window a window object by switching the native window to a subclass at
 * run time, and switches it back on parting. The registry links the two, and UnlinkFromWindow
 * undoes both the class and the link.
 */
#include "gui/WindowAdapter.h"

#include "gui/ObjectRegistry.h"
#include "gui/macos/ObjCRuntime.h"
#include "platform/ui/Window.h"

namespace Quarx::GUI {

CWindowAdapter::CWindowAdapter(NativeWindowHandle window) {
    if (window && !GetWindowOfNSWindow(window)) {
        m_nativeWindow = window;
        m_visible = window->IsVisible();
        // GetOrCreateNativeClass also records the original class, which UnlinkFromWindow later
        // restores.
        ObjCRuntime::SetClass(window, GetOrCreateNativeClass(window->GetClass(), "GUIWindowAdapter"));
        OnNativeWindowCreated();
        AttachNativeObservers();
        ObjectRegistry::Get().windowAdapters.Add(window, this);
    }
    ObjectRegistry::Get().liveWindowAdapters.Add(this);
}

CWindowAdapter::~CWindowAdapter() {
    ObjectRegistry::Get().liveWindowAdapters.Remove(this);
    // Must run before the base destructor, which forgets the native window and its original class.
    UnlinkFromWindow();
}

void CWindowAdapter::Detach() {
    const Platform::TRef<Platform::CWindow> keepAlive(m_nativeWindow);
    // The observers and the link are removed through m_nativeWindow, so forgetting it comes last.
    DetachNativeObservers();
    UnlinkFromWindow();
    ForgetWindow();
}

void CWindowAdapter::UnlinkFromWindow() {
    ObjCRuntime::RestoreClass(m_nativeWindow, GetNativeBaseClass());
    ObjectRegistry::Get().windowAdapters.Remove(m_nativeWindow);
}

void CWindowAdapter::OnNativeWillClose(const INativeEvent& event) {
    CWindowBase::OnNativeWillClose(event);
    delete this;
}

IWindow* GetOrCreateWindowAdapter(NativeWindowHandle window) {
    IWindow* object = GetWindowFromNativeWindow(window);
    return object || !window ? object : new CWindowAdapter(window);
}

} // namespace Quarx::GUI
