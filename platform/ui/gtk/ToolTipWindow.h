#pragma once

#include <gtk/gtk.h>

#include <string>

namespace Quarx::Platform {

/// [main] The window in which the tooltips of one top-level window show. GTK decides when a tip shows and hides; the
/// tip shows beside the area that it belongs to, never over it: above an area in the upper half of the window, below
/// one in the lower half, and on the other side where the screen has no room. Only an area with no room on either side
/// gets its tip under the pointer.
class CToolTipWindow {
public:
    /// Becomes the tooltip window of the widget, which must outlive it.
    explicit CToolTipWindow(GtkWidget* owner);
    ~CToolTipWindow();
    CToolTipWindow(const CToolTipWindow&) = delete;
    CToolTipWindow& operator=(const CToolTipWindow&) = delete;

    /// For the next showing. The area and the pointer are in the owner's pixels.
    void Prepare(const std::string& text, const GdkRectangle& area, const GdkPoint& pointer);

private:
    static void OnMovedToRect(GdkWindow*, gpointer, gpointer, gboolean, gboolean, CToolTipWindow* self);
    static void OnRealize(GtkWidget* window, CToolTipWindow* self);

    GdkPoint FindPlace() const;
    void MoveToPlace();

    GtkWidget* m_owner;
    GtkWidget* m_window;
    GtkWidget* m_label;
    /// In screen pixels.
    GdkRectangle m_area{};
    GdkPoint m_pointer{};
    int m_ownerTop = 0;
};

} // namespace Quarx::Platform
