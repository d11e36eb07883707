#pragma once

#include "gui/Object.h"

namespace Quarx::GUI {

/// The stored state and the events that native widgets and windows have in common. The size and the position are
/// what is asked for while there is no native object, and what it last answered while there is one.
class CObjectState : public virtual IObject {
public:
    CObjectState() = default;
    CObjectState(const CObjectState&) = delete;
    CObjectState& operator=(const CObjectState&) = delete;

    bool IsEnabled() const override { return m_enabled; }
    bool IsVisible() const override { return m_visible; }
    float GetOpacity() const override { return m_opacity; }

    Core::IEventProvider& GetEnabledChangedEvent() const override { return m_enabledChangedEvent; }
    Core::IEventProvider& GetVisibleChangedEvent() const override { return m_visibleChangedEvent; }
    Core::IEventProvider& GetOpacityChangedEvent() const override { return m_opacityChangedEvent; }
    Core::IEventProvider& GetFocusChangedEvent() const override { return m_focusChangedEvent; }
    Core::IEventProvider& GetSizeChangedEvent() const override { return m_sizeChangedEvent; }
    Core::TIArgEventProvider<const IEvent&>& GetInputEvent() const override { return m_inputEvent; }
    /// Fired when the object itself is destroyed, after its native object and before its stored state.
    virtual Core::IEventProvider& GetDestroyedEvent() const { return m_destroyedEvent; }

    /// Expires with the object. Any listener or handler may delete it, so code that goes on after one looks first.
    Core::CLifetime::Watcher WatchLifetime() const { return m_lifetime.Watch(); }

protected:
    /// Stores the value, limited to the range from 0 to 1, and answers whether that changed anything.
    bool StoreOpacity(float opacity);

    mutable Core::CEventProvider m_destroyedEvent;
    mutable Core::CEventProvider m_nativeDestroyedEvent;
    mutable Core::CEventProvider m_enabledChangedEvent;
    mutable Core::CEventProvider m_visibleChangedEvent;
    mutable Core::CEventProvider m_opacityChangedEvent;
    mutable Core::CEventProvider m_focusChangedEvent;
    mutable Core::CEventProvider m_sizeChangedEvent;
    mutable Core::TArgEventProvider<const IEvent&> m_inputEvent;

    mutable Core::C2DSize m_size;
    mutable Core::C2DPoint m_position;
    bool m_enabled = true;
    bool m_visible = true;

private:
    float m_opacity = 1;
    Core::CLifetime m_lifetime;
};

} // namespace Quarx::GUI
