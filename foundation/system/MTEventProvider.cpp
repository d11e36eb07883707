/*
 * Runs listeners under a lock that the same thread can take again, since a listener may notify,
 * add or remove within a notification. Each notification links a record on its stack, innermost
 * first, so the destructor can reach them all.
 */
#include "foundation/system/MTEventProvider.h"

namespace Quarx::System {

CMTEventProvider::~CMTEventProvider() {
    // Each run in progress took the lock once, so it is released once per run, and the mark keeps
    // SEnd from touching the destroyed event.
    for (SRun* run = m_innermostRun; run; run = run->outer) {
        run->eventDestroyed = true;
        m_lock.Unlock();
    }
}

void CMTEventProvider::AddListener(Core::ICommand* listener) {
    const Core::CAutoLock lock(m_lock);
    CEventProvider::AddListener(listener);
    NoteListeners();
}

void CMTEventProvider::RemoveListener(Core::ICommand*& listener, bool destroy) {
    const Core::CAutoLock lock(m_lock);
    CEventProvider::RemoveListener(listener, destroy);
    NoteListeners();
}

void CMTEventProvider::PurgeListener(Core::ICommand* listener) {
    const Core::CAutoLock lock(m_lock);
    CEventProvider::PurgeListener(listener);
    NoteListeners();
}

void CMTEventProvider::Notify() {
    // A disabled event counts the notification, listeners or not.
    if (!m_hasListeners.load(std::memory_order_relaxed) && IsEnabled())
        return;
    m_lock.Lock();
    SRun run{m_innermostRun};
    m_innermostRun = &run;
    // Touches the event only while it exists.
    struct SEnd {
        CMTEventProvider& event;
        const SRun& run;
        ~SEnd() {
            if (run.eventDestroyed)
                return;
            event.m_innermostRun = run.outer;
            event.m_lock.Unlock();
        }
    } const end{*this, run};
    CEventProvider::Notify();
}

} // namespace Quarx::System
