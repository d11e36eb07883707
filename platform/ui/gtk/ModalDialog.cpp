/*
 * Blocks its caller in a nested run loop while a dialog is up, then gives the focus back to the
 * window that was key before.
 */
#include "platform/ui/gtk/ModalDialog.h"

#include "platform/ui/Application.h"
#include "platform/ui/RunLoop.h"
#include "platform/ui/Window.h"
#include "platform/ui/gtk/WindowPeer.h"

#include <gtk/gtk.h>

namespace Quarx::Platform {
namespace {

void StoreResponse(GtkDialog*, int code, std::optional<int>* response) {
    *response = code;
}

} // namespace

void RunModalDialog(GtkWidget* dialog, std::optional<int>& response, const std::function<void()>& beforeDestroying) {
    // The reference keeps the window alive through the nested loop, in which it may be closed;
    // hence the visibility test at the end.
    const TRef<CWindow> interrupted(CApplication::GetShared().GetKeyWindow());
    GtkWindow* window = GTK_WINDOW(dialog);
    gtk_window_set_modal(window, true);
    gtk_window_set_keep_above(window, true);
    gtk_window_set_position(window, GTK_WIN_POS_CENTER);
    if (interrupted)
        gtk_window_set_transient_for(window, GTK_WINDOW(interrupted->GetPeer().GetToplevel()));
    g_signal_connect(dialog, "response", G_CALLBACK(StoreResponse), &response);
    // Returning true stops GTK from destroying the dialog when the user closes it, so it lives
    // until the destroy call below.
    g_signal_connect(dialog, "delete-event", G_CALLBACK(gtk_true), nullptr);

    gtk_widget_show(dialog);
    gdk_window_focus(gtk_widget_get_window(dialog), GDK_CURRENT_TIME);
    CRunLoop::GetCurrent()->RunUntil([&response] { return response.has_value(); }, ERunLoopMode::ModalPanel);

    // The dialog's widgets still exist here and can be read.
    if (beforeDestroying)
        beforeDestroying();
    gtk_widget_destroy(dialog);
    if (interrupted && interrupted->IsVisible())
        interrupted->MakeKeyAndOrderFront();
}

} // namespace Quarx::Platform
