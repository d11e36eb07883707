#include "gui/light/LightWidget.h"

#include "foundation/core/StdIterator.h"
#include "graphics/resources/Cursor.h"
#include "gui/WidgetFunctions.h"
#include "gui/light/LightTargets.h"
#include "gui/light/OpaqueCache.h"
#include "gui/light/RecursiveGraphics.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace Quarx::GUI {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Core::C2DVector;

namespace {

// How many widgets one invalidation looks at for what covers it. Past them the area goes on as it is, which costs a
// larger redraw and never a wrong picture, so that placing each of many siblings does not look at all the others.
constexpr int kMaxOccluders = 64;

// How many widgets above one a list of its covers holds. Past them each invalidation looks at the widgets themselves.
constexpr size_t kMaxCovers = 1024;

// Counts the changes that can alter what covers a widget or which children a widget draws where: a widget shown or
// hidden, moved, resized, made more or less opaque, added, removed or raised, or its graphics connected or gone. A list
// of covers or of the children to draw is made again after one.
std::atomic<uint64_t> g_treeGeneration{1};

void NoteTreeChanged() {
    g_treeGeneration.fetch_add(1, std::memory_order_relaxed);
}

/// Cuts from an area what a widget and its descendants are sure to paint over. The area and the clip are in the same
/// coordinates, in which the widget's parent lies at `parentCorner`. Each widget looked at takes one of `budget`.
/// A drawing, unlike an invalidation, may count what a widget copies from its opaque cache: an invalidation below
/// such a widget changes the cache, which must then be drawn again.
void Occlude(C2DRectangle& area, const ILightWidget& widget, const C2DVector& parentCorner, const C2DRectangle& clip,
             int& budget, bool countCaches = false) {
    if (area.IsEmpty() || budget <= 0)
        return;
    --budget;
    if (!widget.IsVisible() || widget.GetOpacity() < 1)
        return;
    const C2DRectangle bounds = GetBounds(widget) + parentCorner;
    const C2DRectangle painted = bounds.Intersect(clip);
    if (painted.Intersect(area).IsEmpty())
        return;
    if (!widget.IsTransparent()) {
        area.Subtract(painted);
        return;
    }
    const C2DVector corner(bounds.origin);
    if (const CLightWidget::COpaqueCache* cache =
            countCaches ? CLightWidget::COpaqueCache::FindHolding(widget) : nullptr) {
        area.Subtract(painted.Intersect(cache->GetHeldArea() + corner));
        if (area.IsEmpty())
            return;
    }
    auto occludeChild = [&](const ILightWidget& child) {
        Occlude(area, child, corner, painted, budget, countCaches);
        return !area.IsEmpty() && budget > 0;
    };
    TLightChildVisitor visitor(occludeChild);
    widget.VisitChildren(visitor);
}

} // namespace

/// A widget that Occlude may look at, with what it paints in the coordinates of the area; empty when it is hidden,
/// translucent or cut off. A transparent one is followed by its descendants, up to `end`.
struct SLightCover {
    const ILightWidget* widget;
    C2DRectangle painted;
    // The edges of `painted`, so that a look at whether it meets the area costs a few comparisons.
    int32_t right;
    int32_t bottom;
    uint32_t end;
    bool transparent;
};

namespace {

/// Whether the area and a listed widget's painted part share a pixel: whether Intersect would find them to.
bool Meet(const C2DRectangle& area, int32_t areaRight, int32_t areaBottom, const SLightCover& cover) {
    const auto extent = [](int32_t start, int32_t otherStart, int32_t end, int32_t otherEnd) {
        return static_cast<int32_t>(int64_t{std::min(end, otherEnd)} - std::max(start, otherStart)) > 0;
    };
    return extent(area.origin.x, cover.painted.origin.x, areaRight, cover.right) &&
           extent(area.origin.y, cover.painted.origin.y, areaBottom, cover.bottom);
}

/// Lists a widget as Occlude walks it, with every descendant that it may look at whatever the area. False once the
/// list passes kMaxCovers.
bool ListCover(std::vector<SLightCover>& covers, const ILightWidget& widget, const C2DVector& parentCorner,
               const C2DRectangle& clip) {
    if (covers.size() >= kMaxCovers)
        return false;
    const size_t index = covers.size();
    covers.push_back({&widget, {}, 0, 0, static_cast<uint32_t>(index + 1), false});
    if (!widget.IsVisible() || widget.GetOpacity() < 1)
        return true;
    const C2DRectangle bounds = GetBounds(widget) + parentCorner;
    const C2DRectangle painted = bounds.Intersect(clip);
    if (painted.IsEmpty())
        return true;
    covers[index].painted = painted;
    covers[index].right = painted.GetRight();
    covers[index].bottom = painted.GetBottom();
    if (!widget.IsTransparent())
        return true;
    covers[index].transparent = true;
    bool listed = true;
    const C2DVector corner(bounds.origin);
    auto listChild = [&](const ILightWidget& child) { return listed = ListCover(covers, child, corner, painted); };
    TLightChildVisitor visitor(listChild);
    widget.VisitChildren(visitor);
    covers[index].end = static_cast<uint32_t>(covers.size());
    return listed;
}

/// Does what Occlude does over each listed widget in turn, asking each only whether it is transparent, and only where
/// it meets the area. False, with the area left as it was, where a widget listed as opaque has become transparent:
/// its descendants are not in the list.
bool OccludeListed(C2DRectangle& area, const std::vector<SLightCover>& covers) {
    C2DRectangle uncovered = area;
    int32_t right = uncovered.GetRight();
    int32_t bottom = uncovered.GetBottom();
    int budget = kMaxOccluders;
    for (size_t index = 0; index < covers.size() && !uncovered.IsEmpty() && budget > 0;) {
        --budget;
        const SLightCover& cover = covers[index];
        if (!Meet(uncovered, right, bottom, cover)) {
            index = cover.end;
            continue;
        }
        const bool transparent = cover.widget->IsTransparent();
        if (transparent && !cover.transparent)
            return false;
        if (!transparent) {
            uncovered.Subtract(cover.painted);
            right = uncovered.GetRight();
            bottom = uncovered.GetBottom();
            index = cover.end;
        } else {
            ++index;
        }
    }
    area = uncovered;
    return true;
}

} // namespace

CLightWidget::CLightWidget()
    : m_cursor(CCursor::CreateSystemCursor(kCursorNormal)),
      m_keyboardTarget(std::make_unique<CLightKeyboardTarget>(*this)),
      m_mouseTarget(std::make_unique<CLightMouseTarget>(*this)),
      m_recursiveGraphics(std::make_unique<CRecursiveGraphics>(*this)) {
}

CLightWidget::~CLightWidget() {
    m_graphicsGone = true;
    CLightWidget::SetParent(nullptr, false);
    CLightWidget::RemoveAllChildren();
}

// Graphics

void CLightWidget::ConnectGraphics() {
    Graphics::I2DGraphics& graphics = GetGraphics();
    m_graphicsGone = false;
    m_lastGraphicsSize = graphics.GetSize();
    NoteTreeChanged();
    m_graphicsInvalidated = {graphics.GetInvalidateEvent(), [this](const C2DRectangle& area) {
                                 ++m_ownInvalidations;
                                 InvalidateRect(area);
                             }};
    m_graphicsResized = {graphics.GetSizeChangedEvent(), [this] { OnGraphicsResized(); }};
}

void CLightWidget::DisconnectGraphics() {
    m_graphicsInvalidated.Disconnect();
    m_graphicsResized.Disconnect();
    m_graphicsGone = true;
    NoteTreeChanged();
}

void CLightWidget::OnGraphicsResized() {
    NoteTreeChanged();
    InvalidateRect({{}, m_lastGraphicsSize});
    Invalidate();
    m_lastGraphicsSize = GetSize();
}

uint64_t CLightWidget::GetTreeGeneration() {
    return g_treeGeneration.load(std::memory_order_relaxed);
}

const Graphics::I2DGraphics& CLightWidget::GetGraphicsConst() const {
    return const_cast<CLightWidget*>(this)->GetGraphics();
}

C2DSize CLightWidget::GetSize() const {
    return m_graphicsGone ? m_lastGraphicsSize : GetGraphicsConst().GetSize();
}

void CLightWidget::SetSize(const C2DSize& size) {
    if (!m_graphicsGone)
        GetGraphics().SetSize(size);
}

bool CLightWidget::IsTransparent() const {
    return m_graphicsGone || m_opacity < 1 || GetGraphicsConst().IsTransparent();
}

bool CLightWidget::HitTest(const C2DPoint& point) const {
    return !m_graphicsGone && GetGraphicsConst().HitTest(point);
}

Graphics::I2DGraphics& CLightWidget::GetRecursiveGraphics() {
    return *m_recursiveGraphics;
}

void CLightWidget::SetBuffered(bool buffered) {
    m_recursiveGraphics->SetBuffered(buffered);
}

bool CLightWidget::IsBuffered() const {
    return m_recursiveGraphics->IsBuffered();
}

// Invalidation

void CLightWidget::InvalidateRect(const C2DRectangle& area) {
    if (area.size.width == 0 || area.size.height == 0)
        return;
    ++m_invalidations;
    if (!IsShown())
        return DiscardCachedPictures();

    if (m_parent)
        m_parent->InvalidateRect(GetUncoveredAreaInParent(area));
    else
        m_host->InvalidateRect(area);
    m_areaInvalidated.Notify(area);
    m_invalidated.Notify();
}

bool CLightWidget::HidesArea(const ILightWidget& child, const C2DRectangle& area, const C2DRectangle& clip) {
    C2DRectangle uncovered = area;
    int budget = kMaxOccluders;
    Occlude(uncovered, child, {}, clip, budget, true);
    return uncovered.IsEmpty();
}

C2DRectangle CLightWidget::GetUncoveredAreaInParent(const C2DRectangle& area) const {
    const C2DRectangle parentArea({}, m_parent->GetSize());
    C2DRectangle uncovered = (area + C2DVector(m_position)).Intersect(parentArea);
    // The first invalidation after a change walks the widgets above, so that a widget placed or moved once lists
    // nothing; the next lists them, for as long as nothing changes.
    const uint64_t generation = g_treeGeneration.load(std::memory_order_relaxed);
    if (m_coversGeneration != generation) {
        m_coversGeneration = generation;
        m_coversState = ECoversState::Walked;
    } else if (m_coversState == ECoversState::Walked) {
        m_coversState = ListCovers() ? ECoversState::Listed : ECoversState::TooMany;
    }
    if (m_coversState == ECoversState::Listed) {
        if (OccludeListed(uncovered, m_covers))
            return uncovered;
        m_coversState = ECoversState::Walked;
    }
    int budget = kMaxOccluders;
    auto occludeSibling = [&](const ILightWidget& sibling) {
        Occlude(uncovered, sibling, {}, parentArea, budget);
        return !uncovered.IsEmpty() && budget > 0;
    };
    TLightChildVisitor visitor(occludeSibling);
    m_parent->VisitChildrenAbove(*this, visitor);
    return uncovered;
}

bool CLightWidget::ListCovers() const {
    m_covers.clear();
    const C2DRectangle parentArea({}, m_parent->GetSize());
    bool listed = true;
    auto listSibling = [&](const ILightWidget& sibling) {
        return listed = ListCover(m_covers, sibling, {}, parentArea);
    };
    TLightChildVisitor visitor(listSibling);
    m_parent->VisitChildrenAbove(*this, visitor);
    return listed;
}

void CLightWidget::DiscardCachedPictures() {
    m_recursiveGraphics->MarkDirty();
    if (m_parent)
        m_parent->DiscardCachedPictures();
}

// Visibility, place and opacity

NativeWindowHandle CLightWidget::GetParentNativeWindow() const {
    const IWidget* host = GetHostWidget();
    return host ? host->GetParentNativeWindow() : nullptr;
}

void CLightWidget::Show(bool visible) {
    if (visible == m_visible)
        return;
    if (m_visible)
        Invalidate();
    m_visible = visible;
    NoteTreeChanged();
    if (m_visible)
        Invalidate();
    m_visibleChanged.Notify();
}

bool CLightWidget::IsShown() const {
    const IWidget* host = GetHostWidget();
    return m_visible && host && host->IsShown();
}

void CLightWidget::SetPosition(const C2DPoint& position) {
    if (position == m_position)
        return;
    Invalidate();
    m_position = position;
    NoteTreeChanged();
    Invalidate();
    NotifyPositionChanged();
}

void CLightWidget::NotifyPositionChanged() {
    m_positionChanged.Notify();
    for (const Child& child : m_children)
        child->NotifyPositionChanged();
}

C2DPoint CLightWidget::GetPositionInHost() const {
    return m_parent ? m_parent->GetPositionInHost() + C2DVector(m_position) : m_position;
}

C2DPoint CLightWidget::GetScreenPosition() const {
    C2DPoint corner;
    PointToScreen(corner);
    return corner;
}

void CLightWidget::PointToScreen(C2DPoint& point) const {
    if (const IWidget* host = GetHostWidget()) {
        point += C2DVector(GetPositionInHost());
        ConvertWidgetToScreen(*host, point);
    }
}

void CLightWidget::SetOpacity(float opacity) {
    if (std::isnan(opacity) || opacity == m_opacity)
        return;
    m_opacity = opacity;
    NoteTreeChanged();
    Invalidate();
    m_opacityChanged.Notify();
}

// State and input

void CLightWidget::Enable(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    UpdateState();
    m_enabledChanged.Notify();
}

void CLightWidget::SetFocus(bool focused) {
    IInputManager* inputManager = GetInputManager();
    if (inputManager && focused)
        inputManager->SetFocus(this);
    else if (HasFocus())
        inputManager->SetFocus(nullptr);
}

bool CLightWidget::HasFocus() const {
    const IInputManager* inputManager = GetInputManager();
    return inputManager && inputManager->GetFocus() == this;
}

void CLightWidget::SetAutoFocus(bool autoFocus) {
    if (autoFocus == m_autoFocus)
        return;
    m_autoFocus = autoFocus;
    if (m_autoFocus && m_mouseOver)
        SetFocus(true);
}

void CLightWidget::SetMouseOver(bool mouseOver) {
    m_mouseOver = mouseOver;
    UpdateState();
}

void CLightWidget::UpdateState() {
    if (m_graphicsGone)
        return;
    if (!IsEnabled())
        m_state.SetValue(kDisabled);
    else if (IsMouseOver())
        m_state.SetValue(kMouseOver);
    else
        m_state.SetValue(HasFocus() ? kFocused : kNormal);
}

void CLightWidget::SetCursor(const ICursor* cursor) {
    m_cursor.reset(cursor ? cursor->Clone() : nullptr);
}

IKeyboardTarget& CLightWidget::GetKeyboardTarget() {
    return *m_keyboardTarget;
}

IMouseTarget& CLightWidget::GetMouseTarget() {
    return *m_mouseTarget;
}

// The tree

void CLightWidget::SetHost(IWidget* host, IInputManager* inputManager) {
    SetParent(nullptr, false);
    m_host = host;
    m_inputManager = inputManager;
}

/// This and the parent's AddChild and RemoveChild call each other; each stops once its own side is up to date.
void CLightWidget::SetParent(ILightWidget* parent, bool owned) {
    if (parent && parent == m_parent)
        return;
    if (IInputManager* inputManager = GetInputManager())
        OnLeavingTree(*inputManager);
    m_host = nullptr;
    m_inputManager = nullptr;

    if (ILightWidget* previous = std::exchange(m_parent, nullptr))
        previous->RemoveChild(this);
    m_parent = parent;
    if (parent)
        parent->AddChild(this, owned);
}

void CLightWidget::OnLeavingTree(IInputManager& inputManager) {
    inputManager.Forget(*this);
    SetMouseOver(false);
    for (const Child& child : m_children)
        child->OnLeavingTree(inputManager);
}

void CLightWidget::AddChild(ILightWidget* child, bool owned) {
    if (!child)
        return;
    child->SetParent(this, owned);
    if (const auto entry = FindChild(child); entry != m_children.end())
        return entry->Set(child, owned);
    m_children.emplace_back(child, owned);
    m_childEntries.emplace(child, std::prev(m_children.end()));
    NoteTreeChanged();
    InvalidateRect(GetBounds(*child));
}

bool CLightWidget::RemoveChild(ILightWidget* child) {
    const auto entry = FindChild(child);
    if (entry == m_children.end())
        return false;
    const bool owned = entry->IsOwned();
    entry->Detach();
    m_childEntries.erase(child);
    m_recursiveGraphics->NoteChildMoving(entry);
    m_children.erase(entry);
    NoteTreeChanged();
    child->SetParent(nullptr, false);
    InvalidateRect(GetBounds(*child));
    return owned;
}

void CLightWidget::RemoveAllChildren() {
    while (!m_children.empty()) {
        ILightWidget* child = m_children.front().Get();
        if (RemoveChild(child))
            delete child;
    }
}

void CLightWidget::UpdateZOrder() {
    if (!m_parent)
        return;
    m_parent->RaiseChild(*this);
    Invalidate();
}

void CLightWidget::RaiseChild(ILightWidget& child) {
    const auto entry = FindChild(&child);
    m_recursiveGraphics->NoteChildMoving(entry);
    m_children.splice(m_children.end(), m_children, entry);
    NoteTreeChanged();
}

void CLightWidget::VisitChildren(ILightChildVisitor& visit) const {
    VisitChildrenFrom(m_children.begin(), visit);
}

void CLightWidget::VisitChildrenAbove(const ILightWidget& child, ILightChildVisitor& visit) const {
    const auto found = m_childEntries.find(&child);
    if (found != m_childEntries.end())
        VisitChildrenFrom(std::next(found->second), visit);
}

void CLightWidget::VisitChildrenFrom(std::list<Child>::const_iterator entry, ILightChildVisitor& visit) const {
    for (; entry != m_children.end() && visit.Visit(*entry->GetConst()); ++entry) {
    }
}

std::list<CLightWidget::Child>::iterator CLightWidget::FindChild(const ILightWidget* child) {
    const auto found = m_childEntries.find(child);
    return found == m_childEntries.end() ? m_children.end() : found->second;
}

Containers::I2WaysIterator<ILightWidget>* CLightWidget::CreateChildIterator() const {
    return new Containers::TStd2WaysIterator<ILightWidget, const std::list<Child>, Containers::TStdPointeeAccess>(
        m_children);
}

} // namespace Quarx::GUI
