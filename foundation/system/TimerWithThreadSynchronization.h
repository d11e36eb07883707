#pragma once

#include "foundation/system/ThreadInvoker.h"
#include "foundation/system/TimerProvider.h"

#include <memory>

namespace Quarx::System {

/// [owner] Takes its ticks from a provider and runs the commands on the thread of an invoker. While a tick is on its
/// way, the next 16 are dropped, so that a busy thread finds no pile of them and a lost one stops no timer for good.
///
/// Its owner is the invoker's thread. The destructor leaves the provider alone, which must tick no more by then.
class CTimerWithThreadSynchronization : public virtual ITimerProvider {
public:
    /// Both are borrowed.
    CTimerWithThreadSynchronization(ITimerProvider* provider, IThreadInvoker* invoker);
    ~CTimerWithThreadSynchronization() override;

    void SetTimer(int32_t periodMilliseconds, Core::ICommand* command) override;

    /// A tick that is already on its way does nothing when it arrives.
    void KillTimer(Core::ICommand* command, bool deleteCommand) override;

private:
    class CThreadSyncCommandAdapter;
    class CPostedTick;
    struct SAdapters;

    ITimerProvider* m_provider;
    IThreadInvoker* m_invoker;
    std::shared_ptr<SAdapters> m_adapters; ///< Posted ticks refer to it weakly.
};

} // namespace Quarx::System
