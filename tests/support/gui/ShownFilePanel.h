#pragma once

#include <gtk/gtk.h>

namespace Quarx::Testing {

/// The file panel that GTK shows, once it is on the screen; null before.
GtkWidget* FindShownFilePanel();

} // namespace Quarx::Testing
