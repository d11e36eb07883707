#pragma once

#include "foundation/system/MTEventProvider.h"
#include "foundation/system/MessageLoop.h"
#include "foundation/system/TimerWithThreadSynchronization.h"

namespace Quarx::System {

/// [owner] A timer provider with a clock thread of its own, whose commands run on the thread of an invoker. Its owner
/// is the invoker's thread.
class CThreadedTimer : public virtual ITimerProvider, public virtual Core::IEnable {
public:
    /// The invoker is borrowed.
    CThreadedTimer(IThreadInvoker* invoker, bool enabled);
    ~CThreadedTimer() override;

    void SetTimer(int32_t periodMilliseconds, Core::ICommand* command) override;
    void KillTimer(Core::ICommand* command, bool deleteCommand) override;

    /// Starts or ends the clock thread. Timers stay set while it is off.
    void Enable(bool enabled) override;
    bool IsEnabled() const override { return m_enabled; }
    Core::IEventProvider& GetEnabledChangedEvent() const override { return m_enabledChanged; }

private:
    CMessageLoop m_clock;
    CTimerWithThreadSynchronization m_timers;
    bool m_enabled;
    mutable CMTEventProvider m_enabledChanged;
};

} // namespace Quarx::System
