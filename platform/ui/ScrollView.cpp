/*
 * A scroller keeps a rounded, limited position along one axis, with or without a GTK scroll bar to
 * show it, and the scroll view turns two such positions into the bounds origin of its clip view.
 * The wheel or a drag of a bar changes a position, whose callback runs FollowScrollers. A new
 * size, document frame or scroller switch runs Tile, which shares out the room, updates the
 * extents and then follows the scrollers. The document is not stored: it is the clip view's first
 * subview.
 */
#include "platform/ui/ScrollView.h"

#include "platform/ui/Application.h"
#include "platform/ui/runtime/NativeClass.h"
#include "platform/ui/runtime/NotificationCenter.h"

#include <cmath>
#include <gtk/gtk.h>

namespace Quarx::Platform {
namespace {

[[maybe_unused]] const CClass* const kRegistered = CScrollView::StaticClass();

constexpr ObjectMessage kDocumentFrameDidChange{"documentFrameDidChange:"};

} // namespace

QUARX_PLAIN_NATIVE_CLASS(CScroller, "NSScroller", CToolkitView);

void CScroller::SetUp(bool vertical, std::function<void()> scrolled) {
    m_vertical = vertical;
    m_scrolled = std::move(scrolled);
    // A later call ends here and has replaced just the callback, which is how WillDeallocate
    // detaches it.
    if (GetWidget() || !CApplication::Load())
        return;
    SetWidget(gtk_scrollbar_new(vertical ? GTK_ORIENTATION_VERTICAL : GTK_ORIENTATION_HORIZONTAL, nullptr));
    g_signal_connect(GetWidget(), "value-changed", G_CALLBACK(OnValueChanged), this);
}

double CScroller::GetThickness() const {
    GtkRequisition minimum{};
    if (GetWidget())
        gtk_widget_get_preferred_size(GetWidget(), &minimum, nullptr);
    return m_vertical ? minimum.width : minimum.height;
}

void CScroller::SetExtents(double document, double visible) {
    // Never less than the visible part, so that the upper limit in SetPosition cannot fall below
    // zero, which std::clamp does not allow: a document of 300 in 500 visible pixels counts as
    // 500, and the limit is 0.
    m_documentExtent = std::max(document, visible);
    m_visibleExtent = visible;
    SetPosition(m_position);
}

void CScroller::SetLineStep(double step) {
    m_lineStep = step;
    SetPosition(m_position);
}

void CScroller::SetPosition(double position) {
    const double limited = std::clamp(std::round(position), 0.0, m_documentExtent - m_visibleExtent);
    if (GetWidget()) {
        // GTK emits value-changed from within the call below. The flag has OnValueChanged ignore
        // it, so that the comparison with the old position decides whether the callback is due.
        m_updatingWidget = true;
        gtk_adjustment_configure(gtk_range_get_adjustment(GTK_RANGE(GetWidget())), limited, 0, m_documentExtent,
                                 m_lineStep, m_visibleExtent, m_visibleExtent);
        m_updatingWidget = false;
    }
    if (std::exchange(m_position, limited) != limited && m_scrolled)
        m_scrolled();
}

void CScroller::OnValueChanged(GtkWidget* widget, CScroller* self) {
    if (self->m_updatingWidget)
        return;
    self->m_position = std::round(gtk_range_get_value(GTK_RANGE(widget)));
    if (self->m_scrolled)
        self->m_scrolled();
}

CClass* CScrollView::StaticClass() {
    static CClass* const scrollClass =
        TNativeClass<CScrollView>("NSScrollView", CView::StaticClass())
            .Add(kDocumentFrameDidChange,
                 [](CObject* self, Selector, CObject*) { static_cast<CScrollView*>(self)->Tile(); })
            .Register();
    return scrollClass;
}

CScrollView::CScrollView() {
    AddSubview(*m_clipView);
    for (const EAxis axis : {kHorizontal, kVertical}) {
        m_scrollers[axis] = Make<CScroller>();
        m_scrollers[axis]->SetUp(axis == kVertical, [this] { FollowScrollers(); });
        m_scrollers[axis]->SetHidden(true);
        AddSubview(*m_scrollers[axis]);
    }
}

void CScrollView::WillDeallocate() {
    // The callbacks hold a bare pointer to this view, which a scroller may outlive if it is
    // retained elsewhere. They go first, since SetDocumentView tiles and may move the scrollers.
    for (const EAxis axis : {kHorizontal, kVertical})
        m_scrollers[axis]->SetUp(axis == kVertical, nullptr);
    SetDocumentView(nullptr);
    CView::WillDeallocate();
}

void CScrollView::SetClipView(CView& view) {
    if (m_clipView == &view)
        return;
    AddSubview(view, m_clipView.Get());
    // GetDocumentView looks into the old clip view, so the document has to move before m_clipView
    // changes.
    if (CView* document = GetDocumentView())
        view.AddSubview(*document);
    std::exchange(m_clipView, &view)->RemoveFromSuperview();
    Tile();
}

CView* CScrollView::GetDocumentView() const {
    return m_clipView->GetSubviews().empty() ? nullptr : m_clipView->GetSubviews().front().Get();
}

void CScrollView::SetDocumentView(CView* view) {
    CNotificationCenter& center = CNotificationCenter::GetDefault();
    const TRef<CView> document(view);
    CView* previous = GetDocumentView();
    if (previous != view && previous) {
        center.RemoveObserver(*this, kViewFrameDidChangeNotification, *previous);
        previous->RemoveFromSuperview();
    }
    if (previous != view && view) {
        m_clipView->AddSubview(*view);
        // Moved before it is observed, so that the notification does not tile a first time ahead
        // of the call below.
        view->SetFrameOrigin({});
        center.AddObserver(*this, kDocumentFrameDidChange, kViewFrameDidChangeNotification, *view);
    }
    Tile();
}

void CScrollView::SetHasScroller(EAxis axis, bool has) {
    m_hasScroller[axis] = has;
    Tile();
}

UISize CScrollView::GetDocumentSize() const {
    return GetDocumentView() ? GetDocumentView()->GetFrame().size : UISize{};
}

void CScrollView::Tile() {
    CScroller& horizontal = GetScroller(kHorizontal);
    CScroller& vertical = GetScroller(kVertical);
    const UISize whole = GetFrame().size;
    const UISize document = GetDocumentSize();

    // Twice, because the room that one scroller takes may call for the other.
    UISize visible = whole;
    // With both scrollers on and bars 15 thick, a 120 by 95 document in 100 by 100 first needs the
    // horizontal bar, which leaves a height of 85; the second pass finds 95 too tall and sets the
    // width to 85. Sizes are taken from the whole, so no bar is subtracted twice.
    for (int pass = 0; pass < 2; ++pass) {
        if (HasScroller(kVertical) && document.height > visible.height)
            visible.width = std::max(0.0, whole.width - vertical.GetThickness());
        if (HasScroller(kHorizontal) && document.width > visible.width)
            visible.height = std::max(0.0, whole.height - horizontal.GetThickness());
    }

    const UISize bars{whole.width - visible.width, whole.height - visible.height};
    m_clipView->SetFrame({{0, bars.height}, visible});
    horizontal.SetFrame({{}, {visible.width, bars.height}});
    horizontal.SetHidden(bars.height == 0);
    horizontal.SetExtents(document.width, visible.width);
    vertical.SetFrame({{visible.width, bars.height}, {bars.width, visible.height}});
    vertical.SetHidden(bars.width == 0);
    vertical.SetExtents(document.height, visible.height);
    // Needed even where no position changed, because the origin also depends on the document's
    // frame and the clip view's height.
    FollowScrollers();
}

void CScrollView::FollowScrollers() {
    const UIRect document = GetDocumentView() ? GetDocumentView()->GetFrame() : UIRect{};
    const double fromTop = GetScroller(kVertical).GetPosition();
    // Positions count from the top, but an unflipped clip view counts upwards. A document 1000
    // high at 0, with 300 visible, gives 700 at position 0 and 0 at position 700; one 100 high
    // gives -200, which keeps it at the top.
    const double y = m_clipView->IsFlipped() ? document.origin.y + fromTop
                                             : document.MaxY() - fromTop - m_clipView->GetFrame().size.height;
    m_clipView->SetBoundsOrigin({document.origin.x + GetScroller(kHorizontal).GetPosition(), y});
}

void CScrollView::OnEvent(ObjectMessage message, CEvent& event) {
    if (event.type != EEventType::ScrollWheel)
        return CView::OnEvent(message, event);
    // A positive delta scrolls back: from position 50 with a step of 10, 3 notches lead to 20.
    for (const auto& [axis, notches] : {std::pair(kHorizontal, event.deltaX), std::pair(kVertical, event.deltaY)}) {
        CScroller& scroller = GetScroller(axis);
        scroller.SetPosition(scroller.GetPosition() - notches * scroller.GetLineStep());
    }
}

} // namespace Quarx::Platform
