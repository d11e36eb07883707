#include "platform/system/QuietAlarm.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Quarx::Platform {

/// The one thread that waits for every alarm of the process. It runs while any alarm is alive, so that a module that
/// made alarms leaves no thread of its own behind once they are gone.
class CQuietAlarmWatch {
public:
    static CQuietAlarmWatch& Get() {
        static CQuietAlarmWatch watch;
        return watch;
    }

    /// At the process's exit, where some alarm was never stopped.
    ~CQuietAlarmWatch() {
        if (!m_thread.joinable())
            return;
        Signal(m_stop);
        m_thread.join();
        CloseFiles();
    }

    bool Add(CQuietAlarm& alarm) {
        const std::lock_guard lock(m_mutex);
        if (m_alarms.empty() && !StartThread())
            return false;
        epoll_event event{.events = EPOLLIN, .data = {.ptr = &alarm}};
        if (epoll_ctl(m_poll, EPOLL_CTL_ADD, alarm.m_timer, &event) != 0) {
            StopThreadIfUnused();
            return false;
        }
        m_alarms.push_back(&alarm);
        return true;
    }

    void Remove(CQuietAlarm& alarm) {
        const std::lock_guard lock(m_mutex);
        if (std::erase(m_alarms, &alarm) == 0)
            return;
        epoll_ctl(m_poll, EPOLL_CTL_DEL, alarm.m_timer, nullptr);
        StopThreadIfUnused();
    }

private:
    static constexpr int kEventsAWake = 16;

    bool StartThread() {
        m_poll = epoll_create1(EPOLL_CLOEXEC);
        m_stop = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        epoll_event event{.events = EPOLLIN, .data = {.ptr = nullptr}};
        if (m_poll < 0 || m_stop < 0 || epoll_ctl(m_poll, EPOLL_CTL_ADD, m_stop, &event) != 0) {
            CloseFiles();
            return false;
        }
        m_thread = std::thread([this, poll = m_poll] { Watch(poll); });
        return true;
    }

    static void Signal(int event) {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(event, &one, sizeof one);
    }

    /// Under the lock, which it lets go while the thread ends: the thread may be waiting for it to ring once more
    /// before it sees the stop. An alarm added meanwhile starts a thread of its own files.
    void StopThreadIfUnused() {
        if (!m_alarms.empty() || !m_thread.joinable())
            return;
        Signal(m_stop);
        std::thread ending = std::move(m_thread);
        const int poll = std::exchange(m_poll, -1);
        const int stop = std::exchange(m_stop, -1);
        m_mutex.unlock();
        ending.join();
        close(poll);
        close(stop);
        m_mutex.lock();
    }

    void CloseFiles() {
        for (int* file : {&m_poll, &m_stop})
            if (*file >= 0)
                close(std::exchange(*file, -1));
    }

    void Watch(int poll) {
        std::array<epoll_event, kEventsAWake> events;
        for (;;) {
            const int count = epoll_wait(poll, events.data(), kEventsAWake, -1);
            if (count < 0 && errno != EINTR)
                return;
            for (int index = 0; index < count; ++index)
                if (!events[index].data.ptr)
                    return;
            const std::lock_guard lock(m_mutex);
            // An alarm removed since the wait may have gone, or another have come at its address: only those still
            // here are asked, and each rings only when its own timer says so.
            for (int index = 0; index < count; ++index) {
                auto* alarm = static_cast<CQuietAlarm*>(events[index].data.ptr);
                if (std::ranges::find(m_alarms, alarm) != m_alarms.end())
                    alarm->RingIfDue();
            }
        }
    }

    std::mutex m_mutex;
    std::vector<CQuietAlarm*> m_alarms;
    std::thread m_thread;
    int m_poll = -1;
    int m_stop = -1;
};

CQuietAlarm::CQuietAlarm(Ring ring, void* context) : m_ring(ring), m_context(context) {
    m_timer = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
    if (m_timer >= 0 && !CQuietAlarmWatch::Get().Add(*this))
        close(std::exchange(m_timer, -1));
}

CQuietAlarm::~CQuietAlarm() {
    Stop();
}

void CQuietAlarm::Set(int milliseconds) {
    if (m_timer < 0)
        return;
    constexpr long kNanosecondsPerMillisecond = 1'000'000;
    const int delay = std::max(milliseconds, 1);
    itimerspec setting{};
    setting.it_value.tv_sec = delay / 1000;
    setting.it_value.tv_nsec = delay % 1000 * kNanosecondsPerMillisecond;
    timerfd_settime(m_timer, 0, &setting, nullptr);
}

void CQuietAlarm::Stop() {
    if (m_timer < 0)
        return;
    CQuietAlarmWatch::Get().Remove(*this);
    close(std::exchange(m_timer, -1));
}

void CQuietAlarm::RingIfDue() {
    uint64_t expirations = 0;
    // Set again after the kernel woke the watch, the timer has not run out, and reads nothing.
    if (read(m_timer, &expirations, sizeof expirations) == sizeof expirations && expirations > 0)
        m_ring(m_context);
}

} // namespace Quarx::Platform
