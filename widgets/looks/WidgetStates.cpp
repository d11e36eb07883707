/*
 * Reduces a widget's state to a single look value that graphics can listen to. Widget events and
 * changes of the pushed flag both end in Update, which picks the look afresh.
 */
#include "widgets/looks/WidgetStates.h"

namespace Quarx::DataModel::GUIWidgets {

CPushableWidgetState::CPushableWidgetState(const GUI::ILightWidget& widget)
    : m_widget(widget), m_widgetListener(widget.GetStateValue().GetValueChangedEvent(), [this] { Update(); }) {
    // The listener hears only later changes, so the first look is set here. The qualified name
    // makes plain that no derived override runs during construction.
    CPushableWidgetState::Update();
}

void CPushableWidgetState::Update() {
    using namespace PushableWidget;
    if (!m_widget.IsEnabled())
        SetValue(kDisabled);
    else if (m_pushed)
        SetValue(kPushed);
    else if (m_widget.IsMouseOver())
        SetValue(kMouseOver);
    else
        SetValue(m_widget.HasFocus() ? kFocused : kNormal);
}

void CPushableWidgetState::SetPushed(bool pushed) {
    if (std::exchange(m_pushed, pushed) == pushed)
        return;
    // Skins hang actions on the look, and those may destroy the widget.
    const Core::CLifetime::Watcher self = m_pushedChanged.WatchLifetime();
    // The look changes first, so listeners to the pushed event already see it.
    Update();
    if (!self.expired())
        m_pushedChanged.Notify();
}

CInactiveWidgetState::CInactiveWidgetState(const GUI::ILightWidget& widget)
    : m_widget(widget), m_widgetListener(widget.GetStateValue().GetValueChangedEvent(), [this] { Update(); }) {
    CInactiveWidgetState::Update();
}

} // namespace Quarx::DataModel::GUIWidgets
