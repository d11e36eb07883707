#pragma once

#include "foundation/core/Interfaces.h"
#include "foundation/system/CommandQueue.h"
#include "foundation/system/CriticalSection.h"
#include "foundation/system/ThreadInvoker.h"
#include "foundation/system/TimerProvider.h"

#include <atomic>

namespace Quarx::System {

/// An invoker that collects commands and runs them in batches, at the ticks of a timer. A command that is posted during
/// a batch joins it. The destructor leaves the timer provider alone: call `Stop` first when that lives on.
class CThreadInvokerSerializer : public virtual IThreadInvoker,
                                 private virtual Core::ICommand,
                                 public virtual Core::IRefreshTime {
public:
    /// `target` serves the thread on which `timer` ticks, and may be null. Both are borrowed.
    CThreadInvokerSerializer(IThreadInvoker* target, ITimerProvider* timer, int32_t refreshTime)
        : m_target(target), m_timer(timer), m_refreshTime(refreshTime) {}
    ~CThreadInvokerSerializer() override;

    /// Goes straight to the target, past the queue.
    bool InvokeAndWait(Core::ICommand* command, bool owned) override;
    bool Invoke(Core::ICommand* command, bool owned) override;
    bool IsInvokerThread() const override;

    void SetRefreshTime(int32_t milliseconds) override;
    int32_t GetRefreshTime() const override { return m_refreshTime; }

    /// [timer] Commands wait in the queue while it is stopped.
    void Start();
    void Stop();

    /// [any] Drops the queued commands, after a running batch has ended.
    void Clear();

private:
    void Execute() override;

    IThreadInvoker* m_target;
    ITimerProvider* m_timer;
    int32_t m_refreshTime;
    std::atomic<bool> m_started = false;
    CCriticalSection m_runLock;
    CCommandQueue m_commands;
};

} // namespace Quarx::System
