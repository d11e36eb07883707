#include "gui/WidgetRoot.h"

#include "graphics/resources/Cursor.h"
#include "gui/WidgetAdapter.h"
#include "gui/WidgetIterator.h"
#include "gui/macos/ViewFunctions.h"
#include "platform/ui/Window.h"

namespace Quarx::GUI {

using namespace OSXGUIUtils;
using Core::C2DPoint;
using Core::C2DSize;

CWidgetRoot::CWidgetRoot() = default;

CWidgetRoot::~CWidgetRoot() {
    m_destroyedEvent.Notify();
}

void CWidgetRoot::Enable(bool enable) {
    if (std::exchange(m_enabled, enable) == enable)
        return;
    SetViewEnabled(m_view, enable);
    m_enabledChangedEvent.Notify();
}

void CWidgetRoot::Show(bool visible) {
    if (std::exchange(m_visible, visible) == visible)
        return;
    SetViewVisible(m_view, visible);
    m_visibleChangedEvent.Notify();
}

bool CWidgetRoot::IsShown() const {
    return !m_view || IsViewShown(m_view);
}

NativeWindowHandle CWidgetRoot::GetParentNativeWindow() const {
    return GetViewWindow(m_view);
}

bool CWidgetRoot::IsTransparent() const {
    return !IsViewOpaque(m_view);
}

void CWidgetRoot::SetOpacity(float opacity) {
    const bool changed = StoreOpacity(opacity);
    if (m_view)
        m_view->SetAlpha(GetOpacity());
    if (!changed)
        return;
    Invalidate();
    m_opacityChangedEvent.Notify();
}

void CWidgetRoot::SetFocus(bool focused) {
    if (focused)
        FocusView(m_view);
    else if (ViewHasFocus(m_view))
        m_view->GetWindow()->MakeFirstResponder(nullptr);
}

void CWidgetRoot::SetPosition(const C2DPoint& position) {
    m_position = position;
    if (m_view && GetViewPosition(m_view) != position)
        SetViewPosition(m_view, position);
}

void CWidgetRoot::Move(const Core::C2DVector& distance) {
    if (m_view)
        OffsetView(m_view, distance);
    else
        m_position += distance;
}

C2DPoint CWidgetRoot::GetPosition() const {
    if (m_view)
        m_position = GetViewPosition(m_view);
    return m_position;
}

C2DPoint CWidgetRoot::GetParentViewPosition() const {
    return m_view ? GetViewPosition(m_view) : GetScreenPosition();
}

C2DPoint CWidgetRoot::GetScreenPosition() const {
    return m_view ? GetViewScreenOrigin(m_view) : m_position;
}

void CWidgetRoot::SetSize(const C2DSize& size) {
    const C2DSize wanted = m_size = size;
    if (m_view && GetViewSize(m_view) != wanted)
        SetViewSize(m_view, wanted);
}

C2DSize CWidgetRoot::GetSize() const {
    if (m_view)
        m_size = GetViewSize(m_view);
    return m_size;
}

bool CWidgetRoot::HitTest(const C2DPoint& point) const {
    return ViewHitTest(m_view, point);
}

void CWidgetRoot::SetCursor(const ICursor* cursor) {
    m_cursor.reset(cursor ? cursor->Clone() : nullptr);
}

void CWidgetRoot::InvalidateRect(const Core::C2DRectangle& area) {
    InvalidateViewRect(m_view, area);
}

void CWidgetRoot::Invalidate() {
    InvalidateView(m_view);
}

IWidget* CWidgetRoot::GetParentWidget() const {
    return GetOrCreateWidgetForView(GetParentView(m_view));
}

void CWidgetRoot::SetParentWidget(IWidget& parent) {
    AddChildView(m_view, parent.GetNativeView());
}

Containers::I2WaysIterator<IWidget>* CWidgetRoot::CreateChildIterator() {
    return new CWidgetIterator(*this);
}

void CWidgetRoot::UpdateZOrder() {
    BringViewToFront(m_view);
}

void CWidgetRoot::PlaceAbove(IWidget& sibling) {
    PlaceViewAbove(m_view, sibling.GetNativeView());
}

bool CWidgetRoot::CanBecomeKeyView() const {
    return Platform::Messages::kCanBecomeKeyView.Send(m_view);
}

} // namespace Quarx::GUI
