/*
 * Finds the menus and menu items that GTK has on the screen, and tells where widgets lie in screen
 * coordinates.
 */
#include "tests/support/gui/ShownMenus.h"

namespace Quarx::Testing {

std::vector<GtkWidget*> FindShownMenus() {
    std::vector<GtkWidget*> menus;
    GList* windows = gtk_window_list_toplevels();
    for (GList* each = windows; each; each = each->next) {
        // GTK puts a pop-up menu into a top-level window of its own, so the menu is that window's
        // child.
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(each->data));
        if (child && GTK_IS_MENU(child) && gtk_widget_get_mapped(child))
            menus.push_back(child);
    }
    g_list_free(windows);
    return menus;
}

GtkWidget* FindMenuItem(GtkWidget* menu, std::string_view title) {
    GtkWidget* found = nullptr;
    GList* items = gtk_container_get_children(GTK_CONTAINER(menu));
    for (GList* each = items; each && !found; each = each->next) {
        // Children that are no menu items, or have no label, are passed over.
        const char* label = GTK_IS_MENU_ITEM(each->data) ? gtk_menu_item_get_label(GTK_MENU_ITEM(each->data)) : nullptr;
        if (label && title == label)
            found = GTK_WIDGET(each->data);
    }
    g_list_free(items);
    return found;
}

GdkRectangle GetScreenFrame(GtkWidget* widget) {
    GdkRectangle frame{};
    // Needs a realized widget, since the top-level has no GDK window before.
    gdk_window_get_frame_extents(gtk_widget_get_window(gtk_widget_get_toplevel(widget)), &frame);
    return frame;
}

GdkRectangle ScreenRectangleOf(GtkWidget* widget) {
    GtkAllocation allocation;
    gtk_widget_get_allocation(widget, &allocation);
    GdkRectangle place{0, 0, allocation.width, allocation.height};
    gdk_window_get_origin(gtk_widget_get_window(gtk_widget_get_toplevel(widget)), &place.x, &place.y);
    int x = 0;
    int y = 0;
    // The offset inside the top-level is added to that window's origin: an origin of (100, 50) and
    // an offset of (10, 20) give (110, 70).
    gtk_widget_translate_coordinates(widget, gtk_widget_get_toplevel(widget), 0, 0, &x, &y);
    return {place.x + x, place.y + y, place.width, place.height};
}

} // namespace Quarx::Testing
