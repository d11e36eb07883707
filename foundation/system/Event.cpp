#include "foundation/system/Event.h"

#include <cerrno>
#include <ctime>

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
    const int64_t nanoseconds = now.tv_nsec + nanosecondsFromNow;
    timespec deadline;
    deadline.tv_sec = static_cast<time_t>(now.tv_sec + nanoseconds / kNanosecondsPerSecond);
    deadline.tv_nsec = static_cast<long>(nanoseconds % kNanosecondsPerSecond);
    return deadline;
}

} // namespace

CEventBase::CEventBase(bool set, bool resetsItself) : m_set(set), m_resetsItself(resetsItself) {
    pthread_condattr_t attributes;
    pthread_condattr_init(&attributes);
    pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
    pthread_cond_init(&m_condition, &attributes);
    pthread_condattr_destroy(&attributes);
}

CEventBase::~CEventBase() {
    pthread_cond_destroy(&m_condition);
    pthread_mutex_destroy(&m_mutex);
}

bool CEventBase::Wait(int32_t timeOutMilliseconds) {
    return WaitNanoseconds(timeOutMilliseconds * (kNanosecondsPerSecond / kMillisecondsPerSecond));
}

bool CEventBase::WaitNanoseconds(int64_t timeOut) {
    const timespec deadline = GetDeadline(timeOut);
    const CMutexGuard guard(m_mutex);
    int status = 0;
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
    return (m_resetsItself ? pthread_cond_signal(&m_condition) : pthread_cond_broadcast(&m_condition)) == 0;
}

} // namespace Quarx::System
