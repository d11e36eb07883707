#pragma once

#include <gtk/gtk.h>

#include <string_view>
#include <vector>

namespace Quarx::Testing {

/// The menus that GTK shows on the screen, in no order.
std::vector<GtkWidget*> FindShownMenus();

/// The item of the menu with that title, or null.
GtkWidget* FindMenuItem(GtkWidget* menu, std::string_view title);

/// Where the widget's window lies on the screen, with its frame.
GdkRectangle GetScreenFrame(GtkWidget* widget);

/// Where the widget lies on the screen.
GdkRectangle ScreenRectangleOf(GtkWidget* widget);

} // namespace Quarx::Testing
