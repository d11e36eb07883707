#pragma once

#include "foundation/core/Connection.h"
#include "graphics/drawers/PushableWidget.h"
#include "gui/light/LightWidgetInterface.h"

namespace Quarx::DataModel::GUIWidgets {

/// The look of a widget that can be pushed. Being disabled outranks being pushed, which outranks the widget's own
/// state.
class CPushableWidgetState : public Core::TValue<PushableWidget::EStateValue>, public virtual Core::IUpdate {
public:
    explicit CPushableWidgetState(const GUI::ILightWidget& widget);

    void Update() override;

    const GUI::ILightWidget& GetWidget() const { return m_widget; }

    /// The flag stays as it is while the widget is disabled.
    bool IsPushed() const { return m_pushed; }
    void SetPushed(bool pushed);
    Core::IEventProvider& GetPushedChangedEvent() const { return m_pushedChanged; }

private:
    const GUI::ILightWidget& m_widget;
    bool m_pushed = false;
    mutable Core::CEventProvider m_pushedChanged;
    Core::CConnection m_widgetListener;
};

namespace InactiveWidget {

/// The looks of a widget that takes no input. Each is also the index of its image.
enum EStateValue : int { kInactive, kActive };
inline constexpr int kStateCount = kActive + 1;

} // namespace InactiveWidget

/// Tells whether a widget is enabled.
class CInactiveWidgetState : public Core::TValue<InactiveWidget::EStateValue>, public virtual Core::IUpdate {
public:
    explicit CInactiveWidgetState(const GUI::ILightWidget& widget);

    void Update() override { SetValue(m_widget.IsEnabled() ? InactiveWidget::kActive : InactiveWidget::kInactive); }

private:
    const GUI::ILightWidget& m_widget;
    Core::CConnection m_widgetListener;
};

} // namespace Quarx::DataModel::GUIWidgets
