/*
 * Realizes a window's top-level widget to get its X11 id, answering 0 on another display backend.
 */
#include "platform/ui/ForeignWindow.h"

#include "platform/ui/Window.h"
#include "platform/ui/gtk/WindowPeer.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace Quarx::Platform {

std::uintptr_t GetForeignWindowID(CWindow& window) {
    GtkWidget* const toplevel = window.GetPeer().GetToplevel();
    if (!toplevel)
        return 0;
    // A GtkWidget has no GdkWindow before this; realizing makes one without mapping it.
    gtk_widget_realize(toplevel);
    GdkWindow* const native = gtk_widget_get_window(toplevel);
    return native && GDK_IS_X11_WINDOW(native) ? gdk_x11_window_get_xid(native) : 0;
}

} // namespace Quarx::Platform
