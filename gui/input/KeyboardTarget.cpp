#include "gui/input/KeyboardTarget.h"

namespace Quarx::GUI {

void CKeyboardTarget::OnKeyDown(const IKeyEvent& event) {
    if (m_next)
        m_next->OnKeyDown(event);
}

void CKeyboardTarget::OnKeyUp(const IKeyEvent& event) {
    if (m_next)
        m_next->OnKeyUp(event);
}

void CKeyboardTarget::OnKeyChar(const IKeyEvent& event) {
    if (m_next)
        m_next->OnKeyChar(event);
}

bool CKeyboardTarget::AcceptsKey(const IKeyEvent& event) {
    return m_next && m_next->AcceptsKey(event);
}

void CKeyboardTarget::OnFocusGained(const IEvent& event) {
    if (m_next)
        m_next->OnFocusGained(event);
}

void CKeyboardTarget::OnFocusLost(const IEvent& event) {
    if (m_next)
        m_next->OnFocusLost(event);
}

} // namespace Quarx::GUI
