#pragma once

#include "foundation/core/Lock.h"

#include <pthread.h>

namespace Quarx::System {

/// A recursive mutex with priority inheritance, so that a holder runs at the priority of a waiting audio thread.
class CCriticalSection : public virtual Core::ILock {
public:
    CCriticalSection();
    ~CCriticalSection() override;
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;

    /// Inline, as the audio thread takes one in every block.
    void Lock() override { pthread_mutex_lock(&m_mutex); }
    void Unlock() override { pthread_mutex_unlock(&m_mutex); }

    /// Never waits: false when another thread holds the lock. This is the audio thread's way in.
    virtual bool TryLock() { return pthread_mutex_trylock(&m_mutex) == 0; }

private:
    pthread_mutex_t m_mutex;
};

/// A flag that is read and written under its own lock.
class CLockableBool : public CCriticalSection {
public:
    explicit CLockableBool(bool initialValue = false) : value(initialValue) {}

    bool value;
};

} // namespace Quarx::System
