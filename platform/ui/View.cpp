/*
 * Keeps the tree of views: who contains whom, where each one lies, what is visible and which
 * window it belongs to. Superviews hold counted references down the tree, while the pointers up to
 * the superview and window are plain and are cleared on removal. Changes of place, visibility or
 * parent mark the affected pixels dirty at the window's peer, which paints them later. Many steps
 * call code outside the view, so they work on copies of the lists and hold a reference to the view
 * meanwhile.
 */
#include "platform/ui/View.h"

#include "platform/ui/Window.h"
#include "platform/ui/gtk/WindowPeer.h"
#include "platform/ui/runtime/NativeClass.h"
#include "platform/ui/runtime/NotificationCenter.h"

#include <boost/container/small_vector.hpp>

namespace Quarx::Platform {
namespace {

// Registers the class during static initialisation, before any C++ code asks for it.
[[maybe_unused]] const CClass* const kRegistered = CView::StaticClass();

void DoNothing(CObject*, Selector) {
}

bool AnswerNo(CObject*, Selector) {
    return false;
}

} // namespace

QUARX_PLAIN_NATIVE_CLASS(CTrackingArea, "NSTrackingArea", CObject);

/// The same as converting to the window and clipping to what the ancestors leave visible, but each view up the chain
/// is asked once whether it is flipped, where those would ask at every step of every conversion: a paint and an
/// invalidation each convert a few rectangles through the whole chain.
class CView::CAncestry {
public:
    // The superview's answer is reused as the next level's own. A flipped view in an unflipped
    // root gives mirrored true, then false, since the root is compared with an unflipped window.
    // The chain holds plain pointers, so it must not outlive the call that builds it.
    explicit CAncestry(const CView& view) {
        bool flipped = view.IsFlipped();
        for (const CView* level = &view; level; level = level->m_superview) {
            const bool superviewFlipped = level->m_superview && level->m_superview->IsFlipped();
            m_chain.push_back({level, flipped != superviewFlipped});
            flipped = superviewFlipped;
        }
    }

    /// A rectangle of the view's own, or of the ancestor `from` levels up.
    UIRect ToWindow(const UIRect& local, size_t from = 0) const {
        // Both corners are converted because a mirrored level swaps top and bottom: in a frame at
        // y 10 of height 100, local y 0 to 20 becomes 110 to 90.
        return UIRect::Between(ToWindow(local.origin, from), ToWindow(UIPoint{local.MaxX(), local.MaxY()}, from));
    }

    UIRect GetVisibleRectInWindow() const {
        UIRect visible;
        // Runs from the topmost ancestor, which is last in the chain, down to the view, so each
        // level is clipped by all above it. An empty frame leaves nothing for the levels below.
        for (size_t level = m_chain.size(); level-- > 0;) {
            const CView& view = *m_chain[level].view;
            if (view.m_frame.IsEmpty())
                visible = {};
            else if (level + 1 == m_chain.size())
                visible = ToWindow(view.GetBounds(), level);
            else
                visible = ToWindow(view.GetBounds(), level).Intersect(visible);
        }
        return visible;
    }

private:
    struct SLevel {
        const CView* view;
        bool mirrored;
    };

    UIPoint ToWindow(UIPoint point, size_t from) const {
        for (size_t level = from; level < m_chain.size(); ++level)
            point = m_chain[level].view->ConvertToSuperview(point, m_chain[level].mirrored);
        return point;
    }

    /// Deeper trees than that are rare, and only they ask for memory.
    static constexpr size_t kUsualDepth = 24;
    boost::container::small_vector<SLevel, kUsualDepth> m_chain;
};

TRef<CTrackingArea> CTrackingArea::Create(const UIRect& rect, uint32_t options, CObject& owner) {
    auto area = Make<CTrackingArea>();
    area->m_rect = rect;
    area->m_options = options;
    area->m_owner = &owner;
    return area;
}

bool CTrackingArea::Contains(UIPoint locationInWindow) const {
    if (!m_view || m_view->IsHiddenOrHasHiddenAncestor() ||
        !m_view->GetVisibleRectInWindow().Contains(locationInWindow))
        return false;
    // The point is known to be in the visible part by now, so with kInVisibleRect nothing is left
    // to test.
    return (m_options & kInVisibleRect) || m_view->ConvertToWindow(m_rect).Contains(locationInWindow);
}

CClass* CView::StaticClass() {
    static CClass* const viewClass = TNativeClass<CView>("NSView", CResponder::StaticClass())
                                         .Bind<&CView::OnHitTest>(Messages::kHitTest)
                                         .Bind<&CView::OnPerformKeyEquivalent>(Messages::kPerformKeyEquivalent)
                                         .Bind<&CView::OnAcceptsFirstMouse>(Messages::kAcceptsFirstMouse)
                                         .Bind<&CView::OnCanBecomeKeyView>(Messages::kCanBecomeKeyView)
                                         .Bind<&CView::OnDraw>(Messages::kDrawRect)
                                         .Add(Messages::kIsFlipped, AnswerNo)
                                         .Add(Messages::kIsOpaque, AnswerNo)
                                         .Add(Messages::kIsDrawnInOneCopy, AnswerNo)
                                         .Add(Messages::kLockFocus, DoNothing)
                                         .Add(Messages::kViewDidHide, DoNothing)
                                         .Add(Messages::kViewDidUnhide, DoNothing)
                                         .Add(Messages::kViewDidMoveToWindow, DoNothing)
                                         .Register();
    return viewClass;
}

void CView::WillDeallocate() {
    // Areas and subviews may outlive the view through other references, so their plain pointers
    // back to it are cleared one by one. Each call shortens its list, which ends the loop.
    while (!m_trackingAreas.empty())
        RemoveTrackingArea(*m_trackingAreas.back());
    while (!m_toolTipAreas.empty())
        m_toolTipAreas.back()->Remove();
    while (!m_subviews.empty())
        m_subviews.back()->RemoveFromSuperview();
}

CResponder* CView::GetNextResponder() const {
    return m_superview ? static_cast<CResponder*>(m_superview) : m_window;
}

bool CView::IsDescendantOf(const CView& ancestor) const {
    return this == &ancestor || (m_superview && m_superview->IsDescendantOf(ancestor));
}

std::vector<TRef<CView>> CView::CollectTree() {
    std::vector<TRef<CView>> tree;
    // Subviews are pushed front to back, so that the rearmost is popped first. A view A with
    // subviews B and C, where B contains D, gives A, B, D, C.
    for (std::vector<CView*> pending{this}; !pending.empty();) {
        CView* view = pending.back();
        pending.pop_back();
        tree.emplace_back(view);
        for (auto subview = view->m_subviews.rbegin(); subview != view->m_subviews.rend(); ++subview)
            pending.push_back(subview->Get());
    }
    return tree;
}

void CView::AddSubview(CView& view, const CView* sibling) {
    // Adding an ancestor or the view itself would close a cycle. A view cannot be its own sibling
    // either, as Unlink would remove the position to insert at.
    if (IsDescendantOf(view) || sibling == &view)
        return;
    // The old superview may hold the last reference, which Unlink drops.
    const TRef<CView> added(&view);
    // The focus is given up while the view still knows its old window. A move within one window
    // keeps it.
    if (view.m_window != m_window)
        view.GiveUpFirstResponder();
    view.Unlink();

    // Searched only after Unlink, which may have shifted this same list. With B as sibling, [A, B,
    // C] becomes [A, B, X, C]; a null or unknown sibling gives end(), and the view goes in front.
    const auto below = std::find(m_subviews.begin(), m_subviews.end(), sibling);
    m_subviews.insert(below == m_subviews.end() ? below : below + 1, added);
    view.m_superview = this;
    view.SetWindow(m_window);
    view.InvalidatePlacement();
}

void CView::RemoveFromSuperview() {
    if (!m_superview)
        return;
    const TRef<CView> keepAlive(this);
    // This needs m_window, and the search for the focused view needs an intact tree, so it comes
    // before the two steps that undo them.
    GiveUpFirstResponder();
    Unlink();
    SetWindow(nullptr);
}

void CView::Unlink() {
    if (!m_superview)
        return;
    // The dirty area is worked out through the superview, so it must be marked before the link is
    // cut. The erase may drop the last reference; callers hold one of their own.
    InvalidatePlacement();
    std::erase(std::exchange(m_superview, nullptr)->m_subviews, this);
}

void CView::SetWindow(CWindow* window) {
    if (m_window == window)
        return;
    CWindow* previous = m_window;
    // The counted copy keeps every view alive and the loops valid while hooks and messages change
    // the tree.
    const auto tree = CollectTree();
    for (const auto& view : tree) {
        view->m_window = window;
        for (const auto& area : view->m_trackingAreas)
            area->m_pointerInside = false;
        if (previous)
            previous->ForgetView(*view);
        view->WindowDidChange(previous);
    }
    // A second pass, so that a receiver finds the whole subtree already in its new window. The
    // message is also sent when that window is null.
    for (const auto& view : tree)
        Messages::kViewDidMoveToWindow.Send(view.Get());
}

void CView::GiveUpFirstResponder() {
    const CView* focused = m_window ? As<CView>(m_window->GetFirstResponder()) : nullptr;
    if (focused && focused->IsDescendantOf(*this))
        m_window->MakeFirstResponder(nullptr);
}

void CView::SetFrame(const UIRect& frame) {
    if (frame == m_frame)
        return;
    const TRef<CView> keepAlive(this);
    // Marked once for the place that the view leaves and once for the one it takes: a view 20 wide
    // that moves from x 0 to 50 dirties 0 to 20 and 50 to 70.
    InvalidatePlacement();
    const bool resized = std::exchange(m_frame, frame).size != m_frame.size;
    InvalidatePlacement();
    if (resized)
        SizeDidChange();
    CNotificationCenter::GetDefault().Post(kViewFrameDidChangeNotification, *this);
}

void CView::SetBoundsOrigin(UIPoint origin) {
    // One call is enough, as the view's place stays and only its content moves.
    if (std::exchange(m_boundsOrigin, origin) != origin)
        InvalidatePlacement();
}

UIPoint CView::ConvertToSuperview(UIPoint point) const {
    return ConvertToSuperview(point, IsFlipped() != (m_superview && m_superview->IsFlipped()));
}

UIPoint CView::ConvertToSuperview(UIPoint point, bool mirrored) const {
    const double y = point.y - m_boundsOrigin.y;
    // With a frame at y 10 of height 100 and a bounds origin of 5, a point at y 30 gives 25 here,
    // then 110 - 25 = 85 when mirrored, or 35 when not.
    return {m_frame.origin.x + point.x - m_boundsOrigin.x, mirrored ? m_frame.MaxY() - y : m_frame.origin.y + y};
}

UIPoint CView::ConvertFromSuperview(UIPoint point) const {
    // The exact inverse of ConvertToSuperview: 85 in the mirrored example gives 110 - 85 = 25, and
    // 30 with the bounds origin.
    const bool mirrored = IsFlipped() != (m_superview && m_superview->IsFlipped());
    const double y = mirrored ? m_frame.MaxY() - point.y : point.y - m_frame.origin.y;
    return {point.x - m_frame.origin.x + m_boundsOrigin.x, y + m_boundsOrigin.y};
}

UIPoint CView::ConvertToWindow(UIPoint point) const {
    return m_superview ? m_superview->ConvertToWindow(ConvertToSuperview(point)) : ConvertToSuperview(point);
}

UIRect CView::ConvertToWindow(const UIRect& rect) const {
    return CAncestry(*this).ToWindow(rect);
}

UIPoint CView::ConvertFromWindow(UIPoint point) const {
    return ConvertFromSuperview(m_superview ? m_superview->ConvertFromWindow(point) : point);
}

UIRect CView::ConvertFromWindow(const UIRect& rect) const {
    return UIRect::Between(ConvertFromWindow(rect.origin), ConvertFromWindow(UIPoint{rect.MaxX(), rect.MaxY()}));
}

UIRect CView::GetVisibleRectInWindow() const {
    if (m_frame.IsEmpty())
        return {};
    return CAncestry(*this).GetVisibleRectInWindow();
}

bool CView::IsHiddenOrHasHiddenAncestor() const {
    return m_hidden || (m_superview && m_superview->IsHiddenOrHasHiddenAncestor());
}

void CView::SetHidden(bool hidden) {
    if (hidden == m_hidden)
        return;
    const TRef<CView> keepAlive(this);
    // SetNeedsDisplay ignores hidden views, so the first call covers hiding and the second covers
    // showing.
    InvalidatePlacement();
    m_hidden = hidden;
    InvalidatePlacement();
    if (hidden)
        GiveUpFirstResponder();
    AnnounceVisibility(hidden ? Messages::kViewDidHide : Messages::kViewDidUnhide);
}

void CView::AnnounceVisibility(PlainMessage message) {
    message.Send(this);
    // A subview that is hidden itself does not change its visibility with its parent, so it and
    // all below it get no message.
    for (const auto& subview : std::vector(m_subviews))
        if (!subview->m_hidden)
            subview->AnnounceVisibility(message);
}

void CView::SetAlpha(double alpha) {
    if (std::exchange(m_alpha, alpha) != alpha)
        SetNeedsDisplay();
}

void CView::SetNeedsDisplay(const UIRect& rect) {
    if (!m_window || rect.IsEmpty() || IsHiddenOrHasHiddenAncestor())
        return;
    const CAncestry ancestry(*this);
    m_window->GetPeer().Invalidate(ancestry.ToWindow(rect).Intersect(ancestry.GetVisibleRectInWindow()));
}

void CView::InvalidatePlacement() {
    // The peer is told about the controls even when the view is hidden and SetNeedsDisplay has
    // done nothing, as widgets follow the visibility too.
    SetNeedsDisplay();
    if (m_window)
        m_window->GetPeer().InvalidateControls();
}

void CView::DisplayIfNeeded() {
    if (const TRef<CWindow> window = m_window)
        window->GetPeer().DisplayIfNeeded();
}

void CView::AddTrackingArea(CTrackingArea& area) {
    // An area belongs to one view at a time; adding it again, here or elsewhere, does nothing
    // until it is removed.
    if (area.m_view)
        return;
    area.m_view = this;
    m_trackingAreas.emplace_back(&area);
}

void CView::RemoveTrackingArea(CTrackingArea& area) {
    if (area.m_view != this)
        return;
    // Cleared before the erase, which may destroy the area.
    area.m_view = nullptr;
    area.m_pointerInside = false;
    std::erase(m_trackingAreas, &area);
}

void CView::OnEvent(ObjectMessage message, CEvent& event) {
    const bool backwards = event.modifierFlags & ModifierFlags::kShift;
    // Tab moves the focus, and Shift+Tab moves it back. Without a window or another view to go to,
    // Tab climbs the responder chain like any other event.
    if (!event.IsKeyDown(KeyCharacters::kTab) || !m_window || !m_window->SelectNextKeyView(backwards))
        CResponder::OnEvent(message, event);
}

CObject* CView::OnHitTest(UIPoint point) {
    // Tested in window coordinates, where a point is the bottom-left corner of its pixel whatever is flipped.
    const UIPoint inWindow = m_superview ? m_superview->ConvertToWindow(point) : point;
    if (m_hidden || m_frame.IsEmpty() || !ConvertToWindow(GetBounds()).Contains(inWindow))
        return nullptr;
    const UIPoint inside = ConvertFromSuperview(point);
    // The frontmost subview is asked first. Since the point must lie in this view to get here,
    // parts of a subview that stick out of it are not hit.
    for (auto subview = m_subviews.rbegin(); subview != m_subviews.rend(); ++subview)
        if (CView* hit = (*subview)->HitTest(inside))
            return hit;
    return this;
}

bool CView::OnPerformKeyEquivalent(CObject* event) {
    // Stops at the first subview that takes the key, going from back to front. The copy stays
    // valid if a receiver changes the tree.
    return std::ranges::any_of(std::vector(m_subviews), [event](const TRef<CView>& subview) {
        return !subview->m_hidden && Messages::kPerformKeyEquivalent.Send(subview.Get(), event);
    });
}

} // namespace Quarx::Platform
