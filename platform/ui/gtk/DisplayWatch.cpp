#include "platform/ui/gtk/DisplayWatch.h"

#include "platform/ui/RunLoop.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <atomic>
#include <mutex>

namespace Quarx::Platform {
namespace {

std::atomic<bool> g_lost = false;
std::mutex g_lostNameMutex;
std::string g_lostName;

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
    // The toolkit ends the process at an error that no trap of its own covers, and traps only around its own requests.
    // But an error comes of what another program does as well: the requests that were on their way to a window that
    // it destroyed each meet one, in between the toolkit's own requests or inside their traps, before the toolkit
    // hears of the destruction. So one outermost trap, never lifted, covers them all.
    gdk_x11_display_error_trap_push(display);
    XSetIOErrorHandler(OnInputOutputError);
    XSetIOErrorExitHandler(gdk_x11_display_get_xdisplay(display), OnInputOutputErrorExit, nullptr);
}

bool CDisplayWatch::IsLost() {
    return g_lost;
}

std::string CDisplayWatch::GetLostDisplay() {
    if (!g_lost)
        return "";
    const std::lock_guard lock(g_lostNameMutex);
    return g_lostName;
}

} // namespace Quarx::Platform
