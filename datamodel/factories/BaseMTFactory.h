#pragma once

#include "datamodel/CaptureEvents.h"
#include "datamodel/factories/CaptureObjectFactory.h"
#include "foundation/core/Lock.h"
#include "foundation/system/MTEventProvider.h"

#include <atomic>

namespace Quarx::Audio::Plugin {

/// What the factories of both directions share. As a lock it stands for the lock that it shares with its collection.
/// Listeners run on the notifying thread, which may be the audio thread.
template <class T, class Info>
class TBaseMTFactory : public DataModel::TCaptureEvents<System::CMTEventProvider>,
                       public virtual DataModel::TICaptureObjectFactory<T, Info>,
                       public virtual Core::ILock {
public:
    const Info& GetInfo() const override { return m_info; }
    /// The description, to be filled before the factory is shared.
    typename Info::Record& GetInfo() { return m_info; }

    /// Borrows the lock. Without one, locking does nothing.
    void SetSharedLock(Core::ILock* lock) { m_sharedLock.lock = lock; }
    void Lock() override { m_sharedLock.Lock(); }
    void Unlock() override { m_sharedLock.Unlock(); }

    void Capture() override { SetCaptured(true); }
    void Release() override { SetCaptured(false); }

    /// Whether a value was stored that has not been passed on yet; true at first. Neither call locks.
    bool IsChanged() const { return m_changed; }
    bool ClearChanged() { return m_changed.load(std::memory_order_relaxed) && m_changed.exchange(false); }

protected:
    Core::ILock& GetSharedLock() const { return m_sharedLock; }
    void MarkChanged() { m_changed = true; }

private:
    struct OptionalLock final : Core::ILock {
        void Lock() override {
            if (lock)
                lock->Lock();
        }

        void Unlock() override {
            if (lock)
                lock->Unlock();
        }

        Core::ILock* lock = nullptr;
    };

    typename Info::Record m_info;
    mutable OptionalLock m_sharedLock;
    std::atomic<bool> m_changed = true;
};

} // namespace Quarx::Audio::Plugin
