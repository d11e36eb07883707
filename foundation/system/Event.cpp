/*
 * Provides two events that threads wait on. `CEventBase` keeps its state under a mutex with a
 * condition variable, and either resets itself or stays set. `CWaitableEvent` is one atomic word
 * with a futex, and each successful wait resets it. In both, a wait that times out returns true
 * like one that was signalled; false means that the wait itself failed.
 */
#include "foundation/system/Event.h"

#include <cerrno>
#include <ctime>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Quarx::System {
namespace {

constexpr int64_t kNanosecondsPerSecond = 1'000'000'000;
constexpr int64_t kMillisecondsPerSecond = 1'000;

/// Unlocks also when the waiting thread is cancelled.
class CMutexGuard {
public:
    explicit CMutexGuard(pthread_mutex_t& mutex) : m_mutex(mutex) { pthread_mutex_lock(&m_mutex); }
    ~CMutexGuard() { pthread_mutex_unlock(&m_mutex); }

private:
    pthread_mutex_t& m_mutex;
};

timespec GetDeadline(int64_t nanosecondsFromNow) {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    // The sum may pass one second, so whole seconds are carried over: 900,000,000 plus 200,000,000
    // gives one second and 100,000,000 nanoseconds.
    const int64_t nanoseconds = now.tv_nsec + nanosecondsFromNow;
    timespec deadline;
    deadline.tv_sec = static_cast<time_t>(now.tv_sec + nanoseconds / kNanosecondsPerSecond);
    deadline.tv_nsec = static_cast<long>(nanoseconds % kNanosecondsPerSecond);
    return deadline;
}

int64_t GetMonotonicNanoseconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * kNanosecondsPerSecond + now.tv_nsec;
}

/// Sleeps while the word holds the value, at most that long (a negative time for ever); false when the wait failed.
bool FutexWait(std::atomic<uint32_t>& word, uint32_t value, int64_t nanoseconds) {
    timespec relative{static_cast<time_t>(nanoseconds / kNanosecondsPerSecond),
                      static_cast<long>(nanoseconds % kNanosecondsPerSecond)};
    const long status = syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAIT_PRIVATE, value,
                                nanoseconds < 0 ? nullptr : &relative, nullptr, 0);
    // These errors only mean that the sleep ended early, in time or not at all, so the caller
    // looks at the word again.
    return status == 0 || errno == EAGAIN || errno == EINTR || errno == ETIMEDOUT;
}

} // namespace

CEventBase::CEventBase(bool set, bool resetsItself) : m_set(set), m_resetsItself(resetsItself) {
    pthread_condattr_t attributes;
    pthread_condattr_init(&attributes);
    // Must be the clock that `GetDeadline` reads, as the timed wait compares the deadline with it.
    pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
    pthread_cond_init(&m_condition, &attributes);
    pthread_condattr_destroy(&attributes);
}

CEventBase::~CEventBase() {
    pthread_cond_destroy(&m_condition);
    pthread_mutex_destroy(&m_mutex);
}

bool CEventBase::Wait(int32_t timeOutMilliseconds) {
    // The factor is a 64-bit 1,000,000, so no 32-bit time overflows, and a negative time stays
    // negative and waits for ever.
    return WaitNanoseconds(timeOutMilliseconds * (kNanosecondsPerSecond / kMillisecondsPerSecond));
}

bool CEventBase::WaitNanoseconds(int64_t timeOut) {
    const timespec deadline = GetDeadline(timeOut);
    const CMutexGuard guard(m_mutex);
    int status = 0;
    // A wait can wake without a signal, so the state is tested again; the deadline is absolute and
    // doesn't move.
    while (!m_set && status == 0) {
        status = timeOut < 0 ? pthread_cond_wait(&m_condition, &m_mutex)
                             : pthread_cond_timedwait(&m_condition, &m_mutex, &deadline);
    }
    if (m_resetsItself)
        m_set = false;
    return status == 0 || status == ETIMEDOUT;
}

bool CEventBase::SetState(bool set) {
    const CMutexGuard guard(m_mutex);
    m_set = set;
    if (!set)
        return true;
    // One signal lets one waiter through when the event resets itself; otherwise all may pass.
    return (m_resetsItself ? pthread_cond_signal(&m_condition) : pthread_cond_broadcast(&m_condition)) == 0;
}

bool CWaitableEvent::Wait(int32_t timeOutMilliseconds) {
    return WaitNanoseconds(timeOutMilliseconds * (kNanosecondsPerSecond / kMillisecondsPerSecond));
}

bool CWaitableEvent::WaitNanoseconds(int64_t timeOut) {
    const int64_t deadline = timeOut < 0 ? 0 : GetMonotonicNanoseconds() + timeOut;
    // Reading and resetting are one step, so one signal releases a single waiter. The test comes
    // before the time check, so a zero time still takes a signal already given.
    while (m_set.exchange(0, std::memory_order_acquire) == 0) {
        const int64_t remaining = timeOut < 0 ? -1 : deadline - GetMonotonicNanoseconds();
        if (timeOut >= 0 && remaining <= 0)
            return true;
        if (!FutexWait(m_set, 0, remaining))
            return false;
    }
    return true;
}

bool CWaitableEvent::Signal() {
    // The word is set before the wake: a thread about to sleep finds 1 where it expects 0, and the
    // kernel returns at once. Signals given before a wait merge into one.
    m_set.store(1, std::memory_order_release);
    return syscall(SYS_futex, reinterpret_cast<uint32_t*>(&m_set), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0) >= 0;
}

} // namespace Quarx::System
