// The keyboard focus and the mouse tracking of `CPlugInView`.

#include "rtas-library/ProcessGroupInterface.h"
#include "rtas-library/views/PlugInView.h"

namespace {

constexpr char kEnterKey = 3;
constexpr char kTabKey = 9;
constexpr char kReturnKey = 13;
constexpr char kEscapeKey = 27;

/// Unlike `std::clamp`, this bears a range that is empty: that of a view larger than its parent.
int Pin(int value, int lowest, int highest) {
    // When the range is empty, the lowest value wins: 5 pinned to 0 through -4 gives 0.
    return std::max(lowest, std::min(value, highest));
}

} // namespace

void CPlugInView::YieldToHost() {
    if (CProcessGroupInterface* group = GetPlugInGroup())
        group->YieldToHost();
}

void CPlugInView::Idle(const EventRecord* event) {
    for (CPlugInView& subview : Subviews())
        subview.Idle(event);
    YieldToHost();
}

void CPlugInView::DropFocus(bool accept) {
    if (m_focusView)
        m_focusView->EndEditing(accept);
    m_focusView = nullptr;
}

CPlugInView* CPlugInView::FindFocusableSibling(bool backward) const {
    CPlugInView* before = nullptr;
    CPlugInView* after = nullptr;
    CPlugInView** side = &before;
    for (CPlugInView& sibling : m_parent ? m_parent->Subviews() : SSubviews{nullptr}) {
        if (&sibling == this)
            side = &after;
        else if (sibling.AcceptsFocus() && sibling.IsEnabled() && (backward || !*side))
            *side = &sibling;
    }
    if (backward)
        return before ? before : after;
    return after ? after : before;
}

void CPlugInView::KeyDown(const EventRecord& event, bool* handled) {
    const CFocusScope focus(*this);
    CPlugInView* const view = m_focusView;
    *handled = view != nullptr;
    if (!view)
        return;

    switch (const auto character = static_cast<char>(event.message)) {
    case kEnterKey:
        // Enter accepts the entry and goes on editing in the same view, which keeps the focus.
        view->EndEditing(true);
        view->BeginEditing();
        break;
    case kReturnKey:
    case kEscapeKey:
        DropFocus(character == kReturnKey);
        break;
    case kTabKey:
        view->EndEditing(true);
        // With no other candidate this is null, and the keyboard focus is lost rather than kept.
        m_focusView = view->FindFocusableSibling((event.modifiers & EventRecord::kShiftKey) != 0);
        if (m_focusView)
            m_focusView->BeginEditing();
        break;
    default:
        view->HandleKey(character, handled);
    }
}

Result CPlugInView::MouseDown(const EventRecord& event) {
    const CFocusScope focus(*this);
    CPlugInView* view = FindEnabledViewAt(event.where);
    // A click elsewhere discards the edit in progress; one on the focused view leaves it running.
    if (m_focusView != view)
        DropFocus(false);
    if (view) {
        if (view->AcceptsFocus() && m_active)
            m_focusView = view;
        view->Click(event);
    }
    return kNoError;
}

void CPlugInView::Click(const EventRecord& event) {
    // A movable view is dragged even when it is disabled, and is not tracked as a button.
    if (m_movable) {
        SetHilite(true);
        DragInParent(event);
        SetHilite(false);
    } else if (IsEnabled()) {
        TrackClick(event, event.message == kSyntheticClick);
    }
}

void CPlugInView::TrackClick(const EventRecord&, bool synthetic) {
    if (synthetic || !StillDown())
        return;
    do {
        // `StillDown` is false without a port, so `m_port` is set here even if the host took the
        // port away during a yield.
        SetHilite(m_frame.Contains(m_port->GetMouse()));
        YieldToHost();
    } while (StillDown());
    SetHilite(false);
}

void CPlugInView::DragInParent(const EventRecord& event) {
    if (m_parent)
        m_parent->DragSubview(event, *this);
}

void CPlugInView::DragSubview(const EventRecord& event, CPlugInView& view) {
    const Rect room = Inset(m_frame, 1, 1);
    const Rect start = view.GetFrame();
    Point done;

    view.m_beingDragged = true;
    while (StillDown()) {
        const Point mouse = m_port->GetMouse();
        // The offset is measured from the click, not from the last turn, so pinning causes no
        // drift. With a room of 1 to 99 and a view at 20 to 40, it stays within -19 to 59; only
        // its difference from `done` is moved.
        const Point wanted = MakePoint(Pin(mouse.h - event.where.h, room.left - start.left, room.right - start.right),
                                       Pin(mouse.v - event.where.v, room.top - start.top, room.bottom - start.bottom));
        if (wanted != done) {
            view.MoveAndRedraw(wanted.h - done.h, wanted.v - done.v);
            SubviewMoved(view);
            done = wanted;
        }
        YieldToHost();
    }
    view.m_beingDragged = false;
}
