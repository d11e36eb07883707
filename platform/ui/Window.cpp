/*
 * Keeps a window's state in step with its peer, which stands for the window on the screen, and
 * with the shared application, which keeps the window order and the key window. A new frame runs
 * from SetFrame through Place to AdoptFrame, which carries it on to the views and child windows.
 * Showing, hiding and closing work down the tree of children in the same way. Notifications and
 * messages can run code that releases the window or changes its children, so the methods that send
 * them hold a reference to the window and walk copies of the child list.
 */
#include "platform/ui/Window.h"

#include "platform/ui/Application.h"
#include "platform/ui/gtk/WindowPeer.h"
#include "platform/ui/runtime/NativeClass.h"
#include "platform/ui/runtime/NotificationCenter.h"

#include <cmath>

namespace Quarx::Platform {
namespace {

// One bit per button, so the hidden ones fit in a single mask: Close is 1, Miniaturize 2, Zoom 4.
unsigned BitOf(CWindow::EStandardButton button) {
    return 1u << static_cast<unsigned>(button);
}

} // namespace

QUARX_PLAIN_NATIVE_CLASS(CPanel, "NSPanel", CWindow);

CClass* CWindow::StaticClass() {
    static CClass* const windowClass =
        TNativeClass<CWindow>("NSWindow", CResponder::StaticClass())
            .Add(Messages::kCanBecomeKeyWindow,
                 [](CObject* self, Selector) { return (static_cast<CWindow*>(self)->m_style & kTitled) != 0; })
            .Add(Messages::kBecomeKeyWindow, [](CObject*, Selector) {})
            .Add(Messages::kResignKeyWindow, [](CObject*, Selector) {})
            .Register();
    return windowClass;
}

TRef<CWindow> CWindow::Create(const UIRect& frame, uint32_t style, CClass* ofClass) {
    TRef<CWindow> window = CApplication::Load() ? Make<CWindow>(ofClass) : nullptr;
    if (!window)
        return {};
    // Style and frame are set before the peer is constructed from the window, and the root view
    // exists before SetContentView adds to it.
    window->m_style = style;
    window->m_frame = frame;
    window->m_peer = std::make_unique<CWindowPeer>(*window);
    window->m_rootView = Make<CView>();
    window->m_rootView->SetFrameSize(frame.size);
    window->m_rootView->SetWindow(window.Get());
    window->SetContentView(*Make<CView>());
    if (style & kUtility)
        window->SetLevel(kFloatingLevel);
    CApplication::GetShared().m_windows.push_back(window.Get());
    return window;
}

CWindow::CWindow() = default;
CWindow::~CWindow() = default;

void CWindow::WillDeallocate() {
    // Without a peer the window was not built by Create, and there is nothing to undo.
    if (!m_peer)
        return;
    // Cleared first, or Close would give up a reference to an object that is already being
    // deallocated.
    m_releasedWhenClosed = false;
    Close();
    CApplication::GetShared().Forget(*this);
    // RemoveChildWindow erases the child from the list, which is what ends this loop.
    while (!m_children.empty())
        RemoveChildWindow(*m_children.back());
    MakeFirstResponder(nullptr);
    m_rootView->SetWindow(nullptr);
    m_rootView = nullptr;
}

void CWindow::SetTitle(std::string_view title) {
    m_title = title;
    m_peer->SetTitle(m_title);
}

void CWindow::SetAlpha(double alpha) {
    m_alpha = alpha;
    m_peer->SetAlpha(alpha);
}

void CWindow::SetLevel(int level) {
    m_level = level;
    m_peer->SetKeepAbove(level > kNormalLevel);
}

bool CWindow::HasStandardButton(EStandardButton button) const {
    // A style of 0x1 has Miniaturize and Zoom but no Close; 0x3 has all three until one is hidden.
    const uint32_t needed = button == EStandardButton::Close ? kTitled | kClosable : kTitled;
    return (m_style & needed) == needed && !(m_hiddenButtons & BitOf(button));
}

void CWindow::HideStandardButton(EStandardButton button) {
    m_hiddenButtons |= BitOf(button);
    m_peer->UpdateDecorations();
}

void CWindow::SetExcludedFromWindowsMenu(bool excluded) {
    m_peer->SetOnTaskBar(!excluded);
}

void CWindow::SetFrame(const UIRect& frame) {
    // A hidden window takes the frame as given; OrderFront brings it onto the screen when it
    // appears.
    Place(m_visible ? CApplication::GetShared().KeepOnScreen(frame) : frame);
}

void CWindow::Place(const UIRect& frame) {
    if (frame == m_frame)
        return;
    m_peer->SetFrame(frame);
    AdoptFrame(frame);
}

void CWindow::AdoptFrame(const UIRect& frame) {
    const TRef<CWindow> keepAlive(this);
    const UIRect previous = std::exchange(m_frame, frame);
    const bool resized = previous.size != m_frame.size;
    // The shift is that of the top-left corner. As y points up, the top is MaxY, so a window that
    // grows upwards takes its children along.
    const UIPoint shift{m_frame.origin.x - previous.origin.x, m_frame.MaxY() - previous.MaxY()};

    // Place, not SetFrame: a child pushed back onto the screen by itself would lose its position
    // relative to the parent.
    for (const auto& child : std::vector(m_children))
        child->Place({{child->m_frame.origin.x + shift.x, child->m_frame.origin.y + shift.y}, child->m_frame.size});
    if (resized) {
        m_rootView->SetFrameSize(m_frame.size);
        if (m_contentView)
            m_contentView->SetFrame({{}, m_frame.size});
        Post(kWindowDidResizeNotification);
    }
    if (shift != UIPoint{})
        Post(kWindowDidMoveNotification);
}

void CWindow::SetContentSize(UISize size) {
    // With y 100 and height 300 the top is at 400; a new height of 350 gives y 50 and the same
    // top. AdoptFrame then posts a resize but no move.
    SetFrame({{m_frame.origin.x, m_frame.MaxY() - size.height}, size});
}

void CWindow::Center() {
    const UIRect area = CApplication::GetShared().GetWorkArea();
    SetFrameOrigin({std::floor(area.origin.x + (area.size.width - m_frame.size.width) / 2),
                    std::floor(area.origin.y + (area.size.height - m_frame.size.height) / 2)});
}

void CWindow::SetContentView(CView& view) {
    // Without this check the view would be added again and then removed as its own predecessor.
    if (&view == m_contentView)
        return;
    const TRef<CView> previous(m_contentView);
    m_rootView->AddSubview(view);
    m_contentView = &view;
    if (previous)
        previous->RemoveFromSuperview();
    view.SetFrame({{}, m_frame.size});
}

void CWindow::OrderFront() {
    const TRef<CWindow> keepAlive(this);
    const bool appears = !m_visible;
    // Placed while still hidden, so that it shows up in its corrected position at once.
    if (appears)
        Place(CApplication::GetShared().KeepOnScreen(m_frame));
    m_visible = true;
    m_closed = false;
    m_hiddenWithParent = false;
    m_peer->Show();
    // A window can become key while hidden; it takes the focus only here, when it is shown.
    if (IsKeyWindow())
        m_peer->TakeFocus();
    // The children follow their parent to the front, so they end up before it.
    CApplication::GetShared().MoveToFront(*this);
    RaiseChildren();
    if (appears)
        Post(kWindowDidUpdateNotification);
}

void CWindow::RaiseChildren() {
    for (const auto& child : std::vector(m_children))
        if (child->m_visible || child->m_hiddenWithParent)
            child->OrderFront();
}

void CWindow::OrderOut() {
    // Cleared even if the window is hidden already: a child ordered out while its parent is away
    // does not return with it.
    m_hiddenWithParent = false;
    if (!std::exchange(m_visible, false))
        return;
    const TRef<CWindow> keepAlive(this);
    for (const auto& child : std::vector(m_children)) {
        const bool wasVisible = child->m_visible;
        child->OrderOut();
        // Set after the child's OrderOut, which clears the flag.
        child->m_hiddenWithParent = wasVisible;
    }
    m_peer->Hide();
    m_pressedView = nullptr;
    if (IsKeyWindow())
        CApplication::GetShared().PassOnKeyStatus();
    Post(kWindowDidUpdateNotification);
}

bool CWindow::IsKeyWindow() const {
    return CApplication::GetShared().GetKeyWindow() == this;
}

void CWindow::MakeKeyWindow() {
    if (IsKeyWindow() || !Messages::kCanBecomeKeyWindow.Send(this))
        return;
    const TRef<CWindow> keepAlive(this);
    CApplication::GetShared().SetKeyWindow(this);
    if (m_visible && IsKeyWindow())
        OrderFront();
}

void CWindow::MakeKeyAndOrderFront() {
    const TRef<CWindow> keepAlive(this);
    OrderFront();
    MakeKeyWindow();
}

void CWindow::Close() {
    // Set before anything is posted, so a receiver that calls Close again returns here. OrderFront
    // resets it, and the window can be closed anew.
    if (std::exchange(m_closed, true))
        return;
    const TRef<CWindow> keepAlive(this);
    Post(kWindowWillCloseNotification);
    CApplication::GetShared().StopModal(*this);
    OrderOut();
    if (m_parent)
        m_parent->RemoveChildWindow(*this);
    // The exchange gives the reference up once, even if the window is reopened and closed again.
    if (std::exchange(m_releasedWhenClosed, false))
        Autorelease();
}

void CWindow::PerformClose() {
    const TRef<CWindow> keepAlive(this);
    if (!(m_style & kClosable))
        return;
    if (!RespondsTo(Messages::kWindowShouldClose.selector) || Messages::kWindowShouldClose.Send(this, this))
        Close();
}

void CWindow::AddChildWindow(CWindow& child) {
    // Starts at this window, so it cannot become its own child. With A over B over C, adding A to
    // C is refused; such a ring would make RaiseChildren recurse without end.
    for (const CWindow* ancestor = this; ancestor; ancestor = ancestor->m_parent)
        if (ancestor == &child)
            return;
    // The old parent may hold the last reference.
    const TRef<CWindow> added(&child);
    if (child.m_parent)
        child.m_parent->RemoveChildWindow(child);
    m_children.push_back(added);
    child.m_parent = this;
    child.m_peer->KeepAbove(m_peer.get());
    if (m_visible)
        RaiseChildren();
}

void CWindow::RemoveChildWindow(CWindow& child) {
    if (child.m_parent != this)
        return;
    const TRef<CWindow> keepAlive(&child);
    child.m_parent = nullptr;
    child.m_peer->KeepAbove(nullptr);
    std::erase(m_children, &child);
}

void CWindow::ForgetView(const CView& view) {
    for (CView** reference : {&m_contentView, &m_pressedView, &m_defaultButton})
        if (*reference == &view)
            *reference = nullptr;
    // The focus falls back to the window instead of null, and no message is sent.
    if (m_firstResponder == &view)
        m_firstResponder = this;
}

void CWindow::Post(const char* notification) {
    CNotificationCenter::GetDefault().Post(notification, *this);
}

CWindow::SPaintCounts CWindow::GetPaintCounts() const {
    return m_peer->GetPaintCounts();
}

CDrawContext* CWindow::CreateScreenBitmap(int width, int height) {
    return m_peer->CreateScreenBitmap(width, height);
}

} // namespace Quarx::Platform
