#pragma once

#include "platform/ui/Menu.h"

#include <gtk/gtk.h>

namespace Quarx::Platform {

class CWindow;

/// One showing of a menu: the GTK menu that is built for it, and the wait for the user.
class CMenuTracker {
public:
    explicit CMenuTracker(CMenu& menu) : m_widget(GTK_WIDGET(g_object_ref_sink(CreateMenu(menu)))) {}
    ~CMenuTracker();
    CMenuTracker(const CMenuTracker&) = delete;
    CMenuTracker& operator=(const CMenuTracker&) = delete;

    /// The rectangle is in window coordinates. Answers the item that was picked, if any.
    TRef<CMenuItem> Run(CWindow& window, const UIRect& rect, CMenu::EPlacement placement, const CMenuItem* highlighted);

private:
    static void OnActivate(GtkWidget* widget, CMenuTracker* self);
    static gboolean OnKeyPress(GtkWidget*, GdkEventKey* event, CMenuTracker* self);

    GtkWidget* CreateMenu(CMenu& menu);
    GtkWidget* CreateItem(CMenuItem& item);
    void Highlight(const CMenuItem& item, const GdkEvent& trigger);

    std::vector<TRef<CMenuItem>> m_items;
    TRef<CMenuItem> m_picked;
    GtkWidget* m_widget;
};

} // namespace Quarx::Platform
