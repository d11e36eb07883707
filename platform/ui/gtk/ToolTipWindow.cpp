#include "platform/ui/gtk/ToolTipWindow.h"

#include "platform/ui/Geometry.h"
#include "platform/ui/UIBounds.h"
#include "platform/ui/gtk/LabelWrap.h"

namespace Quarx::Platform {
namespace {

/// Between the tip and what it must not cover.
constexpr int kGap = 4;
/// Below the pointer, where a tip has no room beside its area.
constexpr int kPointerDistance = 16;

/// A window that the theme draws as it draws GTK's own tooltips.
GtkWidget* CreateTipWindow() {
    static const GType type = g_type_register_static_simple(
        GTK_TYPE_WINDOW, "QuarxToolTipWindow", sizeof(GtkWindowClass),
        [](gpointer windowClass, gpointer) { gtk_widget_class_set_css_name(GTK_WIDGET_CLASS(windowClass), "tooltip"); },
        sizeof(GtkWindow), nullptr, GTypeFlags{});
    GtkWidget* window = GTK_WIDGET(g_object_new(type, "type", GTK_WINDOW_POPUP, nullptr));
    gtk_window_set_type_hint(GTK_WINDOW(window), GDK_WINDOW_TYPE_HINT_TOOLTIP);
    gtk_window_set_resizable(GTK_WINDOW(window), false);
    gtk_style_context_add_class(gtk_widget_get_style_context(window), GTK_STYLE_CLASS_BACKGROUND);
    // The theme's rounded corners need a window that can be transparent, which a compositor gives.
    GdkScreen* screen = gtk_widget_get_screen(window);
    if (GdkVisual* visual = gdk_screen_get_rgba_visual(screen); visual && gdk_screen_is_composited(screen))
        gtk_widget_set_visual(window, visual);
    return window;
}

} // namespace

CToolTipWindow::CToolTipWindow(GtkWidget* owner)
    : m_owner(owner), m_window(GTK_WIDGET(g_object_ref_sink(CreateTipWindow()))), m_label(gtk_label_new("")) {
    // A skin's or a plug-in's tip may be of any length, with or without spaces and line breaks: it fits the screen.
    WrapAnywhere(GTK_LABEL(m_label), kMaxTipLineCharacters);
    gtk_label_set_ellipsize(GTK_LABEL(m_label), PANGO_ELLIPSIZE_END);
    gtk_label_set_lines(GTK_LABEL(m_label), kMaxTipLines);
    // The theme pads what lies inside a tip, but not the window itself.
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    gtk_box_pack_start(GTK_BOX(box), m_label, false, false, 0);
    gtk_container_add(GTK_CONTAINER(m_window), box);
    gtk_widget_show_all(box);
    g_signal_connect(m_window, "realize", G_CALLBACK(OnRealize), this);
    g_signal_connect_swapped(m_window, "show", G_CALLBACK(+[](CToolTipWindow* self) { self->MoveToPlace(); }), this);
    gtk_widget_set_tooltip_window(m_owner, GTK_WINDOW(m_window));
}

CToolTipWindow::~CToolTipWindow() {
    gtk_widget_set_tooltip_window(m_owner, nullptr);
    g_signal_handlers_disconnect_by_data(m_window, this);
    if (GdkWindow* window = gtk_widget_get_window(m_window))
        g_signal_handlers_disconnect_by_data(window, this);
    gtk_widget_destroy(m_window);
    g_object_unref(m_window);
}

void CToolTipWindow::Prepare(const std::string& text, const GdkRectangle& area, const GdkPoint& pointer) {
    gtk_label_set_text(GTK_LABEL(m_label), CutToLines(text, kMaxTipLineCharacters, kMaxTipLines).c_str());
    GdkPoint origin{};
    gdk_window_get_origin(gtk_widget_get_window(m_owner), &origin.x, &origin.y);
    m_area = {origin.x + area.x, origin.y + area.y, area.width, area.height};
    m_pointer = {origin.x + pointer.x, origin.y + pointer.y};
    m_ownerTop = origin.y;
    if (gtk_widget_get_visible(m_window))
        MoveToPlace();
}

/// GTK places the window at the pointer before it shows it, and again when the tip changes while it shows.
void CToolTipWindow::OnMovedToRect(GdkWindow*, gpointer, gpointer, gboolean, gboolean, CToolTipWindow* self) {
    self->MoveToPlace();
}

void CToolTipWindow::OnRealize(GtkWidget* window, CToolTipWindow* self) {
    g_signal_connect(gtk_widget_get_window(window), "moved-to-rect", G_CALLBACK(OnMovedToRect), self);
}

GdkPoint CToolTipWindow::FindPlace() const {
    GtkRequisition size;
    gtk_widget_get_preferred_size(m_window, nullptr, &size);
    GdkMonitor* monitor = gdk_display_get_monitor_at_point(gtk_widget_get_display(m_owner), m_pointer.x, m_pointer.y);
    GdkRectangle screen;
    gdk_monitor_get_workarea(monitor, &screen);
    const int screenBottom = screen.y + screen.height;

    const int below = m_area.y + m_area.height + kGap;
    const int above = m_area.y - kGap - size.height;
    const bool fitsBelow = below + size.height <= screenBottom;
    const bool fitsAbove = above >= screen.y;
    // The side toward the nearer edge of the window has less of the window to cover.
    const bool upperHalf = 2 * m_area.y + m_area.height < 2 * m_ownerTop + gtk_widget_get_allocated_height(m_owner);
    int y = m_pointer.y + kPointerDistance;
    if (fitsAbove && (upperHalf || !fitsBelow))
        y = above;
    else if (fitsBelow)
        y = below;
    // On its screen by the rule of every window that the program places, which holds with rows counted downwards too.
    const UIRect tip{{double(m_pointer.x - size.width / 2), double(y)}, {double(size.width), double(size.height)}};
    const UIRect kept =
        tip.KeptWithin({{double(screen.x), double(screen.y)}, {double(screen.width), double(screen.height)}});
    return {int(kept.origin.x), int(kept.origin.y)};
}

void CToolTipWindow::MoveToPlace() {
    const GdkPoint place = FindPlace();
    gtk_window_move(GTK_WINDOW(m_window), place.x, place.y);
    if (GdkWindow* window = gtk_widget_get_window(m_window))
        gdk_window_move(window, place.x, place.y);
}

} // namespace Quarx::Platform
