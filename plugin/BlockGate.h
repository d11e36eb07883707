#pragma once

#include "foundation/core/Lock.h"
#include "foundation/system/CriticalSection.h"
#include "foundation/system/Thread.h"

#include <atomic>

namespace Quarx::Audio::Plugin {

/// Keeps the blocks of a filter apart from all else that uses it: set-up, the idle step, direct calls.
///
/// Those take the gate as a lock, which is a recursive critical section, and then wait for a block in progress on
/// another thread. A block, which should not pay for a lock that is nearly always free, only marks its thread as the
/// one in a block, with one locked operation, and falls back on the lock where it finds the gate taken or another
/// thread's block running. Each side marks itself before it looks at the other, so that of two that meet at least one
/// sees the other. Blocks nest on one thread, and so does taking the gate, in either order: a thread in a block has
/// the filter already, so that taking the gate inside a block only nests in the block.
class CBlockGate final : public Core::ILock {
public:
    CBlockGate() = default;
    CBlockGate(const CBlockGate&) = delete;
    CBlockGate& operator=(const CBlockGate&) = delete;

    /// [audio] True where the block may run without the lock; it then calls `LeaveBlock` at its end, and otherwise
    /// takes the gate. Inline, as every block enters.
    bool EnterBlock() {
        const System::CThread::Id self = System::CThread::GetCurrentThreadId();
        System::CThread::Id running = kNoThread;
        if (!m_blockThread.compare_exchange_strong(running, self)) {
            if (!System::CThread::IsSameThread(running, self))
                return false;
            ++m_blockDepth;
            return true;
        }
        if (m_taken.load()) {
            m_blockThread.store(kNoThread, std::memory_order_release);
            return false;
        }
        m_blockDepth = 1;
        return true;
    }
    /// [audio]
    void LeaveBlock() {
        if (--m_blockDepth == 0)
            m_blockThread.store(kNoThread, std::memory_order_release);
    }

    /// [any] Waits for the lock, and then for a block in progress on another thread, which never waits inside.
    void Lock() override;
    void Unlock() override;
    /// [any] Never waits: false while the lock is held elsewhere or a block runs on another thread.
    bool TryLock();

private:
    static constexpr System::CThread::Id kNoThread = 0;

    /// Whether this thread is in a block without the lock, which only this thread can make true or false.
    bool IsInBlockHere() const;
    bool IsBlockRunningElsewhere() const;

    // What a block reads comes first, and the lock, which a block without it never touches, last.
    /// The thread in a block without the lock, and how deep its blocks nest, which only that thread writes.
    std::atomic<System::CThread::Id> m_blockThread = kNoThread;
    int m_blockDepth = 0;
    /// Written under the lock: whether its holder holds it, and how often it took the gate.
    std::atomic<bool> m_taken = false;
    int m_depth = 0;
    System::CCriticalSection m_lock;
};

} // namespace Quarx::Audio::Plugin
