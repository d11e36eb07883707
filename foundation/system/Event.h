#pragma once

#include <atomic>
#include <cstdint>
#include <pthread.h>

namespace Quarx::System {

/// The time-out that never expires.
constexpr int32_t kInfinite = -1;

/// [any] A flag that threads can wait for: what the two kinds of event have in common.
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

/// [any] Lets one waiter pass, who consumes the signal. Signals are not counted. A signal takes no lock and
/// waits for nothing, so the audio thread may send one.
class CWaitableEvent {
public:
    explicit CWaitableEvent(bool set = false) : m_set(set ? 1 : 0) {}
    CWaitableEvent(const CWaitableEvent&) = delete;
    CWaitableEvent& operator=(const CWaitableEvent&) = delete;

    /// As `CEventBase::Wait`, for one waiter at a time.
    bool Wait(int32_t timeOutMilliseconds);
    bool WaitNanoseconds(int64_t timeOut);
    bool Signal();

private:
    /// 1 while set; the word that the kernel's wait looks at.
    std::atomic<uint32_t> m_set;
};

} // namespace Quarx::System
