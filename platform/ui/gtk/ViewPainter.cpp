/*
 * Draws a window's tree of views through Cairo, either as a whole or, for one opaque view, by
 * copying pixels from its bitmap. Views count rows upwards from the bottom of the window and GDK
 * counts them downwards from the top, so rectangles are flipped by the window height on their way
 * between the two. A whole painting takes the dirty parts from Cairo's clip once, then descends
 * recursively, drawing a view's content before its subviews. The direct way has two steps: a
 * search for the view that alone shows an area, then the copy.
 */
#include "platform/ui/gtk/ViewPainter.h"

#include "platform/graphics/DrawContext.h"
#include "platform/ui/ToolkitView.h"

#include <cmath>

namespace Quarx::Platform {
namespace {

// Needs at least one rectangle, since it starts from the first. Paint returns early when nothing
// is dirty, which keeps this true.
UIRect Enclose(const std::vector<UIRect>& rects) {
    UIRect bounds = rects.front();
    for (const UIRect& rect : rects)
        bounds = UIRect::Between({std::min(bounds.origin.x, rect.origin.x), std::min(bounds.origin.y, rect.origin.y)},
                                 {std::max(bounds.MaxX(), rect.MaxX()), std::max(bounds.MaxY(), rect.MaxY())});
    return bounds;
}

/// Whether a subview hides all that the view would draw in the area, which is in window coordinates.
bool IsCoveredBySubview(const CView& view, const UIRect& area) {
    // One subview has to hold the whole area by itself: two that cover half of it each do not
    // count.
    return std::ranges::any_of(view.GetSubviews(), [&area](const TRef<CView>& subview) {
        return !subview->IsHidden() && subview->GetAlpha() >= 1 &&
               area.Intersect(subview->GetVisibleRectInWindow()) == area && Messages::kIsOpaque.Send(subview.Get());
    });
}

/// Goes through the views as a painting does, from back to front, and keeps the last one that meets the area. False
/// where any of them would be blended or is a control.
bool FindFrontmost(CView& view, const UIRect& area, CView*& frontmost) {
    // Such a view adds nothing to the area, so the search passes over it and its subviews and goes
    // on.
    if (view.IsHidden() || view.GetAlpha() <= 0 || !view.GetWindow() ||
        area.Intersect(view.GetVisibleRectInWindow()).IsEmpty())
        return true;
    if (view.GetAlpha() < 1 || As<CToolkitView>(&view))
        return false;
    // Set before the subviews are searched, so that a subview or a later sibling that meets the
    // area replaces it.
    frontmost = &view;
    return std::ranges::all_of(view.GetSubviews(),
                               [&](const TRef<CView>& subview) { return FindFrontmost(*subview, area, frontmost); });
}

} // namespace

CView* CViewPainter::FindViewShownAlone(CView& root, const UIRect& area) {
    CView* frontmost = nullptr;
    if (area.IsEmpty() || !FindFrontmost(root, area, frontmost) || !frontmost)
        return nullptr;
    // Whatever lies behind it there, the view paints over.
    const bool shownAlone = frontmost->GetVisibleRectInWindow().Intersect(area) == area &&
                            Messages::kIsOpaque.Send(frontmost) && Messages::kIsDrawnInOneCopy.Send(frontmost);
    return shownAlone ? frontmost : nullptr;
}

bool CViewPainter::PaintInOneCopy(CView& view, const std::vector<GdkRectangle>& areas, cairo_t* screen,
                                  double windowHeight) {
    // Kept with its memory from one paint to the next.
    view.m_rectsBeingDrawn.clear();
    for (const GdkRectangle& area : areas) {
        // With a window 100 high, an area at row 10 that is 20 high starts at 100 - 10 - 20 = 70
        // from the bottom.
        const UIRect inWindow{{double(area.x), windowHeight - area.y - area.height},
                              {double(area.width), double(area.height)}};
        view.m_rectsBeingDrawn.push_back(view.ConvertFromWindow(inWindow));
    }
    Messages::kLockFocus.Send(&view);
    const CDrawContext* bitmap = Messages::kDrawIntoScreenBitmap.Send(&view);
    view.m_rectsBeingDrawn.clear();
    if (!bitmap)
        return false;
    // The bitmap's first pixel is the view's top left corner: with that corner at x = 10, an area
    // at x = 30 is read from column 20.
    const GdkRectangle corner = ToPixels(view.ConvertToWindow(view.GetBounds()), windowHeight);
    for (const GdkRectangle& area : areas)
        bitmap->CopyPixelsTo(screen, area.x - corner.x, area.y - corner.y, area.width, area.height, area.x, area.y);
    return true;
}

GdkRectangle ToPixels(const UIRect& rect, double containerHeight) {
    // The limit keeps the differences below within an int: two edges are at most 2^30 apart.
    constexpr double kLimit = 1 << 29;
    const auto toInt = [](double value) { return static_cast<int>(std::clamp(value, -kLimit, +kLimit)); };
    const int left = toInt(std::floor(rect.origin.x));
    const int top = toInt(std::floor(containerHeight - rect.MaxY()));
    // The size comes from the rounded edges, not from the rounded size: x = 0.5 with a width of 1
    // touches pixels 0 and 1, so the width is 2.
    return {left, top, toInt(std::ceil(rect.MaxX())) - left, toInt(std::ceil(containerHeight - rect.origin.y)) - top};
}

CViewPainter::CViewPainter(cairo_t* cairo, GtkWidget* canvas, double windowHeight)
    : m_cairo(cairo), m_canvas(canvas), m_windowHeight(windowHeight) {
    cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cairo);
    for (int index = 0; index < clip->num_rectangles; ++index) {
        const cairo_rectangle_t& part = clip->rectangles[index];
        m_dirtyRects.push_back({{part.x, windowHeight - part.y - part.height}, {part.width, part.height}});
    }
    // A clip that is not made of whole rectangles gives no list; its bounding rectangle then
    // stands in for it.
    if (GdkRectangle all; clip->status != CAIRO_STATUS_SUCCESS && gdk_cairo_get_clip_rectangle(cairo, &all))
        m_dirtyRects.push_back(
            {{double(all.x), windowHeight - all.y - all.height}, {double(all.width), double(all.height)}});
    cairo_rectangle_list_destroy(clip);
}

std::vector<UIRect> CViewPainter::GetDirtyParts(const UIRect& area) const {
    std::vector<UIRect> parts;
    for (const UIRect& dirty : m_dirtyRects)
        if (const UIRect part = dirty.Intersect(area); !part.IsEmpty())
            parts.push_back(part);
    return parts;
}

void CViewPainter::Paint(CView& view) {
    const double alpha = view.GetAlpha();
    if (view.IsHidden() || alpha <= 0 || !view.GetWindow())
        return;
    const UIRect visible = view.GetVisibleRectInWindow();
    const std::vector<UIRect> dirtyParts = GetDirtyParts(visible);
    if (dirtyParts.empty())
        return;

    const GdkRectangle clip = ToPixels(visible, m_windowHeight);
    cairo_save(m_cairo);
    gdk_cairo_rectangle(m_cairo, &clip);
    cairo_clip(m_cairo);
    // The view and its subviews are gathered in a group and blended once, so that what overlaps
    // inside does not show through.
    if (alpha < 1)
        cairo_push_group(m_cairo);

    if (!IsCoveredBySubview(view, Enclose(dirtyParts)))
        PaintContent(view, dirtyParts);
    // Goes through a copy, so that a change to the subviews during drawing does not upset the
    // loop.
    for (const auto& subview : std::vector(view.GetSubviews()))
        Paint(*subview);

    if (alpha < 1) {
        cairo_pop_group_to_source(m_cairo);
        cairo_paint_with_alpha(m_cairo, alpha);
    }
    cairo_restore(m_cairo);
}

void CViewPainter::PaintContent(CView& view, const std::vector<UIRect>& dirtyParts) {
    const CToolkitView* control = As<CToolkitView>(&view);
    if (control && gtk_widget_get_parent(control->GetWidget()) == m_canvas)
        gtk_container_propagate_draw(GTK_CONTAINER(m_canvas), control->GetWidget(), m_cairo);

    const TCountedPtr<CDrawContext> context(CDrawContext::CreateForCairo(m_cairo, m_windowHeight));
    if (!context)
        return;
    const UIPoint origin = view.ConvertToWindow(UIPoint{});
    // Moved before it is flipped, so that rows turn about the view's own origin: with the origin
    // at 80, row 5 of a flipped view lands at 75.
    context->Translate(origin.x, origin.y);
    if (view.IsFlipped())
        context->Scale(1, -1);

    // Borrowed from the local pointer, so it has to be reset before this method ends.
    view.m_drawContext = context.get();
    for (const UIRect& part : dirtyParts)
        view.m_rectsBeingDrawn.push_back(view.ConvertFromWindow(part));
    const UIRect dirty = Enclose(view.m_rectsBeingDrawn);
    Messages::kLockFocus.Send(&view);
    Messages::kDrawRect.Send(&view, dirty);
    view.m_rectsBeingDrawn.clear();
    view.m_drawContext = nullptr;
}

} // namespace Quarx::Platform
