/*
 * Answers from stored state: invalid areas gather until one take empties them, and each mouse poll
 * uses up one scripted point until none remain.
 */
#include "host-app/view/ViewWindow.h"

#include <utility>

namespace Quarx::HostApp {

Rect CViewWindow::GetPortBounds() const {
    return m_port.GetBounds();
}

void CViewWindow::InvalidatePort() {
    m_port.Invalidate(m_port.GetBounds());
}

Rect CViewWindow::TakeInvalidRect() {
    return std::exchange(m_invalid, {});
}

bool CViewWindow::IsMouseStillDown() {
    if (m_drag.empty())
        return false;
    m_mouse = m_drag.front();
    m_drag.pop_front();
    return true;
}

} // namespace Quarx::HostApp
