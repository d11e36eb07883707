#pragma once

#include "foundation/core/EventProvider.h"
#include "foundation/system/CriticalSection.h"

#include <memory>

namespace Quarx::System {

/// An event for any thread. Listeners run on the notifying thread, under the event's lock, so one that has been removed
/// is no longer running on another thread. A copy starts without listeners.
class CMTEventProvider : public Core::CEventProvider {
public:
    CMTEventProvider() = default;
    CMTEventProvider(const CMTEventProvider&) : CMTEventProvider() {}
    CMTEventProvider& operator=(const CMTEventProvider&) { return *this; }

    void AddListener(Core::ICommand* listener) override;
    void RemoveListener(Core::ICommand*& listener, bool destroy) override;
    void PurgeListener(Core::ICommand* listener) override;
    void Notify() override;

private:
    // Shared with a running notification, whose listeners may destroy the event.
    const std::shared_ptr<CCriticalSection> m_lock = std::make_shared<CCriticalSection>();
};

} // namespace Quarx::System
