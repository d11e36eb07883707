#pragma once

#include "graphics/2DGraphics.h"
#include "gui/light/LightWidget.h"

namespace Quarx::Graphics {
class IBitmap;
}

namespace Quarx::GUI {

/// A light widget and its descendants as one drawing. Children are clipped to their bounds and drawn above their
/// parent and their earlier siblings. Only a buffered or translucent widget goes through a bitmap.
class CLightWidget::CRecursiveGraphics final : public Graphics::I2DGraphics {
public:
    explicit CRecursiveGraphics(CLightWidget& widget);
    ~CRecursiveGraphics() override;

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
    /// Hidden descendants count too. Input does not use this test.
    bool HitTest(const Core::C2DPoint& point) const override;
    Core::TIArgEventProvider<const Core::C2DRectangle&>& GetInvalidateEvent() const override { return m_invalidated; }
    bool IsTransparent() const override { return m_widget.m_graphicsGone || m_widget.GetGraphics().IsTransparent(); }

    Core::C2DSize GetSize() const override { return m_widget.GetSize(); }
    void SetSize(const Core::C2DSize& size) override { m_widget.SetSize(size); }
    Core::IEventProvider& GetSizeChangedEvent() const override { return m_widget.GetGraphics().GetSizeChangedEvent(); }

    void SetBuffered(bool buffered);
    bool IsBuffered() const { return m_buffered; }
    void MarkDirty() { m_dirty = true; }

    /// Before the child's entry leaves the list or moves to its end: a drawing in progress that would draw it next
    /// goes on with the child after it.
    void NoteChildMoving(std::list<Child>::const_iterator entry);

    /// A visible child, where it stands in the list, and its bounds in this widget; `light` is the child where it is a
    /// light widget of this kind.
    struct SChildPlace {
        ILightWidget* child;
        std::list<Child>::const_iterator entry;
        Core::C2DRectangle bounds;
        CLightWidget* light;
    };

private:
    /// The child that a drawing of the children draws next. The drawings in progress, which nest where a child's
    /// drawing draws this widget again, form a chain on the stack.
    struct SDrawCursor {
        std::list<Child>::const_iterator next;
        SDrawCursor* outer;
    };

    void DrawContent(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion& region);
    /// Where no child hides the region: the widget's own drawing, or the part of its opaque cache that stands for it
    /// and for the children that the answer counts.
    size_t DrawBelowChildren(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion& region,
                             const std::vector<SChildPlace>& places);
    /// The widget's part of a composition of its cache: its own drawing and the layers that the cache holds.
    void DrawLayersToCache(SCacheComposition& composition, Graphics::IDrawSurface& surface,
                           const Graphics::ISimple2DRegion& region);
    /// One past the topmost child that paints over the whole area, or 0 for none.
    size_t FindChildHiding(const Core::C2DRectangle& area);
    void DrawChild(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion& region, const SChildPlace& place);
    void DrawChildrenFrom(SDrawCursor& cursor, Graphics::IDrawSurface& surface,
                          const Graphics::ISimple2DRegion& region);
    const std::vector<SChildPlace>& GetChildPlaces();
    void DrawThroughBitmap(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion& region, int alpha);
    void DrawThroughPartBitmap(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion& region, int alpha);
    void RefreshBitmap(const Graphics::ISimple2DRegion& region);

    CLightWidget& m_widget;
    mutable Core::TArgEventProvider<const Core::C2DRectangle&> m_invalidated;
    std::unique_ptr<Graphics::IBitmap> m_bitmap;
    std::unique_ptr<COpaqueCache> m_cache;
    bool m_buffered = false;
    bool m_dirty = true;
    // The visible children in drawing order, read once for as long as the widgets' trees do not change, so that a
    // drawing passes over the children that it misses without touching them.
    std::vector<SChildPlace> m_childPlaces;
    uint64_t m_childPlacesGeneration = 0;
    SDrawCursor* m_drawCursors = nullptr;
    Core::CConnection m_widgetInvalidated;
};

} // namespace Quarx::GUI
