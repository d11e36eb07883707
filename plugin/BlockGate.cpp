#include "plugin/BlockGate.h"

#include <thread>

namespace Quarx::Audio::Plugin {

void CBlockGate::Lock() {
    m_lock.Lock();
    if (m_depth++ > 0)
        return;
    m_taken.store(true);
    while (IsBlockRunningElsewhere())
        std::this_thread::yield();
}

void CBlockGate::Unlock() {
    if (--m_depth == 0)
        m_taken.store(false, std::memory_order_release);
    m_lock.Unlock();
}

bool CBlockGate::TryLock() {
    if (!m_lock.TryLock())
        return false;
    if (m_depth++ > 0)
        return true;
    m_taken.store(true);
    if (!IsBlockRunningElsewhere())
        return true;
    Unlock();
    return false;
}

bool CBlockGate::IsBlockRunningElsewhere() const {
    const System::CThread::Id running = m_blockThread.load();
    return running != kNoThread && !System::CThread::IsSameThread(running, System::CThread::GetCurrentThreadId());
}

} // namespace Quarx::Audio::Plugin
