#include "gui/input/MouseTarget.h"

namespace Quarx::GUI {

void CMouseTarget::OnLeftButtonDown(const IMouseEvent& event) {
    if (m_next)
        m_next->OnLeftButtonDown(event);
}

void CMouseTarget::OnLeftButtonUp(const IMouseEvent& event) {
    if (m_next)
        m_next->OnLeftButtonUp(event);
}

void CMouseTarget::OnLeftClick(const IMouseEvent& event) {
    if (m_next)
        m_next->OnLeftClick(event);
}

void CMouseTarget::OnLeftDoubleClick(const IMouseEvent& event) {
    if (m_next)
        m_next->OnLeftDoubleClick(event);
}

void CMouseTarget::OnRightButtonDown(const IMouseEvent& event) {
    if (m_next)
        m_next->OnRightButtonDown(event);
}

void CMouseTarget::OnRightButtonUp(const IMouseEvent& event) {
    if (m_next)
        m_next->OnRightButtonUp(event);
}

void CMouseTarget::OnRightClick(const IMouseEvent& event) {
    if (m_next)
        m_next->OnRightClick(event);
}

void CMouseTarget::OnRightDoubleClick(const IMouseEvent& event) {
    if (m_next)
        m_next->OnRightDoubleClick(event);
}

void CMouseTarget::OnMouseEnter(const IMouseEvent& event) {
    if (m_next)
        m_next->OnMouseEnter(event);
}

void CMouseTarget::OnMouseMove(const IMouseEvent& event) {
    if (m_next)
        m_next->OnMouseMove(event);
}

void CMouseTarget::OnMouseOver(const IMouseEvent& event) {
    if (m_next)
        m_next->OnMouseOver(event);
}

void CMouseTarget::OnMouseLeave(const IEvent& event) {
    if (m_next)
        m_next->OnMouseLeave(event);
}

void CMouseTarget::OnMouseDrag(const IMouseEvent& event) {
    if (m_next)
        m_next->OnMouseDrag(event);
}

void CMouseTarget::OnMouseWheel(const IMouseWheelEvent& event) {
    if (m_next)
        m_next->OnMouseWheel(event);
}

} // namespace Quarx::GUI
