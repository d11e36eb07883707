#include "gui/input/WidgetEventsTarget.h"

namespace Quarx::GUI {

void CWidgetEventsTarget::OnSize(const ISizeEvent& event) {
    m_next.OnSize(event);
}

void CWidgetEventsTarget::OnMove(const IPositionEvent& event) {
    m_next.OnMove(event);
}

void CWidgetEventsTarget::OnEnable(const IEnableEvent& event) {
    m_next.OnEnable(event);
}

void CWidgetEventsTarget::OnOtherEvent(const IEvent& event) {
    m_next.OnOtherEvent(event);
}

bool CWidgetEventsTarget::OnCreate(const IWindowCreateEvent& event) {
    return m_next.OnCreate(event);
}

void CWidgetEventsTarget::OnClose(const IEvent& event) {
    m_next.OnClose(event);
}

void CWidgetEventsTarget::OnNativeEvent(const IEvent& event) {
    m_next.OnNativeEvent(event);
}

} // namespace Quarx::GUI
