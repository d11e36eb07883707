#pragma once

#include <cstdint>
#include <pthread.h>

namespace Quarx::System {

/// The time-out that never expires.
constexpr int32_t kInfinite = -1;

/// A flag that threads can wait for: what the two kinds of event have in common. Any thread.
class CEventBase {
public:
    virtual ~CEventBase();
    CEventBase(const CEventBase&) = delete;
    CEventBase& operator=(const CEventBase&) = delete;

    /// Returns when the event is set or the time is up; a negative time-out never is. The answer is true in both
    /// cases, and false only when the system's wait fails.
    bool Wait(int32_t timeOutMilliseconds);
    bool WaitNanoseconds(int64_t timeOut);

protected:
    CEventBase(bool set, bool resetsItself);
    bool SetState(bool set);

private:
    pthread_cond_t m_condition;
    pthread_mutex_t m_mutex = PTHREAD_MUTEX_INITIALIZER;
    bool m_set;
    const bool m_resetsItself;
};

/// Once set, lets every waiter pass until it is reset.
class CEvent : public CEventBase {
public:
    explicit CEvent(bool set = false) : CEventBase(set, false) {}

    bool Set() { return SetState(true); }
    bool Reset() { return SetState(false); }
};

/// Lets one waiter pass, who consumes the signal. Signals are not counted.
class CWaitableEvent : public CEventBase {
public:
    explicit CWaitableEvent(bool set = false) : CEventBase(set, true) {}

    bool Signal() { return SetState(true); }
};

} // namespace Quarx::System
