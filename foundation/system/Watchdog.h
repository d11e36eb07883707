#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace Quarx::System {

/// Interrupts work that goes on for long, so that the thread doing it can look at its bounds between two stretches of
/// it and carry on or give up. Short work costs a lock and no wake-up: the watchdog's thread starts with the first
/// watch, wakes every interval while there is work to watch, and sleeps without end after a second of none.
///
/// One thread watches, one piece of work at a time. Work that is still being watched at two wakes in a row, so that it
/// has run for at least one interval, is interrupted at each wake from then on.
class CWatchdog {
public:
    /// [watchdog] Asks the work to stop at its next chance; must not block. Runs under the watchdog's lock, so it
    /// never runs after the `Watch` that ends the watch has returned.
    using Interrupt = void (*)(void* work);

    struct SWork {
        Interrupt interrupt = nullptr;
        void* work = nullptr;

        bool operator==(const SWork&) const = default;
    };

    explicit CWatchdog(std::chrono::nanoseconds interval) : m_interval(interval) {}
    CWatchdog(const CWatchdog&) = delete;
    CWatchdog& operator=(const CWatchdog&) = delete;
    /// Waits for the thread.
    ~CWatchdog();

    /// [owner] Watches this work from now on in place of the one before, which it answers. An empty `SWork` ends the
    /// watch. Handing over to other work keeps the time that the watch has run.
    SWork Watch(SWork work);
    /// [owner] Starts a new watch, whose time starts now.
    void Start(SWork work);

private:
    void WatchUntilStopped();

    const std::chrono::nanoseconds m_interval;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::thread m_thread;
    SWork m_work;
    uint64_t m_watches = 0;
    bool m_idle = false;
    bool m_stopping = false;
};

} // namespace Quarx::System
