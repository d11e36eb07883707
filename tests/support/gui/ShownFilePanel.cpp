/*
 * Searches GTK's top-level windows for the first file chooser dialog that is mapped, and frees
 * just the list, since the widgets belong to GTK.
 */
#include "tests/support/gui/ShownFilePanel.h"

namespace Quarx::Testing {

GtkWidget* FindShownFilePanel() {
    GList* windows = gtk_window_list_toplevels();
    GtkWidget* found = nullptr;
    for (GList* each = windows; each && !found; each = each->next) {
        if (GTK_IS_FILE_CHOOSER_DIALOG(each->data) && gtk_widget_get_mapped(GTK_WIDGET(each->data)))
            found = GTK_WIDGET(each->data);
    }
    g_list_free(windows);
    return found;
}

} // namespace Quarx::Testing
