#include "gui/light/OpaqueCache.h"

#include "graphics/GraphicsBounds.h"
#include "graphics/Simple2DRegion.h"
#include "graphics/bitmaps/Bitmap.h"
#include "graphics/surfaces/DrawSurface.h"

#include <algorithm>

namespace Quarx::GUI {

using Core::C2DRectangle;
using Core::C2DVector;

namespace {

constexpr int kBitsPerPixel = 32;
/// Drawings of the widget, a second of ticks at the usual rates, that a child must keep still before the cache takes
/// it: a layer that changes now and then costs a composition of the whole cache each time.
constexpr uint32_t kStillDrawings = 25;

struct SCaches {
    /// The first of the caches that hold, which link the others.
    CLightWidget::COpaqueCache* firstHolding = nullptr;
    CLightWidget::SCacheComposition* composition = nullptr;
    CLightWidget::COpaqueCache::SCounts counts;
    bool used = true;
};

/// Of the main thread, which alone draws. Of plain values, which own nothing: it stays good for widgets that outlive
/// the statics of their module, and leaves nothing behind when the module is unloaded.
constinit SCaches g_caches;

SCaches& GetCaches() {
    return g_caches;
}

} // namespace

void CLightWidget::SCacheComposition::NoteOwn(const CLightWidget& drawn) {
    records->push_back({&drawn.m_ownInvalidations, drawn.m_ownInvalidations, false});
}

void CLightWidget::SCacheComposition::NoteWhole(const CRecursiveGraphics::SChildPlace& place) {
    if (!place.light) {
        failed = true;
        return;
    }
    const bool layer = place.light->GetParent() == widget;
    records->push_back({&place.light->m_invalidations, place.light->m_invalidations, layer});
}

CLightWidget::COpaqueCache::COpaqueCache(CLightWidget& widget) : m_widget(widget) {
}

CLightWidget::COpaqueCache::~COpaqueCache() {
    SetHolding(false);
}

CLightWidget::SCacheComposition* CLightWidget::COpaqueCache::GetComposition() {
    return GetCaches().composition;
}

CLightWidget::COpaqueCache::SCounts CLightWidget::COpaqueCache::GetCounts() {
    return GetCaches().counts;
}

void CLightWidget::COpaqueCache::Use(bool use) {
    GetCaches().used = use;
}

const CLightWidget::COpaqueCache* CLightWidget::COpaqueCache::FindHolding(const ILightWidget& widget) {
    const SCaches& caches = GetCaches();
    if (caches.composition || !caches.used)
        return nullptr;
    for (const COpaqueCache* cache = caches.firstHolding; cache; cache = cache->m_nextHolding)
        if (&cache->m_widget == &widget && cache->IsIntact())
            return cache;
    return nullptr;
}

void CLightWidget::COpaqueCache::SetHolding(bool holding) {
    if (holding == m_holding)
        return;
    m_holding = holding;
    COpaqueCache*& first = GetCaches().firstHolding;
    if (holding) {
        m_nextHolding = first;
        m_previousHolding = nullptr;
        if (first)
            first->m_previousHolding = this;
        first = this;
        return;
    }
    (m_previousHolding ? m_previousHolding->m_nextHolding : first) = m_nextHolding;
    if (m_nextHolding)
        m_nextHolding->m_previousHolding = m_previousHolding;
    m_nextHolding = nullptr;
    m_previousHolding = nullptr;
}

size_t CLightWidget::COpaqueCache::Draw(Graphics::IDrawSurface& surface, const C2DRectangle& area,
                                        std::span<const SChildPlace> children) {
    if (!GetCaches().used)
        return 0;
    FollowChanges(children);
    CheckRecords();
    const size_t still = CountStillLayers(children);
    // A layer that has kept still since the cache was composed joins it at the next drawing, which takes one
    // composition: this one's parent may have drawn nothing below the widget, trusting the cache to hold.
    if (m_holding && still > m_layers && !m_growing) {
        m_growing = true;
    } else if (!m_holding || m_growing) {
        m_growing = false;
        if (!Compose(area, children, still))
            return 0;
    }
    if (area.Intersect(m_area) != area)
        return 0;
    surface.DrawOpaqueBitmapInRect(*m_bitmap, area, area);
    ++GetCaches().counts.copies;
    return m_layers;
}

void CLightWidget::COpaqueCache::FollowChanges(std::span<const SChildPlace> children) {
    const uint64_t generation = GetTreeGeneration();
    if (m_childrenGeneration != generation || m_children.size() != children.size()) {
        m_childrenGeneration = generation;
        m_children.clear();
        for (const SChildPlace& place : children)
            if (place.light)
                m_children.push_back({&place.light->m_invalidations, place.light->m_invalidations, 0});
            else
                m_children.push_back({nullptr, 0, 0});
        return;
    }
    for (SStillness& child : m_children) {
        if (!child.invalidations)
            continue;
        if (*child.invalidations != child.seen) {
            child.seen = *child.invalidations;
            child.still = 0;
        } else if (child.still < kStillDrawings) {
            ++child.still;
        }
    }
}

bool CLightWidget::COpaqueCache::IsIntact() const {
    return m_holding && !m_growing && m_generation == GetTreeGeneration() && m_widget.GetSize() == m_size &&
           std::ranges::all_of(m_records, [](const SRecord& record) { return *record.invalidations == record.value; });
}

void CLightWidget::COpaqueCache::CheckRecords() {
    // Once the trees changed, the records may name widgets that are gone.
    if (m_generation != GetTreeGeneration()) {
        m_records.clear();
        m_belowStill = 0;
        return SetHolding(false);
    }
    bool below = false;
    bool changed = false;
    for (SRecord& record : m_records) {
        if (*record.invalidations == record.value)
            continue;
        changed = true;
        below = below || !record.layer;
        record.value = *record.invalidations;
    }
    if (below)
        m_belowStill = 0;
    else if (m_belowStill < kStillDrawings)
        ++m_belowStill;
    if (changed || m_widget.GetSize() != m_size)
        SetHolding(false);
}

size_t CLightWidget::COpaqueCache::CountStillLayers(std::span<const SChildPlace> children) const {
    if (m_children.size() != children.size())
        return 0;
    size_t layers = 0;
    while (layers < m_children.size() && m_children[layers].invalidations && m_children[layers].still >= kStillDrawings)
        ++layers;
    // The cache stands for no drawing of the children above it, so it keeps one child at least out.
    return std::min(layers, children.size() - 1);
}

CLightWidget* CLightWidget::COpaqueCache::FindOpaqueRoot(C2DVector& corner, C2DRectangle& shown) const {
    CLightWidget* root = &m_widget;
    Core::C2DPoint offset;
    shown = {{}, m_widget.GetSize()};
    while (ILightWidget* parent = root->GetParent()) {
        auto* light = dynamic_cast<CLightWidget*>(parent);
        if (!light || !light->IsVisible() || light->GetOpacity() < 1 || light->IsBuffered() || light->m_graphicsGone)
            return nullptr;
        offset += C2DVector(root->GetPosition());
        shown = shown.Intersect(C2DRectangle({}, light->GetSize()) + -C2DVector(offset));
        root = light;
    }
    corner = C2DVector(offset);
    if (root->m_graphicsGone || root->GetGraphics().IsTransparent())
        return nullptr;
    return root;
}

bool CLightWidget::COpaqueCache::Compose(const C2DRectangle& area, std::span<const SChildPlace> children,
                                         size_t layers) {
    SetHolding(false);
    if (layers == 0 || (m_belowStill < kStillDrawings && !m_records.empty()) || m_widget.IsBuffered() ||
        m_widget.GetOpacity() < 1)
        return false;
    // Only where what it would hold shows in the drawing that asks for it.
    if (std::none_of(children.begin(), children.begin() + layers,
                     [&](const SChildPlace& place) { return !place.bounds.Intersect(area).IsEmpty(); }))
        return false;
    C2DVector corner;
    C2DRectangle shown;
    CLightWidget* root = FindOpaqueRoot(corner, shown);
    const Core::C2DSize size = m_widget.GetSize();
    if (!root || shown.IsEmpty() || std::int64_t{size.width} * size.height > Graphics::kMaxBufferedPixels)
        return false;
    if (!m_bitmap || m_bitmap->GetSize() != size)
        m_bitmap = std::make_unique<Graphics::CDIBBitmap>(size, kBitsPerPixel);
    const std::unique_ptr<Graphics::IDrawSurface> surface{m_bitmap->CreateDrawSurface()};
    if (!surface)
        return false;

    m_records.clear();
    SCacheComposition composition{.widget = &m_widget, .layers = layers, .records = &m_records};
    const uint64_t generation = GetTreeGeneration();
    surface->Translate(-corner);
    const Graphics::CSimple2DRegion region(shown + corner);
    GetCaches().composition = &composition;
    root->GetRecursiveGraphics().Draw(*surface, &region);
    GetCaches().composition = nullptr;
    if (!composition.finished || composition.failed || generation != GetTreeGeneration()) {
        // What could not be composed is tried again only after as many drawings as it took to come this far.
        m_records.clear();
        for (SStillness& child : m_children)
            child.still = 0;
        return false;
    }
    m_generation = generation;
    m_size = size;
    m_area = shown;
    m_layers = layers;
    m_belowStill = kStillDrawings;
    ++GetCaches().counts.compositions;
    SetHolding(true);
    return true;
}

} // namespace Quarx::GUI
