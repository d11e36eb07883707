#pragma once

#include "platform/ui/Geometry.h"

#include <gtk/gtk.h>
#include <vector>

namespace Quarx::Platform {

class CView;

/// The whole pixels, counted from the top, that cover a bottom-up rectangle in a container of that height.
GdkRectangle ToPixels(const UIRect& rect, double containerHeight);

/// One painting of a window: each view and each control that touches Cairo's clip, from back to front.
class CViewPainter {
public:
    CViewPainter(cairo_t* cairo, GtkWidget* canvas, double windowHeight);

    /// The view whose drawing alone makes what the window shows in the area, in one step: an opaque view drawn in one
    /// copy that holds all of the area, with nothing blended or in front of it there and no control in it. Painted by
    /// itself, straight onto the screen, it gives the pixels that painting the window gives. Null for any other area,
    /// which is in window coordinates.
    static CView* FindViewShownAlone(CView& root, const UIRect& area);

    /// Paints the areas, in window pixels counted from the top, that such a view alone shows: has it draw them into
    /// its screen bitmap and copies each of them from there onto the screen, one copy an area, with no other view and
    /// no region in between. `screen` is Cairo on the window's drawable, set to copy. False where the view had no
    /// such bitmap, with nothing sent: the areas are then still to be painted.
    static bool PaintInOneCopy(CView& view, const std::vector<GdkRectangle>& areas, cairo_t* screen,
                               double windowHeight);

    void Paint(CView& view);

private:
    std::vector<UIRect> GetDirtyParts(const UIRect& area) const;
    void PaintContent(CView& view, const std::vector<UIRect>& dirtyParts);

    cairo_t* m_cairo;
    GtkWidget* m_canvas;
    double m_windowHeight;
    /// In window coordinates.
    std::vector<UIRect> m_dirtyRects;
};

} // namespace Quarx::Platform
