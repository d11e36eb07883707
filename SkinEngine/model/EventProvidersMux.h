#pragma once

#include "foundation/core/Connection.h"

namespace Quarx::AppEngine {

/// Fires whenever either of two events fires, on that event's thread.
class CEventProvidersMux : public Core::CEventProvider {
public:
    CEventProvidersMux(Core::IEventProvider& first, Core::IEventProvider& second)
        : m_first(first, [this] { Notify(); }), m_second(second, [this] { Notify(); }) {}
    CEventProvidersMux(const CEventProvidersMux&) = delete;
    CEventProvidersMux& operator=(const CEventProvidersMux&) = delete;

private:
    Core::CConnection m_first;
    Core::CConnection m_second;
};

} // namespace Quarx::AppEngine
