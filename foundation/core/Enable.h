#pragma once

#include "foundation/core/EventProvider.h"

namespace Quarx::Core {

class IConstEnable {
public:
    virtual ~IConstEnable() = default;
    virtual bool IsEnabled() const = 0;
    /// Notified after the state has changed.
    virtual IEventProvider& GetEnabledChangedEvent() const = 0;
};

class IEnable : public virtual IConstEnable {
public:
    virtual void Enable(bool enable) = 0;
};

/// [owner] An enabled flag.
class CEnable : public virtual IEnable {
public:
    CEnable() = default;
    explicit CEnable(bool enabled) : m_enabled(enabled) {}

    bool IsEnabled() const override { return m_enabled; }
    IEventProvider& GetEnabledChangedEvent() const override { return m_enabledChanged; }

    void Enable(bool enable) override {
        if (std::exchange(m_enabled, enable) != enable)
            m_enabledChanged.Notify();
    }

private:
    bool m_enabled = true;
    mutable CEventProvider m_enabledChanged;
};

} // namespace Quarx::Core
