#include "platform/ui/gtk/DisplayWatch.h"

#include "platform/ui/RunLoop.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <atomic>
#include <mutex>

namespace Quarx::Platform {
namespace {

XErrorHandler g_toolkitErrorHandler = nullptr;
std::atomic<bool> g_lost = false;
std::mutex g_lostNameMutex;
std::string g_lostName;

/// An error about a window that the toolkit still holds, of the kind that its destruction by another program causes.
bool IsAboutDestroyedWindow(Display* display, const XErrorEvent& error) {
    if (error.error_code != BadWindow && error.error_code != BadDrawable)
        return false;
    GdkDisplay* toolkitDisplay = gdk_x11_lookup_xdisplay(display);
    return toolkitDisplay && gdk_x11_window_lookup_for_display(toolkitDisplay, error.resourceid);
}

int OnError(Display* display, XErrorEvent* error) {
    if (IsAboutDestroyedWindow(display, *error))
        return 0;
    return g_toolkitErrorHandler ? g_toolkitErrorHandler(display, error) : 0;
}

int OnInputOutputError(Display* display) {
    {
        const std::lock_guard lock(g_lostNameMutex);
        g_lostName = DisplayString(display);
    }
    g_lost = true;
    CRunLoop::GetMain()->WakeUp();
    return 0;
}

/// Returning lets the library go on, with every request to that display failing from now on.
void OnInputOutputErrorExit(Display*, void*) {
}

} // namespace

void CDisplayWatch::Start() {
    GdkDisplay* display = gdk_display_get_default();
    if (!display || !GDK_IS_X11_DISPLAY(display))
        return;
    g_toolkitErrorHandler = XSetErrorHandler(OnError);
    XSetIOErrorHandler(OnInputOutputError);
    XSetIOErrorExitHandler(gdk_x11_display_get_xdisplay(display), OnInputOutputErrorExit, nullptr);
}

std::string CDisplayWatch::GetLostDisplay() {
    if (!g_lost)
        return "";
    const std::lock_guard lock(g_lostNameMutex);
    return g_lostName;
}

} // namespace Quarx::Platform
