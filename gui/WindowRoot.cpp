/*
 * Keeps a window's state in members and mirrors it to the native window. Setters store the value
 * and pass it on. The getters for position, size and title refresh the mutable member from the
 * native window, since the user can move or resize it without this object taking part.
 */
#include "gui/WindowRoot.h"

#include "gui/macos/WindowFunctions.h"

namespace Quarx::GUI {

using namespace OSXGUIUtils;
using Core::C2DPoint;
using Core::C2DSize;

CWindowRoot::~CWindowRoot() {
    // The derived parts are already destroyed when the listeners run, so they must not count on
    // overrides from subclasses.
    m_destroyedEvent.Notify();
}

void CWindowRoot::Enable(bool enable) {
    if (std::exchange(m_enabled, enable) != enable)
        m_enabledChangedEvent.Notify();
}

NativeWindowHandle CWindowRoot::GetParentNativeWindow() const {
    return GetOwningWindow(m_nativeWindow);
}

void CWindowRoot::Show(bool visible) {
    // A repeated call ends here, so the event marks real changes only. m_visible is already
    // updated when the listeners run.
    if (std::exchange(m_visible, visible) == visible)
        return;
    ShowNSWindow(m_nativeWindow, visible);
    m_visibleChangedEvent.Notify();
}

bool CWindowRoot::IsShown() const {
    return IsWindowVisible(m_nativeWindow);
}

void CWindowRoot::ShowOnTop() {
    RaiseWindowLevel(m_nativeWindow);
}

void CWindowRoot::UpdateZOrder() {
    BringWindowToFront(m_nativeWindow);
}

bool CWindowRoot::IsTransparent() const {
    return !IsWindowOpaque(m_nativeWindow);
}

void CWindowRoot::SetOpacity(float opacity) {
    if (!StoreOpacity(opacity))
        return;
    SetWindowAlpha(m_nativeWindow, GetOpacity());
    m_opacityChangedEvent.Notify();
}

void CWindowRoot::SetFocus(bool focused) {
    if (focused)
        MakeKeyWindow(m_nativeWindow);
}

bool CWindowRoot::HasFocus() const {
    return m_nativeWindow && m_nativeWindow->IsKeyWindow();
}

void CWindowRoot::SetPosition(const C2DPoint& position) {
    m_position = position;
    SetWindowTopLeft(m_nativeWindow, position);
}

void CWindowRoot::Move(const Core::C2DVector& distance) {
    // An open window is shifted from where it really is, as m_position may be out of date after a
    // drag.
    if (m_nativeWindow)
        OffsetWindow(m_nativeWindow, distance);
    else
        m_position += distance;
}

C2DPoint CWindowRoot::GetPosition() const {
    if (m_nativeWindow)
        m_position = GetWindowTopLeft(m_nativeWindow);
    return m_position;
}

void CWindowRoot::SetSize(const C2DSize& size) {
    m_size = size;
    SetWindowSize(m_nativeWindow, size);
}

C2DSize CWindowRoot::GetSize() const {
    // The assignment inside the conditional refreshes m_size; a closed window answers (0, 0) and
    // leaves m_size as it was.
    return m_nativeWindow ? m_size = GetWindowSize(m_nativeWindow) : C2DSize();
}

C2DSize CWindowRoot::GetClientSize() const {
    return GetWindowContentSize(m_nativeWindow);
}

Core::C2DRectangle CWindowRoot::GetClientRect() const {
    return GetWindowContentRect(m_nativeWindow);
}

void CWindowRoot::SetTitle(const char* title) {
    m_title = title;
    SetWindowTitle(m_nativeWindow, m_title);
}

const char* CWindowRoot::GetTitle() const {
    GetWindowTitle(m_nativeWindow, m_title);
    return m_title;
}

void CWindowRoot::Destroy() {
    CloseNSWindow(m_nativeWindow);
}

void CWindowRoot::FitToContent() {
    const IWidget* content = GetContentWidget();
    if (!content)
        return;
    const C2DSize frame = GetSize();
    const C2DSize area = GetClientSize();
    const C2DSize wanted = content->GetSize();
    // The borders are kept: a frame of 400x328 with an area of 400x300 and content of 500x200
    // becomes 500x228.
    SetSize({frame.width + wanted.width - area.width, frame.height + wanted.height - area.height});
}

} // namespace Quarx::GUI
