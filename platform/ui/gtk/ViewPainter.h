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
