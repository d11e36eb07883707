#pragma once

#include "foundation/core/Connection.h"

#include <utility>

namespace Quarx::Testing {

/// Counts the notifications of an event, with or without an argument, for as long as it lives.
class CEventCounter {
public:
    explicit CEventCounter(auto& event) : m_connection(event, [this](const auto&...) { ++m_count; }) {}
    CEventCounter(const CEventCounter&) = delete;
    CEventCounter& operator=(const CEventCounter&) = delete;

    /// The notifications since the last call.
    int Take() { return std::exchange(m_count, 0); }

private:
    int m_count = 0;
    Core::CConnection m_connection;
};

} // namespace Quarx::Testing
