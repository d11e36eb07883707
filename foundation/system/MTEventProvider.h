#pragma once

#include "foundation/core/EventProvider.h"
#include "foundation/system/CriticalSection.h"

#include <atomic>

namespace Quarx::System {

/// [any] An event. Listeners run on the notifying thread, under the event's lock, so one that has been removed
/// is no longer running on another thread. A copy starts without listeners.
class CMTEventProvider : public Core::CEventProvider {
public:
    CMTEventProvider() = default;
    CMTEventProvider(const CMTEventProvider&) : CMTEventProvider() {}
    CMTEventProvider& operator=(const CMTEventProvider&) { return *this; }
    /// A listener may destroy the event that runs it; the notifications in progress then hold its lock no longer.
    ~CMTEventProvider() override;

    void AddListener(Core::ICommand* listener) override;
    void RemoveListener(Core::ICommand*& listener, bool destroy) override;
    void PurgeListener(Core::ICommand* listener) override;
    /// [any] An enabled event without listeners returns at once, without its lock, as nothing would run under it.
    void Notify() override;

private:
    /// A notification in progress, on the stack of the thread that holds the lock.
    struct SRun {
        SRun* outer;
        bool eventDestroyed = false;
    };

    void NoteListeners() { m_hasListeners.store(HasListeners(), std::memory_order_relaxed); }

    // Written under the lock, read without it by a notification, which takes the lock when it finds listeners.
    std::atomic<bool> m_hasListeners = false;
    SRun* m_innermostRun = nullptr;
    CCriticalSection m_lock;
};

} // namespace Quarx::System
