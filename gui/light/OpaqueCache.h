#pragma once

#include "gui/light/RecursiveGraphics.h"

#include <span>

namespace Quarx::GUI {

/// [main] What a widget's lowest children compose over all that lies below the widget (its ancestors' own drawings
/// and their children before it), once those children have kept still for a while. A drawing of an area of the widget
/// then copies those pixels and draws only the children above them: the same pixels as drawing every layer, past the
/// walk of the widgets below and their drawing. The cache holds for as long as nothing that it composed has been
/// invalidated and the trees of widgets have not changed; it is composed only where the root paints opaque and every
/// ancestor draws straight, without a bitmap or an opacity of its own.
class CLightWidget::COpaqueCache {
public:
    using SChildPlace = CRecursiveGraphics::SChildPlace;

    /// What the caches of all widgets did, for tests that they are used.
    struct SCounts {
        uint64_t compositions = 0;
        uint64_t copies = 0;
    };

    /// A count of invalidations that a cache was composed with, and whether it is of one of its layers or of what lies
    /// below them.
    struct SRecord {
        const uint32_t* invalidations;
        uint32_t value;
        bool layer;
    };

    explicit COpaqueCache(CLightWidget& widget);
    ~COpaqueCache();
    COpaqueCache(const COpaqueCache&) = delete;
    COpaqueCache& operator=(const COpaqueCache&) = delete;

    /// At a drawing of the widget's content over the area, in the widget's coordinates, which no child hides:
    /// follows the children's changes, composes the cache where its layers have kept still long enough, and copies
    /// the area from it. Answers how many of the children, from the first, the copy stands for: 0 where it drew
    /// nothing.
    size_t Draw(Graphics::IDrawSurface& surface, const Core::C2DRectangle& area, std::span<const SChildPlace> children);

    /// The cache of the widget where one holds and a drawing of it would copy from it, or null; none while a cache is
    /// being composed.
    static const COpaqueCache* FindHolding(const ILightWidget& widget);
    /// The part of the widget, in its coordinates, that a drawing copies from the cache.
    const Core::C2DRectangle& GetHeldArea() const { return m_area; }

    /// The composition in progress, or null.
    static SCacheComposition* GetComposition();
    static SCounts GetCounts();
    /// Whether drawings use caches at all; off, every layer is drawn, as for a picture to compare with.
    static void Use(bool use);

private:
    void FollowChanges(std::span<const SChildPlace> children);
    /// Whether the cache holds and every record still has the count of invalidations that it was composed with.
    bool IsIntact() const;
    /// Looks at the records: where one changed, the cache no longer holds, and where one of what lies below the
    /// layers changed, that must keep still again before the cache is composed anew.
    void CheckRecords();
    size_t CountStillLayers(std::span<const SChildPlace> children) const;
    bool Compose(const Core::C2DRectangle& area, std::span<const SChildPlace> children, size_t layers);
    /// The root, and the widget's place in it; null where an ancestor draws through a bitmap or translucent, or the
    /// root is transparent.
    CLightWidget* FindOpaqueRoot(Core::C2DVector& corner, Core::C2DRectangle& shown) const;
    void SetHolding(bool holding);

    /// How long a child keeps still, counted in the widget's drawings, before the cache takes it among its layers.
    struct SStillness {
        const uint32_t* invalidations;
        uint32_t seen;
        uint32_t still;
    };

    CLightWidget& m_widget;
    std::unique_ptr<Graphics::IBitmap> m_bitmap;
    std::vector<SRecord> m_records;
    std::vector<SStillness> m_children;
    uint64_t m_childrenGeneration = 0;
    uint64_t m_generation = 0;
    Core::C2DSize m_size;
    Core::C2DRectangle m_area;
    size_t m_layers = 0;
    /// How many drawings the records of what lies below the layers have kept still.
    uint32_t m_belowStill = 0;
    bool m_holding = false;
    /// The caches that hold, linked in a list of their own, which asks for no memory.
    COpaqueCache* m_nextHolding = nullptr;
    COpaqueCache* m_previousHolding = nullptr;
    /// Whether the next drawing composes the cache anew with more layers; meanwhile no parent counts on it.
    bool m_growing = false;
};

/// [main] The drawing that composes a cache: the cache's widget draws itself and the layers that the cache is to hold,
/// and every widget that draws into it notes what it drew, so that a later invalidation of any of that is seen.
struct CLightWidget::SCacheComposition {
    const CLightWidget* widget;
    size_t layers;
    std::vector<COpaqueCache::SRecord>* records;
    bool finished = false;
    bool failed = false;

    void NoteOwn(const CLightWidget& drawn);
    /// A child drawn whole, with its descendants.
    void NoteWhole(const CRecursiveGraphics::SChildPlace& place);
};

} // namespace Quarx::GUI
