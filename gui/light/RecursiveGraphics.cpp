#include "gui/light/RecursiveGraphics.h"

#include "graphics/GraphicsBounds.h"
#include "graphics/Simple2DRegion.h"
#include "graphics/bitmaps/Bitmap.h"
#include "graphics/surfaces/DrawSurface.h"
#include "gui/light/OpaqueCache.h"

#include <algorithm>

namespace Quarx::GUI {

using namespace Graphics;
using Core::C2DRectangle;
using Core::C2DVector;

namespace {

constexpr int kOpaque = 255;
constexpr int kBitsPerPixel = 32;
/// A region of more rectangles is drawn as the rectangle around them, whose gaps cost less than walking the widgets
/// once for each.
constexpr int kMaxSeparateRectangles = 8;

int ToAlpha(float opacity) {
    return static_cast<int>(std::clamp(opacity, 0.0f, 1.0f) * kOpaque + 0.5);
}

bool FitsInBuffer(const Core::C2DSize& size) {
    return std::int64_t{size.width} * size.height <= kMaxBufferedPixels;
}

} // namespace

CLightWidget::CRecursiveGraphics::CRecursiveGraphics(CLightWidget& widget)
    : m_widget(widget), m_widgetInvalidated(widget.m_areaInvalidated, [this](const C2DRectangle& area) {
          MarkDirty();
          m_invalidated.Notify(area);
      }) {
}

CLightWidget::CRecursiveGraphics::~CRecursiveGraphics() = default;

void CLightWidget::CRecursiveGraphics::SetBuffered(bool buffered) {
    if (buffered == m_buffered)
        return;
    m_buffered = buffered;
    // An unbuffered widget's bitmap holds only the part that was drawn last.
    m_bitmap.reset();
}

void CLightWidget::CRecursiveGraphics::Draw(IDrawSurface& surface, const ISimple2DRegion* region) {
    const int alpha = ToAlpha(m_widget.GetOpacity());
    if (!m_widget.IsVisible() || m_widget.m_graphicsGone || alpha == 0)
        return;
    if (!region) {
        const CSimple2DRegion whole(C2DRectangle({}, GetSize()));
        return Draw(surface, &whole);
    }
    // Each rectangle on its own, so that nothing is drawn or composited in the gaps between them: the rectangle
    // around areas apart, such as two widgets that changed, may hold several times their pixels.
    if (const int rectangles = region->GetRectangleCount(); rectangles > 1 && rectangles <= kMaxSeparateRectangles) {
        for (int index = 0; index < rectangles; ++index) {
            const CSimple2DRegion part(region->GetRectangle(index));
            Draw(surface, &part);
        }
        return;
    }

    surface.SaveState();
    surface.Clip(region->GetBounds());
    if (m_buffered || alpha != kOpaque)
        DrawThroughBitmap(surface, *region, alpha);
    else
        DrawContent(surface, *region);
    surface.RestoreState();
}

void CLightWidget::CRecursiveGraphics::DrawContent(IDrawSurface& surface, const ISimple2DRegion& region) {
    SCacheComposition* composition = COpaqueCache::GetComposition();
    if (composition && composition->finished)
        return;
    if (composition && composition->widget == &m_widget)
        return DrawLayersToCache(*composition, surface, region);
    // Below a child that paints over the whole region, the widget's own drawing and the children before it would
    // never be seen: the drawing starts at that child.
    const size_t hiding = FindChildHiding(region.GetBounds());
    const size_t first = hiding > 0 ? hiding - 1 : DrawBelowChildren(surface, region, GetChildPlaces());
    SDrawCursor cursor{.next = m_widget.m_children.end(), .outer = m_drawCursors};
    m_drawCursors = &cursor;
    const struct SPop {
        SDrawCursor*& cursors;
        SDrawCursor* outer;
        ~SPop() { cursors = outer; }
    } pop{m_drawCursors, cursor.outer};

    const uint64_t generation = GetTreeGeneration();
    const std::vector<SChildPlace>& places = GetChildPlaces();
    // Most children lie outside a region: they are passed over on their bounds alone, without a look at their entry.
    const C2DRectangle bounds = region.GetBounds();
    for (size_t index = first; index < places.size(); ++index) {
        if (bounds.Intersect(places[index].bounds).IsEmpty())
            continue;
        const SChildPlace place = places[index];
        cursor.next = std::next(place.entry);
        DrawChild(surface, region, place);
        if (composition) {
            if (composition->finished || GetTreeGeneration() != generation) {
                composition->failed = !composition->finished;
                return;
            }
            composition->NoteWhole(place);
        }
        // What a child's drawing changed in the trees counts for the children after it, and the places no longer
        // hold: the list does, and the cursor in it, which no child's leaving can pass by.
        if (GetTreeGeneration() != generation)
            return DrawChildrenFrom(cursor, surface, region);
    }
}

size_t CLightWidget::CRecursiveGraphics::DrawBelowChildren(IDrawSurface& surface, const ISimple2DRegion& region,
                                                           const std::vector<SChildPlace>& places) {
    SCacheComposition* composition = COpaqueCache::GetComposition();
    // A widget of one child gains nothing from a cache that could hold none of them.
    if (!composition && !m_cache && places.size() > 1)
        m_cache = std::make_unique<COpaqueCache>(m_widget);
    if (const size_t cached = m_cache && !composition ? m_cache->Draw(surface, region.GetBounds(), places) : 0)
        return cached;
    m_widget.GetGraphics().Draw(surface, &region);
    if (composition)
        composition->NoteOwn(m_widget);
    return 0;
}

void CLightWidget::CRecursiveGraphics::DrawLayersToCache(SCacheComposition& composition, IDrawSurface& surface,
                                                         const ISimple2DRegion& region) {
    const uint64_t generation = GetTreeGeneration();
    m_widget.GetGraphics().Draw(surface, &region);
    composition.NoteOwn(m_widget);
    const std::vector<SChildPlace>& places = GetChildPlaces();
    for (size_t index = 0; index < composition.layers && index < places.size(); ++index) {
        const SChildPlace place = places[index];
        DrawChild(surface, region, place);
        if (GetTreeGeneration() != generation) {
            composition.failed = true;
            break;
        }
        composition.NoteWhole(place);
    }
    composition.finished = true;
}

size_t CLightWidget::CRecursiveGraphics::FindChildHiding(const C2DRectangle& area) {
    if (area.IsEmpty())
        return 0;
    const std::vector<SChildPlace>& places = GetChildPlaces();
    const C2DRectangle box({}, GetSize());
    for (size_t index = places.size(); index-- > 0;) {
        const C2DRectangle& bounds = places[index].bounds;
        if (bounds.Intersect(area) == area && HidesArea(*places[index].child, area, box))
            return index + 1;
    }
    return 0;
}

void CLightWidget::CRecursiveGraphics::DrawChild(IDrawSurface& surface, const ISimple2DRegion& region,
                                                 const SChildPlace& place) {
    // A child outside the bounds of the region has nothing to draw, which costs no copy of the region to find.
    if (region.GetBounds().Intersect(place.bounds).IsEmpty())
        return;
    const C2DVector corner(place.bounds.origin);
    const std::unique_ptr<ISimple2DRegion> childRegion(region.Clone());
    childRegion->Offset(-corner);
    childRegion->Intersect({{}, place.bounds.size});
    if (childRegion->IsEmpty())
        return;
    surface.Translate(corner);
    place.child->GetRecursiveGraphics().Draw(surface, childRegion.get());
    surface.Translate(-corner);
}

void CLightWidget::CRecursiveGraphics::DrawChildrenFrom(SDrawCursor& cursor, IDrawSurface& surface,
                                                        const ISimple2DRegion& region) {
    while (cursor.next != m_widget.m_children.end()) {
        const std::list<Child>::const_iterator entry = cursor.next++;
        if (ILightWidget* child = entry->Get(); child->IsVisible())
            DrawChild(surface, region, {child, entry, GetBounds(*child), dynamic_cast<CLightWidget*>(child)});
    }
}

void CLightWidget::CRecursiveGraphics::NoteChildMoving(std::list<Child>::const_iterator entry) {
    for (SDrawCursor* cursor = m_drawCursors; cursor; cursor = cursor->outer) {
        if (cursor->next == entry && entry != m_widget.m_children.end())
            ++cursor->next;
    }
}

const std::vector<CLightWidget::CRecursiveGraphics::SChildPlace>& CLightWidget::CRecursiveGraphics::GetChildPlaces() {
    const uint64_t generation = GetTreeGeneration();
    if (m_childPlacesGeneration == generation)
        return m_childPlaces;
    m_childPlacesGeneration = generation;
    m_childPlaces.clear();
    for (auto entry = m_widget.m_children.cbegin(); entry != m_widget.m_children.cend(); ++entry)
        if (ILightWidget* child = entry->Get(); child->IsVisible())
            m_childPlaces.push_back({child, entry, GetBounds(*child), dynamic_cast<CLightWidget*>(child)});
    return m_childPlaces;
}

void CLightWidget::CRecursiveGraphics::DrawThroughBitmap(IDrawSurface& surface, const ISimple2DRegion& region,
                                                         int alpha) {
    const C2DRectangle whole({}, GetSize());
    if (whole.IsEmpty())
        return;
    if (!FitsInBuffer(whole.size))
        return DrawThroughPartBitmap(surface, region, alpha);
    if (!m_bitmap || m_bitmap->GetSize() != whole.size) {
        m_bitmap = std::make_unique<CDIBBitmap>(whole.size, kBitsPerPixel);
        m_dirty = true;
    }
    if (!m_buffered)
        RefreshBitmap(region);
    else if (m_dirty)
        RefreshBitmap(CSimple2DRegion(whole));

    const C2DRectangle part = region.GetIntersectionBounds(whole);
    if (m_widget.IsTransparent())
        surface.DrawBitmapAlpha(*m_bitmap, part.origin, part.origin, part.size, alpha);
    else
        surface.DrawBitmap(*m_bitmap, part.origin, part.origin, part.size);
}

/// A widget larger than a buffer may be goes through one of the part that is drawn, which its window bounds; where
/// even that is too large, as in a drawing of the whole widget, it is drawn opaque.
void CLightWidget::CRecursiveGraphics::DrawThroughPartBitmap(IDrawSurface& surface, const ISimple2DRegion& region,
                                                             int alpha) {
    m_bitmap.reset();
    const C2DRectangle part = region.GetIntersectionBounds(C2DRectangle({}, GetSize()));
    if (part.IsEmpty())
        return;
    if (!FitsInBuffer(part.size))
        return DrawContent(surface, region);
    CDIBBitmap bitmap(part.size, kBitsPerPixel);
    if (m_widget.IsTransparent())
        bitmap.Clear();
    if (const std::unique_ptr<IDrawSurface> partSurface{bitmap.CreateDrawSurface()}) {
        partSurface->Translate(-C2DVector(part.origin));
        DrawContent(*partSurface, region);
    }
    if (m_widget.IsTransparent())
        surface.DrawBitmapAlpha(bitmap, {}, part.origin, part.size, alpha);
    else
        surface.DrawBitmap(bitmap, {}, part.origin, part.size);
}

void CLightWidget::CRecursiveGraphics::RefreshBitmap(const ISimple2DRegion& region) {
    if (m_widget.IsTransparent())
        m_bitmap->Clear();
    if (const std::unique_ptr<IDrawSurface> surface{m_bitmap->CreateDrawSurface()}) {
        m_dirty = false;
        DrawContent(*surface, region);
    }
}

bool CLightWidget::CRecursiveGraphics::HitTest(const Core::C2DPoint& point) const {
    return m_widget.HitTest(point) || std::ranges::any_of(m_widget.m_children, [&](const Child& child) {
               return child->GetRecursiveGraphics().HitTest(point + -C2DVector(child->GetPosition()));
           });
}

} // namespace Quarx::GUI
