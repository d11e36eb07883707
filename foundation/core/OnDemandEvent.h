#pragma once

#include "foundation/core/EventProvider.h"

#include <memory>

namespace Quarx::Core {

/// [owner] An event without an argument that is made when it is first asked for. Most objects have events that nobody
/// listens to, such as the switches of a link or the settings of a converter; each of those then takes one pointer
/// in place of a whole provider. A copy starts without the event.
class COnDemandEvent {
public:
    COnDemandEvent() = default;
    COnDemandEvent(const COnDemandEvent&) {}
    COnDemandEvent& operator=(const COnDemandEvent&) { return *this; }

    /// Makes the event the first time; it then lives as long as this object.
    CEventProvider& Get() const {
        if (!m_event)
            m_event = std::make_unique<CEventProvider>();
        return *m_event;
    }

    /// Nothing listens to an event that was never asked for, so then there is no one to tell.
    void Notify() const {
        if (m_event)
            m_event->Notify();
    }

private:
    mutable std::unique_ptr<CEventProvider> m_event;
};

} // namespace Quarx::Core
