// The part of CWindow that routes input: the focus, the key-view loop, mouse capture and tracking areas.

#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace Quarx::Platform {
namespace {

/// Appends the views that Tab stops at: siblings from top to bottom, then from left to right.
void CollectKeyViews(CView& view, std::vector<CView*>& loop) {
    // Leaves out the whole subtree, not just this view.
    if (view.IsHidden())
        return;
    if (Messages::kCanBecomeKeyView.Send(&view) && Messages::kAcceptsFirstResponder.Send(&view))
        loop.push_back(&view);

    std::vector<TRef<CView>> subviews = view.GetSubviews();
    std::ranges::stable_sort(subviews, {}, [](const TRef<CView>& subview) {
        const UIRect rect = subview->ConvertToWindow(subview->GetBounds());
        // As y points up, the top is negated to sort the highest first: tops of 200 and 100 become
        // -200 and -100. With equal tops, the smaller x comes first.
        return std::pair(-rect.MaxY(), rect.origin.x);
    });
    for (const auto& subview : subviews)
        CollectKeyViews(*subview, loop);
}

// Makes a fresh event, because the cause may be of another type, such as a drag that crosses the
// edge of an area.
void SendCrossing(CObject& owner, ObjectMessage message, EEventType type, const CEvent& cause) {
    const auto event = CEvent::Create(type);
    event->locationInWindow = cause.locationInWindow;
    event->modifierFlags = cause.modifierFlags;
    message.Send(&owner, event.Get());
}

} // namespace

bool CWindow::MakeFirstResponder(CResponder* responder) {
    const TRef<CResponder> next(responder ? responder : this);
    const auto isOurs = [this](CResponder* candidate) {
        const CView* view = As<CView>(candidate);
        return view ? view->GetWindow() == this : candidate == this;
    };
    // A responder that already has the focus gets no messages, and a view of another window is
    // refused.
    if (next == m_firstResponder || !isOurs(next.Get()))
        return next == m_firstResponder;

    const TRef<CWindow> keepAlive(this);
    // The window itself holds the focus while the old responder resigns, so a nested call starts
    // from a valid state.
    const TRef<CResponder> previous(std::exchange(m_firstResponder, this));
    const unsigned change = ++m_responderChanges;
    const bool resigned = Messages::kResignFirstResponder.Send(previous.Get());
    // A nested change has raised the counter, say from 5 to 6. Its result stands, and this call
    // only reports whether it matches.
    if (change != m_responderChanges)
        return next == m_firstResponder;

    CResponder* const successor = resigned ? next.Get() : previous.Get();
    // Checked again, since the resign message may have taken the view out of the window; the
    // window then keeps the focus.
    if (isOurs(successor))
        m_firstResponder = successor;
    // The new responder is in place before it is told. If it declines, the window takes the focus,
    // unless a later change has already settled it.
    if (next == m_firstResponder && !Messages::kBecomeFirstResponder.Send(next.Get()) && change == m_responderChanges)
        m_firstResponder = this;
    return next == m_firstResponder;
}

bool CWindow::SelectNextKeyView(bool backwards) {
    std::vector<CView*> loop;
    CollectKeyViews(*m_rootView, loop);
    if (loop.empty())
        return false;
    if (backwards)
        std::ranges::reverse(loop);
    const auto current = std::ranges::find(loop, m_firstResponder);
    // In a loop of A, B, C the focus goes from B to C and from C to A; reversed, it goes from A to
    // C. When the focus is outside the loop, the first view gets it.
    MakeFirstResponder(current == loop.end() || current + 1 == loop.end() ? loop.front() : current[1]);
    return true;
}

void CWindow::SetDefaultButton(CView* button) {
    if (button && button->GetWindow() != this)
        return;
    // The exchange comes first in the list, so both buttons are told when the new one is already
    // in place.
    for (CView* changed : {std::exchange(m_defaultButton, button), button})
        if (changed)
            changed->DefaultButtonDidChange();
}

void CWindow::SendEvent(CEvent& event) {
    const TRef<CWindow> keepAlive(this);
    const auto sendTo = [&event](const TRef<CResponder>& receiver, ObjectMessage message) {
        message.Send(receiver.Get(), &event);
    };
    switch (event.type) {
    case EEventType::LeftMouseDown:
        return SendMouseDown(Messages::kMouseDown, event);
    case EEventType::RightMouseDown:
        return SendMouseDown(Messages::kRightMouseDown, event);
    case EEventType::OtherMouseDown:
        return SendMouseDown(Messages::kOtherMouseDown, event);
    case EEventType::LeftMouseDragged:
        return SendToPressedView(Messages::kMouseDragged, event);
    case EEventType::RightMouseDragged:
        return SendToPressedView(Messages::kRightMouseDragged, event);
    case EEventType::OtherMouseDragged:
        return SendToPressedView(Messages::kOtherMouseDragged, event);
    case EEventType::LeftMouseUp:
        // Releases go to the view that was pressed, even if the pointer has left it. The reference
        // made for the call keeps that view alive during the message.
        return sendTo(m_pressedView, Messages::kMouseUp);
    case EEventType::RightMouseUp:
        return sendTo(m_pressedView, Messages::kRightMouseUp);
    case EEventType::OtherMouseUp:
        return sendTo(m_pressedView, Messages::kOtherMouseUp);
    case EEventType::MouseMoved:
    case EEventType::MouseEntered:
    case EEventType::MouseExited:
        return TrackPointer(event);
    case EEventType::ScrollWheel:
        return sendTo(m_rootView->HitTest(event.locationInWindow), Messages::kScrollWheel);
    case EEventType::KeyDown:
        return SendKeyDown(event);
    case EEventType::KeyUp:
        return sendTo(m_firstResponder, Messages::kKeyUp);
    case EEventType::FlagsChanged:
        return sendTo(m_firstResponder, Messages::kFlagsChanged);
    }
}

void CWindow::SendMouseDown(ObjectMessage message, CEvent& event) {
    // A second button joins the gesture of the first, wherever the pointer is by then.
    const bool joins = m_pressedView && event.otherButtonsHeld;
    const TRef<CView> view(joins ? m_pressedView : m_rootView->HitTest(event.locationInWindow));
    // Cleared first, so that a press that ends early leaves no view to receive drags.
    m_pressedView = nullptr;

    const bool wasKey = IsKeyWindow();
    MakeKeyWindow();
    // The click that makes the window key is swallowed unless the view accepts it. If the window
    // cannot become key, the click goes through.
    if (!view || (!wasKey && IsKeyWindow() && !Messages::kAcceptsFirstMouse.Send(view.Get(), &event)))
        return;
    if (event.type == EEventType::LeftMouseDown && Messages::kAcceptsFirstResponder.Send(view.Get()))
        MakeFirstResponder(view.Get());
    // The focus change may have removed the view from the window.
    if (view->GetWindow() != this)
        return;
    m_pressedView = view.Get();
    message.Send(view.Get(), &event);
}

void CWindow::SendToPressedView(ObjectMessage message, CEvent& event) {
    // Runs before m_pressedView is read, as the owners of tracking areas may remove that view.
    TrackPointer(event);
    const TRef<CView> view(m_pressedView);
    message.Send(view.Get(), &event);
}

void CWindow::SendKeyDown(CEvent& event) {
    if (event.modifierFlags & (ModifierFlags::kControl | ModifierFlags::kCommand)) {
        // A key equivalent that no view takes goes on as an ordinary key press.
        if (Messages::kPerformKeyEquivalent.Send(m_rootView.Get(), &event))
            return;
    } else if (event.IsKeyDown(KeyCharacters::kReturn) && m_defaultButton &&
               !m_defaultButton->IsHiddenOrHasHiddenAncestor()) {
        const TRef<CView> button(m_defaultButton);
        // The edit is committed before the click, so the button's action finds the typed value.
        // The button is retained because committing may drop it.
        if (const TRef<CView> focused = As<CView>(m_firstResponder))
            focused->CommitEditing();
        return Messages::kPerformClick.Send(button.Get(), this);
    }
    // With the focus on the window, the views still come first: they run the key-view loop.
    const bool startsLoop = m_firstResponder == this && event.IsKeyDown(KeyCharacters::kTab);
    const TRef<CResponder> receiver(startsLoop ? m_rootView.Get() : m_firstResponder);
    Messages::kKeyDown.Send(receiver.Get(), &event);
}

void CWindow::TrackPointer(const CEvent& event) {
    const bool left = event.type == EEventType::MouseExited;
    // What is neither a move, an enter nor an exit counts as a drag, and then only areas with
    // kEnabledDuringMouseDrag take part.
    const bool dragging = !left && event.type != EEventType::MouseMoved && event.type != EEventType::MouseEntered;
    // Collected beforehand with references, since the owners called below may change the views and
    // their areas.
    std::vector<TRef<CTrackingArea>> areas;
    for (const auto& view : m_rootView->CollectTree())
        for (const auto& area : view->m_trackingAreas)
            if (!dragging || (area->m_options & CTrackingArea::kEnabledDuringMouseDrag))
                areas.push_back(area);

    // All exits come before any enter, so the arrow cursor set here cannot replace one that a
    // newly entered area chooses.
    for (const auto& area : areas) {
        if (!area->m_pointerInside || (!left && area->Contains(event.locationInWindow)))
            continue;
        area->m_pointerInside = false;
        if (!dragging)
            CApplication::GetShared().SetCursor(CApplication::GetSystemCursor(ECursorShape::Arrow));
        if (area->m_options & CTrackingArea::kMouseEnteredAndExited)
            SendCrossing(*area->m_owner, Messages::kMouseExited, EEventType::MouseExited, event);
    }
    for (const auto& area : areas) {
        if (left || !area->Contains(event.locationInWindow))
            continue;
        // The exchange stands first so that the flag is kept for areas without enter and exit
        // messages too; the exit pass needs it to reset the cursor.
        if (!std::exchange(area->m_pointerInside, true) && (area->m_options & CTrackingArea::kMouseEnteredAndExited))
            SendCrossing(*area->m_owner, Messages::kMouseEntered, EEventType::MouseEntered, event);
        if (event.type == EEventType::MouseMoved && area->m_view && (area->m_options & CTrackingArea::kMouseMoved))
            SendCrossing(*area->m_owner, Messages::kMouseMoved, EEventType::MouseMoved, event);
    }
}

} // namespace Quarx::Platform
