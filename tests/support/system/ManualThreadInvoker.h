#pragma once

#include "foundation/system/CommandQueue.h"
#include "foundation/system/Event.h"
#include "foundation/system/Thread.h"
#include "foundation/system/ThreadInvoker.h"

namespace Quarx::Testing {

/// An invoker for the thread that creates it, which runs posted commands only when the test pumps it.
class CManualThreadInvoker : public System::IThreadInvoker {
public:
    /// From another thread this blocks until the next pump.
    bool InvokeAndWait(Core::ICommand* command, bool owned) override;
    bool Invoke(Core::ICommand* command, bool owned) override;
    bool IsInvokerThread() const override;

    /// Runs commands until none is left, and answers their number.
    int Pump();

    /// Pumps, and sleeps until other threads post more, until the condition holds.
    template <typename Condition>
    void PumpUntil(Condition holds) {
        for (Pump(); !holds(); Pump())
            m_posted.Wait(System::kInfinite);
    }

private:
    void SignalPosted() { m_posted.Signal(); }

    const System::CThread::Id m_thread = System::CThread::GetCurrentThreadId();
    System::CWaitableEvent m_posted;
    System::CCommandQueue m_commands;
};

} // namespace Quarx::Testing
