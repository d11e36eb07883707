#include "platform/ui/gtk/MenuTracker.h"

#include "platform/ui/RunLoop.h"
#include "platform/ui/UIBounds.h"
#include "platform/ui/Values.h"
#include "platform/ui/Window.h"
#include "platform/ui/gtk/LabelWrap.h"
#include "platform/ui/gtk/ViewPainter.h"
#include "platform/ui/gtk/WindowPeer.h"

#include <gdk/gdkx.h>

#include <algorithm>

namespace Quarx::Platform {
namespace {

using GdkEventPtr = std::unique_ptr<GdkEvent, decltype(&gdk_event_free)>;

/// 0 for an item without one.
guint GetShortcutKey(const CMenuItem& item) {
    const std::string key = ToValidUTF8(item.GetKeyEquivalent());
    return key.empty() ? 0 : gdk_unicode_to_keyval(g_utf8_get_char(key.c_str()));
}

/// GTK wants the event that opened the menu. It ignores a release that comes soon after that event's time, which is
/// right only when the button is still down.
GdkEventPtr CreateTrigger(GdkWindow* window) {
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_window_get_display(window)));
    GdkModifierType state{};
    gdk_window_get_device_position(window, pointer, nullptr, nullptr, &state);
    const bool held = state & (GDK_BUTTON1_MASK | GDK_BUTTON2_MASK | GDK_BUTTON3_MASK);

    GdkEventPtr trigger(gdk_event_new(GDK_BUTTON_PRESS), gdk_event_free);
    trigger->button.window = GDK_WINDOW(g_object_ref(window));
    trigger->button.time = held ? gdk_x11_get_server_time(window) : GDK_CURRENT_TIME;
    gdk_event_set_device(trigger.get(), pointer);
    return trigger;
}

/// GTK's own tooltip breaks only between words, and a long word would run off the screen.
gboolean ShowWholeTitle(GtkWidget* widget, int, int, gboolean, GtkTooltip* tooltip, gpointer) {
    gchar* title = gtk_widget_get_tooltip_text(widget);
    GtkWidget* label = gtk_label_new(title);
    g_free(title);
    WrapAnywhere(GTK_LABEL(label), UIBounds::kMaxMenuTitleCharacters);
    gtk_tooltip_set_custom(tooltip, label);
    return true;
}

/// A long title would make the menu as wide as the screen, and its sub-menus cover it: the title is cut in its
/// middle, which keeps both ends of a name, and shows whole in the item's tooltip.
void FitTitle(GtkWidget* widget, const std::string& title) {
    GtkLabel* label = GTK_LABEL(gtk_bin_get_child(GTK_BIN(widget)));
    gtk_label_set_ellipsize(label, PANGO_ELLIPSIZE_MIDDLE);
    gtk_label_set_max_width_chars(label, UIBounds::kMaxMenuTitleCharacters);
    if (g_utf8_strlen(title.c_str(), -1) <= UIBounds::kMaxMenuTitleCharacters)
        return;
    gtk_widget_set_tooltip_text(widget, title.c_str());
    g_signal_connect(widget, "query-tooltip", G_CALLBACK(ShowWholeTitle), nullptr);
}

} // namespace

CMenuTracker::~CMenuTracker() {
    for (const auto& item : m_items)
        item->m_widget = nullptr;
    gtk_widget_destroy(m_widget);
    g_object_unref(m_widget);
}

GtkWidget* CMenuTracker::CreateMenu(const CMenu* menu) {
    GtkWidget* widget = gtk_menu_new();
    g_signal_connect(widget, "key-press-event", G_CALLBACK(OnKeyPress), this);
    if (menu)
        AppendItems(widget, *menu);
    return widget;
}

void CMenuTracker::AppendItems(GtkWidget* widget, const CMenu& menu) {
    for (const auto& item : menu.GetItems()) {
        m_items.push_back(item);
        item->m_widget = item->IsSeparator() ? gtk_separator_menu_item_new() : CreateItem(*item);
        gtk_menu_shell_append(GTK_MENU_SHELL(widget), item->m_widget);
        gtk_widget_show(item->m_widget);
    }
}

void CMenuTracker::FillSubmenu(GtkWidget* itemWidget) {
    const auto unfilled = std::ranges::find(m_unfilled, itemWidget, &std::pair<GtkWidget*, CMenu*>::first);
    if (unfilled == m_unfilled.end())
        return;
    const CMenu* menu = unfilled->second;
    m_unfilled.erase(unfilled);
    AppendItems(gtk_menu_item_get_submenu(GTK_MENU_ITEM(itemWidget)), *menu);
}

GtkWidget* CMenuTracker::CreateItem(CMenuItem& item) {
    const std::string title = ToValidUTF8(item.GetTitle());
    GtkWidget* widget =
        (item.IsChecked() ? gtk_check_menu_item_new_with_label : gtk_menu_item_new_with_label)(title.c_str());
    FitTitle(widget, title);
    if (item.IsChecked())
        gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(widget), true);
    if (const guint key = GetShortcutKey(item))
        gtk_accel_label_set_accel(GTK_ACCEL_LABEL(gtk_bin_get_child(GTK_BIN(widget))), key, GDK_CONTROL_MASK);
    gtk_widget_set_sensitive(widget, item.IsEnabled());

    if (CMenu* submenu = item.GetSubmenu()) {
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(widget), CreateMenu(nullptr));
        m_unfilled.emplace_back(widget, submenu);
        g_signal_connect(widget, "select", G_CALLBACK(OnSelect), this);
    } else {
        g_signal_connect(widget, "activate", G_CALLBACK(OnActivate), this);
    }
    return widget;
}

void CMenuTracker::OnSelect(GtkWidget* widget, CMenuTracker* self) {
    self->FillSubmenu(widget);
}

void CMenuTracker::OnActivate(GtkWidget* widget, CMenuTracker* self) {
    for (const auto& item : self->m_items)
        if (item->m_widget == widget)
            self->m_picked = item;
}

gboolean CMenuTracker::OnKeyPress(GtkWidget*, GdkEventKey* event, CMenuTracker* self) {
    if (!(event->state & GDK_CONTROL_MASK))
        return false;
    if (!self->m_picked)
        self->m_picked = FindShortcut(self->m_menu, event->keyval);
    return static_cast<bool>(self->m_picked);
}

CMenuItem* CMenuTracker::FindShortcut(const CMenu& menu, guint key) {
    for (const auto& item : menu.GetItems()) {
        if (item->IsEnabled() && !item->IsSeparator() && GetShortcutKey(*item) == key)
            return item.Get();
        if (CMenu* submenu = item->GetSubmenu()) {
            if (CMenuItem* found = FindShortcut(*submenu, key))
                return found;
        }
    }
    return nullptr;
}

void CMenuTracker::Highlight(const CMenuItem& item, const GdkEvent& trigger) {
    // A highlighted item opens its sub-menu, which GTK would do later, from a timer, without the event that opened
    // the menu. Open it now with that event: GTK then sees it open, and leaves it.
    if (item.GetSubmenu()) {
        FillSubmenu(item.m_widget);
        GtkWidget* submenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(item.m_widget));
        gtk_menu_popup_at_widget(GTK_MENU(submenu), item.m_widget, GDK_GRAVITY_NORTH_EAST, GDK_GRAVITY_NORTH_WEST,
                                 &trigger);
    }
    gtk_menu_shell_select_item(GTK_MENU_SHELL(m_widget), item.m_widget);
}

TRef<CMenuItem> CMenuTracker::Run(CWindow& window, const UIRect& rect, CMenu::EPlacement placement,
                                  const CMenuItem* highlighted) {
    GdkWindow* parent = gtk_widget_get_window(window.GetPeer().GetToplevel());
    const GdkRectangle anchor = ToPixels(rect, window.GetFrame().size.height);
    const bool below = placement == CMenu::EPlacement::UnderEdge;
    if (below)
        gtk_widget_set_size_request(m_widget, anchor.width, -1);
    const GdkEventPtr trigger = CreateTrigger(parent);
    gtk_menu_popup_at_rect(GTK_MENU(m_widget), parent, &anchor, below ? GDK_GRAVITY_SOUTH_WEST : GDK_GRAVITY_NORTH_WEST,
                           GDK_GRAVITY_NORTH_WEST, trigger.get());

    // A menu that could not grab the input never opens.
    const auto isOpen = [this] { return gtk_widget_get_visible(gtk_widget_get_toplevel(m_widget)); };
    if (isOpen() && highlighted && highlighted->IsEnabled() && !highlighted->IsSeparator())
        Highlight(*highlighted, *trigger);
    CRunLoop::GetCurrent()->RunUntil([&] { return m_picked || !isOpen() || !window.IsVisible(); },
                                     ERunLoopMode::EventTracking);
    gtk_menu_shell_deactivate(GTK_MENU_SHELL(m_widget));
    return m_picked;
}

} // namespace Quarx::Platform
