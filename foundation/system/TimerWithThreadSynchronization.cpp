/*
 * Moves timer ticks from a provider's thread to an invoker's. The provider holds an adapter in
 * place of each client command; at a tick the adapter posts a one-off command, which runs the
 * client's command only if the table still has an entry for it on arrival. The table takes no
 * lock, so setting, killing and arriving ticks all have to happen on the owner's thread.
 */
#include "foundation/system/TimerWithThreadSynchronization.h"

#include <atomic>
#include <unordered_map>

namespace Quarx::System {

/// What the provider runs in place of a client's command.
class CTimerWithThreadSynchronization::CThreadSyncCommandAdapter : public Core::ICommand {
public:
    CThreadSyncCommandAdapter(Core::ICommand* command, const CTimerWithThreadSynchronization& owner)
        : m_command(command), m_invoker(owner.m_invoker), m_adapters(owner.m_adapters) {}

    void Execute() override;
    void SetReady(bool ready) { m_ready = ready; }

private:
    static constexpr int kMaxSkippedTicks = 16;

    Core::ICommand* m_command;
    IThreadInvoker* m_invoker;
    // Weak, because the table owns the adapters and a shared pointer back would keep both alive
    // for good.
    std::weak_ptr<SAdapters> m_adapters;
    std::atomic<bool> m_ready = true;
    int m_skipped = 0;
};

struct CTimerWithThreadSynchronization::SAdapters {
    std::unordered_map<Core::ICommand*, std::unique_ptr<CThreadSyncCommandAdapter>> byCommand;
};

/// A tick on its way to the invoker's thread.
class CTimerWithThreadSynchronization::CPostedTick : public Core::ICommand {
public:
    CPostedTick(Core::ICommand* command, std::weak_ptr<SAdapters> adapters)
        : m_command(command), m_adapters(std::move(adapters)) {}

    void Execute() override {
        if (MarkArrived())
            m_command->Execute();
    }

private:
    /// False when the timer was killed or destroyed meanwhile.
    bool MarkArrived() const {
        const auto adapters = m_adapters.lock();
        // The test comes first because the subscript below would insert an empty entry for a
        // killed command.
        if (!adapters || !adapters->byCommand.contains(m_command))
            return false;
        // Ready before the command runs, so a tick that fires during a long run is posted and not
        // dropped.
        adapters->byCommand[m_command]->SetReady(true);
        return true;
    }

    Core::ICommand* m_command;
    std::weak_ptr<SAdapters> m_adapters;
};

void CTimerWithThreadSynchronization::CThreadSyncCommandAdapter::Execute() {
    // The exchange answers whether the last posted tick has arrived. If none arrives, ticks 2 to
    // 17 are dropped and tick 18 is posted regardless.
    if (!m_ready.exchange(false) && m_skipped < kMaxSkippedTicks) {
        ++m_skipped;
        return;
    }
    m_skipped = 0;
    m_invoker->Invoke(new CPostedTick(m_command, m_adapters), true);
}

CTimerWithThreadSynchronization::CTimerWithThreadSynchronization(ITimerProvider* provider, IThreadInvoker* invoker)
    : m_provider(provider), m_invoker(invoker), m_adapters(std::make_shared<SAdapters>()) {
}

CTimerWithThreadSynchronization::~CTimerWithThreadSynchronization() = default;

void CTimerWithThreadSynchronization::SetTimer(int32_t periodMilliseconds, Core::ICommand* command) {
    if (!command)
        return;
    // A command that is set again keeps its adapter, so the provider is given the same pointer as
    // before.
    auto& adapter = m_adapters->byCommand[command];
    if (!adapter)
        adapter = std::make_unique<CThreadSyncCommandAdapter>(command, *this);
    m_provider->SetTimer(periodMilliseconds, adapter.get());
}

void CTimerWithThreadSynchronization::KillTimer(Core::ICommand* command, bool deleteCommand) {
    // The entry goes first, so ticks under way find nothing. The adapter is released because the
    // provider is told to delete it.
    if (auto entry = m_adapters->byCommand.extract(command))
        m_provider->KillTimer(entry.mapped().release(), true);
    if (deleteCommand)
        delete command;
}

} // namespace Quarx::System
