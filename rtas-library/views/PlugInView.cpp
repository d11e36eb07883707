// The tree, its geometry and its state.

#include "rtas-library/views/PlugInView.h"

#include <utility>

namespace {

// Hiding has no flag: the view is moved 16384 to the right, and a left edge of 8192 or more counts
// as hidden. A view at left 100 hides at 16484 and comes back to 100. This works for shown views
// with a left edge from -8192 to 8191.
constexpr int kHiddenOffset = 16384;
constexpr int kFirstHiddenColumn = 8192;

} // namespace

CPlugInView::~CPlugInView() {
    // The sub-views go while this view can still serve as their parent, since RemoveSubview walks
    // up to the root.
    DeleteSubviews();
    ForgetDeferredDraw(*this);
}

CPlugInView* CPlugInView::AddSubview(std::unique_ptr<CPlugInView> view, bool nest) {
    CPlugInView* added = view.get();
    if (!added)
        return nullptr;
    for (CPlugInView& subview : Subviews()) {
        // The view sinks into the first sub-view that encloses it, and again at each level below.
        // An enclosing view therefore has to be added before its contents, with its frame already
        // set.
        if (nest && subview.GetFrame().Contains(added->GetFrame()))
            return subview.AddSubview(std::move(view), true);
    }
    if (m_firstSubview) {
        m_firstSubview->AppendSibling(std::move(view));
    } else {
        added->SetParent(this);
        m_firstSubview = std::move(view);
    }
    return added;
}

void CPlugInView::AppendSibling(std::unique_ptr<CPlugInView> view) {
    CPlugInView* last = this;
    while (last->m_nextSibling)
        last = last->GetNextSibling();
    // The new sibling takes its parent from this view, so this view must already be in the tree.
    view->SetParent(m_parent);
    last->m_nextSibling = std::move(view);
}

std::unique_ptr<CPlugInView> CPlugInView::RemoveSubview(CPlugInView* view) {
    // `link` is the owning pointer itself, either m_firstSubview or a sibling's m_nextSibling, so
    // removing the first view needs no special case.
    std::unique_ptr<CPlugInView>* link = &m_firstSubview;
    while (*link && link->get() != view)
        link = &(*link)->m_nextSibling;
    if (!*link)
        return nullptr;

    // Runs before the unlinking, because IsWithin climbs the parent chain. Without it the root
    // would keep the focus on a view that has left the tree.
    CPlugInView& root = GetRoot();
    if (root.m_focusView && root.m_focusView->IsWithin(*view))
        root.m_focusView = nullptr;
    // The later siblings move into the link, so the removed view leaves with its own sub-views and
    // nothing else.
    std::unique_ptr<CPlugInView> removed = std::exchange(*link, std::move(view->m_nextSibling));
    removed->SetParent(nullptr);
    return removed;
}

void CPlugInView::DeleteSubviews() {
    // The returned pointer is dropped, which destroys the view; its next sibling has become the
    // first by then.
    while (m_firstSubview)
        RemoveSubview(m_firstSubview.get());
}

void CPlugInView::Build() {
    // Connecting may look up views anywhere in the tree, so it waits for the root. Other views are
    // reached through their parent's Connect.
    if (!m_parent)
        Connect();
}

void CPlugInView::Connect() {
    for (CPlugInView& subview : Subviews())
        subview.Connect();
}

void CPlugInView::Disconnect() {
    for (CPlugInView& subview : Subviews())
        subview.Disconnect();
}

CPlugInView& CPlugInView::GetRoot() {
    return m_parent ? m_parent->GetRoot() : *this;
}

bool CPlugInView::IsWithin(const CPlugInView& ancestor) const {
    return this == &ancestor || (m_parent && m_parent->IsWithin(ancestor));
}

CPlugInView* CPlugInView::FindSubview(FourCharCode id) const {
    if (id == kNoViewID)
        return nullptr;
    // Direct sub-views are all tried before any deeper level, so they win over a nested view with
    // the same id. The view's own id is not tested.
    for (CPlugInView& subview : Subviews()) {
        if (subview.m_id == id)
            return &subview;
    }
    for (const CPlugInView& subview : Subviews()) {
        if (CPlugInView* found = subview.FindSubview(id))
            return found;
    }
    return nullptr;
}

CPlugInView* CPlugInView::FindSubviewAt(Point point) {
    if (!m_frame.Contains(point))
        return nullptr;
    // Where sub-views overlap, the one added first gets the point, and its siblings are not tried
    // even if nothing deeper in it matches.
    for (CPlugInView& subview : Subviews()) {
        if (subview.GetFrame().Contains(point))
            return subview.FindSubviewAt(point);
    }
    return this;
}

CPlugInView* CPlugInView::FindEnabledViewAt(Point point) {
    CPlugInView* view = FindSubviewAt(point);
    // A disabled view passes the point up to its nearest enabled ancestor, never to a sibling
    // under it; null when there is none.
    while (view && !view->IsEnabled())
        view = view->m_parent;
    return view;
}

Rect CPlugInView::GetVisibleRect() const {
    // Clipped by every ancestor up to the root, so a view scrolled out of its parent has nothing
    // visible.
    const Rect own = Intersection(m_limits, m_frame);
    return m_parent ? Intersection(own, m_parent->GetVisibleRect()) : own;
}

void CPlugInView::MoveBy(int dh, int dv) {
    m_frame = Shifted(m_frame, dh, dv);
    for (CPlugInView& subview : Subviews())
        subview.MoveBy(dh, dv);
}

void CPlugInView::Offset(int dh, int dv) {
    if (dh == 0 && dv == 0)
        return;
    // Invalidated before and after the move, to cover both the old place and the new one.
    Invalidate();
    MoveBy(dh, dv);
    Invalidate();
}

bool CPlugInView::IsHidden() const {
    return m_frame.left >= kFirstHiddenColumn;
}

void CPlugInView::Show() {
    if (IsHidden())
        Offset(-kHiddenOffset, 0);
}

void CPlugInView::Hide() {
    // A second Hide must not add another 16384, which a single Show could not undo.
    if (!IsHidden())
        Offset(kHiddenOffset, 0);
}

void CPlugInView::Activate() {
    m_active = true;
    for (CPlugInView& subview : Subviews())
        subview.Activate();
}

void CPlugInView::Deactivate() {
    m_active = false;
    for (CPlugInView& subview : Subviews())
        subview.Deactivate();
}

void CPlugInView::SetHilite(bool hilited) {
    // Draws on a real change only, so repeated calls during tracking cost nothing.
    if (std::exchange(m_hilited, hilited) != hilited)
        Draw(nullptr);
}

void CPlugInView::GetHighlightInfo(int16_t* color, int16_t* value, std::string* text) const {
    // The question climbs to the root, which answers with zeros and an empty text.
    if (m_parent)
        return m_parent->GetHighlightInfo(color, value, text);
    *color = 0;
    *value = 0;
    text->clear();
}

IControlView* CPlugInView::FindControlView(FourCharCode id) {
    // Null both when the id is not found and when the view found is not a control view.
    return dynamic_cast<IControlView*>(FindSubview(id));
}

FourCharCode CPlugInView::GetControlViewID(int32_t index) const {
    for (const CPlugInView& subview : Subviews()) {
        int32_t bound = 0;
        subview.GetControlIndex(&bound);
        // `bound` stays 0 for a view that sets no index, so IsProcessControl keeps such a view
        // from matching index 0. Nested views are not searched.
        if (subview.IsProcessControl() && bound == index)
            return subview.m_id;
    }
    return kNoViewID;
}

int32_t CPlugInView::GetControlIndexAt(Point point) {
    // Also the answer when no enabled view lies under the point.
    int32_t index = 0;
    if (const CPlugInView* view = FindEnabledViewAt(point))
        view->GetControlIndex(&index);
    return index;
}
