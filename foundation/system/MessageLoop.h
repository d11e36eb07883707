#pragma once

#include "foundation/system/CommandQueue.h"
#include "foundation/system/Event.h"
#include "foundation/system/Thread.h"
#include "foundation/system/ThreadInvoker.h"
#include "foundation/system/TimerSerializer.h"
#include "foundation/system/TimerTable.h"

#include <atomic>
#include <mutex>

namespace Quarx::System {

/// [any] A worker thread with a mailbox and timers. Posted commands and due timers take turns; timers are looked at
/// again only when neither is left. Commands and timers outlast a stop and go on after the next start.
///
/// The destructor must not run on the loop's own thread.
class CMessageLoop : public virtual IThreadInvoker, public virtual ITimerProvider {
public:
    CMessageLoop();
    ~CMessageLoop() override;

    /// Runs ahead of everything queued. On a stopped loop it blocks until the next start, or answers false at `Clear`.
    bool InvokeAndWait(Core::ICommand* command, bool owned) override;
    bool Invoke(Core::ICommand* command, bool owned) override;
    bool IsInvokerThread() const override;

    /// Both wait for a running execution of the command, unless they are called from inside it.
    /// A period counts from the start of the last execution.
    void SetTimer(int32_t periodMilliseconds, Core::ICommand* command) override;
    void KillTimer(Core::ICommand* command, bool deleteCommand) override;
    /// While the flag is down the loop does not wake for the timer.
    void SetFlagTimer(int32_t periodMilliseconds, Core::ICommand* command, const std::atomic<bool>& flag) override;
    /// [any] Takes no lock, allocates nothing and waits for nothing.
    void WakeForFlags() override { WakeUp(); }

    /// Returns when the loop runs; false when no thread could be created.
    bool Start();

    /// Ends the loop after the command that it is running, and waits for that unless called from that command.
    void Stop();
    void RequestStop();

    /// Serves the loop on the calling thread until it is stopped. Returns at once when it is running already.
    void Run();

    /// [owner] The loop's own serialiser.
    CTimerSerializer& GetTimerSerializer() { return m_timerSerializer; }

    /// The command that `RequestWakeCommand` runs; borrowed, and set before the loop starts.
    void SetWakeCommand(Core::ICommand* command) { m_wakeCommand = command; }
    /// [any] Has the loop run the wake command once, ahead of its queue; requests before that run make one run. It
    /// takes no lock, allocates nothing and waits for nothing.
    void RequestWakeCommand() {
        m_wakeRequested.store(true, std::memory_order_release);
        WakeUp();
    }

    /// Drops every queued command and every timer.
    void Clear();

private:
    void PrepareToServe();
    void AwaitEnd();
    void Serve();
    void WakeUp() { m_wakeUp.Signal(); }

    CWaitableEvent m_wakeUp;
    CCommandQueue m_commands;
    CTimerTable m_timers;
    CTimerSerializer m_timerSerializer{this};
    Core::ICommand* m_wakeCommand = nullptr;
    std::atomic<bool> m_wakeRequested = false;

    std::mutex m_startStopMutex; ///< Never taken by the loop's thread while it serves.
    std::atomic<bool> m_keepRunning = false;
    std::atomic<CThread::Id> m_servingThread{};
    CEvent m_started;
    CEvent m_ended{true};
    CCommandThread m_thread;
};

/// A message loop that runs from its construction on.
class CMessageLoopThread : public CMessageLoop {
public:
    CMessageLoopThread() { Start(); }
};

} // namespace Quarx::System
