#pragma once

#include "datamodel/RefreshTimer.h"
#include "foundation/core/Enable.h"
#include "foundation/core/Interfaces.h"

namespace Quarx::AppEngine {

/// Fires an event on the provider's thread at every tick. It starts stopped, with the period 0.
class CAppEngineTimer final : public Core::CEnable, public virtual Core::IRefreshTime {
public:
    /// The provider is borrowed.
    explicit CAppEngineTimer(System::ITimerProvider* provider)
        : CEnable(false), m_timer(provider, [this] { m_elapsed.Notify(); }) {}

    Core::IEventProvider& GetElapsedEvent() { return m_elapsed; }

    void Enable(bool enable) override;
    void SetRefreshTime(int milliseconds) override;
    int GetRefreshTime() const override { return m_period; }

private:
    int m_period = 0;
    Core::CEventProvider m_elapsed;
    DataModel::CRefreshTimer m_timer;
};

} // namespace Quarx::AppEngine
