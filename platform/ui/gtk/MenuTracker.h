#pragma once

#include "platform/ui/Menu.h"

#include <gtk/gtk.h>
#include <utility>
#include <vector>

namespace Quarx::Platform {

class CWindow;

/// One showing of a menu: the GTK menu that is built for it, and the wait for the user. A sub-menu gets its items
/// when its item is first highlighted, so that the time to open a menu does not grow with what is below it.
class CMenuTracker {
public:
    explicit CMenuTracker(CMenu& menu) : m_menu(menu), m_widget(GTK_WIDGET(g_object_ref_sink(CreateMenu(&menu)))) {}
    ~CMenuTracker();
    CMenuTracker(const CMenuTracker&) = delete;
    CMenuTracker& operator=(const CMenuTracker&) = delete;

    /// The rectangle is in window coordinates. Answers the item that was picked, if any.
    TRef<CMenuItem> Run(CWindow& window, const UIRect& rect, CMenu::EPlacement placement, const CMenuItem* highlighted);

private:
    static void OnActivate(GtkWidget* widget, CMenuTracker* self);
    static void OnSelect(GtkWidget* widget, CMenuTracker* self);
    static gboolean OnKeyPress(GtkWidget*, GdkEventKey* event, CMenuTracker* self);

    /// Empty for a null menu.
    GtkWidget* CreateMenu(const CMenu* menu);
    void AppendItems(GtkWidget* widget, const CMenu& menu);
    GtkWidget* CreateItem(CMenuItem& item);
    /// Gives the sub-menu of the item its items, once.
    void FillSubmenu(GtkWidget* itemWidget);
    /// The first enabled item of the menu or of one below it that the shortcut chooses; null when none does.
    static CMenuItem* FindShortcut(const CMenu& menu, guint key);
    void Highlight(const CMenuItem& item, const GdkEvent& trigger);

    CMenu& m_menu;
    std::vector<TRef<CMenuItem>> m_items;
    /// Items whose sub-menus are still empty, with the menus that they will show.
    std::vector<std::pair<GtkWidget*, CMenu*>> m_unfilled;
    TRef<CMenuItem> m_picked;
    GtkWidget* m_widget;
};

} // namespace Quarx::Platform
