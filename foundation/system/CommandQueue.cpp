/*
 * Holds commands in a deque under a mutex, which is given up before a command is run or deleted.
 * Each entry leaves through `SEntry::Finish`, either from `RunNext` after running or from `Clear`
 * without running. That call deletes an owned command and then wakes the thread blocked in
 * `PostFirstAndWait`.
 */
#include "foundation/system/CommandQueue.h"

#include "foundation/system/Event.h"

namespace Quarx::System {

struct CCommandQueue::SWaiter {
    CEvent finished;
    bool ran = false;
};

void CCommandQueue::SEntry::Finish(bool ran) const {
    if (owned)
        delete command;
    if (waiter) {
        // The result is stored before the event is set, as the waiter reads it once it wakes.
        waiter->ran = ran;
        waiter->finished.Set();
    }
}

void CCommandQueue::Post(Core::ICommand* command, bool owned) {
    const std::lock_guard lock(m_mutex);
    m_entries.push_back({command, owned, nullptr});
}

bool CCommandQueue::PostFirstAndWait(Core::ICommand* command, bool owned, Core::ICommand& wakeUp) {
    SWaiter waiter;
    {
        // Once the lock is given up, the queue and its owner may be destroyed at any moment.
        const std::lock_guard lock(m_mutex);
        m_entries.push_front({command, owned, &waiter});
        wakeUp.Execute();
    }
    waiter.finished.Wait(kInfinite);
    return waiter.ran;
}

bool CCommandQueue::RunNext() {
    std::unique_lock lock(m_mutex);
    if (m_entries.empty())
        return false;
    // A copy is taken, as the entry in the deque dies with the pop.
    const SEntry entry = m_entries.front();
    m_entries.pop_front();
    lock.unlock();

    if (entry.command)
        entry.command->Execute();
    entry.Finish(true);
    return true;
}

void CCommandQueue::Clear() {
    std::deque<SEntry> dropped;
    {
        const std::lock_guard lock(m_mutex);
        dropped.swap(m_entries);
    }
    for (const SEntry& entry : dropped)
        entry.Finish(false);
}

} // namespace Quarx::System
