#include "foundation/system/Watchdog.h"

#include "platform/system/Clock.h"

namespace Quarx::System {

namespace {

constexpr auto kSequential = std::memory_order_seq_cst;

} // namespace

CWatchdog::~CWatchdog() {
    {
        const std::scoped_lock lock(m_lock);
        m_stopping = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

// The owner and the thread each store their word before they read the other's, all in one order, so that of a watch
// that starts as the thread goes to rest, at least one sees the other: the watch wakes the thread, or the thread sees
// the watch and stays awake. A thread that is awake has kept the time at its last wake, within about an interval;
// one that rests or is yet to start has kept none since, so the watch reads the clock itself.
uint64_t CWatchdog::Start() {
    ++m_watches;
    m_watch.store((m_watches << 1) | kWatching, kSequential);
    if (!m_thread.joinable()) {
        const std::scoped_lock lock(m_lock);
        m_thread = std::thread(&CWatchdog::WatchUntilStopped, this);
        return Platform::KeepMonotonicTime();
    }
    if (m_resting.load(kSequential)) {
        // The thread holds the lock but while it waits, so that it is either waiting or yet to test for work.
        const std::scoped_lock lock(m_lock);
        m_wake.notify_one();
        return Platform::KeepMonotonicTime();
    }
    return Platform::GetKeptMonotonicTime();
}

// Likewise: an interrupt that the thread began before it could see the end has raised its flag, and runs to its end
// before this returns.
void CWatchdog::Stop() {
    m_watch.store(m_watches << 1, kSequential);
    while (m_interrupting.load(kSequential))
        std::this_thread::yield();
}

void CWatchdog::InterruptUnlessChanged(uint32_t seen) {
    m_interrupting.store(true, kSequential);
    if (m_watch.load(kSequential) == seen)
        m_work.interrupt(m_work.work);
    m_interrupting.store(false, std::memory_order_release);
}

void CWatchdog::WatchUntilStopped() {
    std::unique_lock lock(m_lock);
    uint32_t seen = 0;
    auto lastSeen = std::chrono::steady_clock::now();
    while (!m_stopping) {
        Platform::KeepMonotonicTime();
        const auto now = std::chrono::steady_clock::now();
        const uint32_t watch = m_watch.load(kSequential);
        const bool watching = (watch & kWatching) != 0;
        if (watching && watch == seen)
            InterruptUnlessChanged(watch);
        if (watching)
            lastSeen = now;
        seen = watch;
        if (watching || now - lastSeen < m_rest) {
            m_wake.wait_for(lock, m_interval);
            continue;
        }
        m_resting.store(true, kSequential);
        m_wake.wait(lock, [this] { return m_stopping || (m_watch.load(kSequential) & kWatching) != 0; });
        m_resting.store(false, std::memory_order_relaxed);
        // Work found at waking has only just started: the next look sees it for the first time. The thread stays
        // awake as after work seen, so that each of a row of short runs does not wake it again.
        lastSeen = std::chrono::steady_clock::now();
    }
}

} // namespace Quarx::System
