/*
 * Looks up the toolkit's object behind a native view or window, first through the pointer kept in
 * a variable of the native object and then in the registry's adapter maps. The interface forms go
 * through the same lookups, and the attaching functions write the variables that these read.
 */
#include "gui/ObjectRegistry.h"

#include "gui/WidgetAdapter.h"
#include "gui/WindowAdapter.h"
#include "gui/macos/ObjCRuntime.h"
#include "platform/ui/Window.h"

namespace Quarx::GUI {
namespace {

// Globals of the image without a priority are constructed after this one and destroyed before it,
// so they can use the maps at both ends.
[[gnu::init_priority(ObjCRuntime::kObjectRegistryPriority)]] ObjectRegistry registry;

} // namespace

ObjectRegistry& ObjectRegistry::Get() {
    return registry;
}

CWidgetAdapter* FindWidgetAdapter(NativeObjectHandle view) {
    return registry.widgetAdapters.Find(view);
}

CWidgetBase* GetWidgetOfView(NativeObjectHandle view) {
    if (!Platform::As<Platform::CView>(view))
        return nullptr;
    CWidgetBase* widget = ObjCRuntime::GetVariable<CWidgetBase>(view, kWidgetBaseVariable);
    return widget ? widget : FindWidgetAdapter(view);
}

IWidget* GetWidgetFromNativeView(NativeViewHandle view) {
    return GetWidgetOfView(view);
}

void AttachWidgetToView(NativeViewHandle view, CWidgetBase* widget) {
    if (view)
        view->SetVariable(kWidgetBaseVariable, widget);
}

CWindowBase* GetWindowOfNSWindow(NativeObjectHandle window) {
    if (!Platform::As<Platform::CWindow>(window))
        return nullptr;
    CWindowBase* own = ObjCRuntime::GetVariable<CWindowBase>(window, kWindowBaseVariable);
    return own ? own : registry.windowAdapters.Find(window);
}

IWindow* GetWindowFromNativeWindow(NativeWindowHandle window) {
    return GetWindowOfNSWindow(window);
}

void AttachWindowToNSWindow(NativeWindowHandle nativeWindow, CWindowBase* window) {
    if (nativeWindow)
        nativeWindow->SetVariable(kWindowBaseVariable, window);
}

} // namespace Quarx::GUI
