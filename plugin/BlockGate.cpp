#include "plugin/BlockGate.h"

#include <thread>

namespace Quarx::Audio::Plugin {

// A thread that holds the lock never runs a block without it, as it finds the gate taken; so a thread in a block
// without the lock took the gate inside it, and lets go of it there.
void CBlockGate::Lock() {
    if (IsInBlockHere()) {
        ++m_blockDepth;
        return;
    }
    m_lock.Lock();
    if (m_depth++ > 0)
        return;
    m_taken.store(true);
    while (IsBlockRunningElsewhere())
        std::this_thread::yield();
}

void CBlockGate::Unlock() {
    if (IsInBlockHere()) {
        LeaveBlock();
        return;
    }
    if (--m_depth == 0)
        m_taken.store(false, std::memory_order_release);
    m_lock.Unlock();
}

bool CBlockGate::TryLock() {
    if (IsInBlockHere()) {
        ++m_blockDepth;
        return true;
    }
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

bool CBlockGate::IsInBlockHere() const {
    const System::CThread::Id running = m_blockThread.load(std::memory_order_relaxed);
    return running != kNoThread && System::CThread::IsSameThread(running, System::CThread::GetCurrentThreadId());
}

bool CBlockGate::IsBlockRunningElsewhere() const {
    const System::CThread::Id running = m_blockThread.load();
    return running != kNoThread && !System::CThread::IsSameThread(running, System::CThread::GetCurrentThreadId());
}

} // namespace Quarx::Audio::Plugin
