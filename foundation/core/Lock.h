#pragma once

namespace Quarx::Core {

class ILock {
public:
    virtual ~ILock() = default;
    /// Blocks until the calling thread holds the lock.
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};

/// Holds a lock for a scope.
class [[nodiscard]] CAutoLock {
public:
    explicit CAutoLock(ILock& lock) : m_lock(lock) { m_lock.Lock(); }
    ~CAutoLock() { m_lock.Unlock(); }
    CAutoLock(const CAutoLock&) = delete;
    CAutoLock& operator=(const CAutoLock&) = delete;

private:
    ILock& m_lock;
};

} // namespace Quarx::Core
