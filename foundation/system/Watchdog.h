#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace Quarx::System {

/// Interrupts work that goes on for long, so that the thread doing it can look at its bounds between two stretches of
/// it and carry on or give up. Short work costs a few atomic operations, no lock and no wake-up: the watchdog's thread
/// starts with the first watch, wakes every interval while there is work to watch, and sleeps without end after a
/// rest of none, until a watch wakes it. At each wake it reads the clock and keeps the time for the watches to start
/// at.
///
/// One thread watches, one piece of work, given at construction. Work that is still being watched at two wakes in a
/// row, so that it has run for at least one interval, is interrupted at each wake from then on.
class CWatchdog {
public:
    /// [watchdog] Asks the work to stop at its next chance; must not block. It never runs after the `Stop` that ends
    /// the watch has returned.
    using Interrupt = void (*)(void* work);

    struct SWork {
        Interrupt interrupt = nullptr;
        void* work = nullptr;
    };

    /// Without work for `rest`, the thread stops waking.
    CWatchdog(std::chrono::nanoseconds interval, SWork work, std::chrono::nanoseconds rest = std::chrono::seconds(1))
        : m_interval(interval), m_rest(rest), m_work(work) {}
    CWatchdog(const CWatchdog&) = delete;
    CWatchdog& operator=(const CWatchdog&) = delete;
    /// Waits for the thread.
    ~CWatchdog();

    /// [owner] Starts a new watch, whose time starts now, in place of any that is on. Answers when it started, without
    /// reading the clock while the thread is awake: the time that the thread kept at its last wake
    /// (`Platform::GetKeptMonotonicTime`), at most about one interval before now, or a manual clock's time.
    uint64_t Start();
    /// [owner] Ends the watch. Once it returns the work is not interrupted until the next `Start`.
    void Stop();

private:
    void WatchUntilStopped();
    /// Interrupts the work unless its watch has changed from `seen` meanwhile.
    void InterruptUnlessChanged(uint32_t seen);

    /// A watch's word: its number, shifted by one, and `kWatching` while it is on.
    static constexpr uint32_t kWatching = 1;

    const std::chrono::nanoseconds m_interval;
    const std::chrono::nanoseconds m_rest;
    const SWork m_work;
    /// The owner's alone: the number of the last watch.
    uint32_t m_watches = 0;
    std::atomic<uint32_t> m_watch = 0;
    /// While the thread runs the interrupt, so that `Stop` can wait for it to end.
    std::atomic<bool> m_interrupting = false;
    /// While the thread sleeps, or is about to, without a time-out: a watch must wake it.
    std::atomic<bool> m_resting = false;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::thread m_thread;
    bool m_stopping = false;
};

} // namespace Quarx::System
