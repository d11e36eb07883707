#include "foundation/system/Watchdog.h"

#include <utility>

namespace Quarx::System {

namespace {

/// Without work for this long the thread stops waking.
constexpr std::chrono::seconds kRestAfter{1};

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

void CWatchdog::Start(SWork work) {
    const std::scoped_lock lock(m_lock);
    ++m_watches;
    m_work = work;
    if (!m_thread.joinable())
        m_thread = std::thread(&CWatchdog::WatchUntilStopped, this);
    else if (m_idle && work.interrupt)
        m_wake.notify_one();
}

CWatchdog::SWork CWatchdog::Watch(SWork work) {
    const std::scoped_lock lock(m_lock);
    return std::exchange(m_work, work);
}

void CWatchdog::WatchUntilStopped() {
    std::unique_lock lock(m_lock);
    uint64_t watchSeen = m_watches;
    auto lastSeen = std::chrono::steady_clock::now();
    while (!m_stopping) {
        const auto now = std::chrono::steady_clock::now();
        if (m_work.interrupt) {
            if (m_watches == watchSeen)
                m_work.interrupt(m_work.work);
            watchSeen = m_watches;
            lastSeen = now;
        }
        if (m_work.interrupt || now - lastSeen < kRestAfter) {
            m_wake.wait_for(lock, m_interval);
            continue;
        }
        m_idle = true;
        m_wake.wait(lock, [this] { return m_stopping || m_work.interrupt; });
        m_idle = false;
        // Work found at waking has only just started.
        watchSeen = m_watches;
        lastSeen = std::chrono::steady_clock::now();
        m_wake.wait_for(lock, m_interval);
    }
}

} // namespace Quarx::System
