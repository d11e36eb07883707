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

/// An enabled flag for one thread at a time.
class CEnable : public virtual IEnable {
public:
    CEnable() = default;
    explicit CEnable(bool enabled) : enabled_(enabled) {}

    bool IsEnabled() const override { return enabled_; }
    IEventProvider& GetEnabledChangedEvent() const override { return enabledChanged_; }

    void Enable(bool enable) override {
        if (std::exchange(enabled_, enable) != enable)
            enabledChanged_.Notify();
    }

private:
    bool enabled_ = true;
    mutable CEventProvider enabledChanged_;
};

} // namespace Quarx::Core
