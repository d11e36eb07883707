#pragma once

#include <atomic>
#include <memory>

namespace Quarx::Core {

/// A member through which others can tell that its owner is gone. A copy of the owner has a lifetime of its own.
/// It does not keep the owner alive, so it is no protection against destruction on another thread.
///
/// Its token is made by the first watch: most owners, such as the events that no one connects to, are never watched,
/// and so take no heap for it.
class CLifetime {
public:
    /// Has `expired()` once the owner is destroyed.
    using Watcher = std::weak_ptr<const void>;

    CLifetime() = default;
    CLifetime(const CLifetime&) {}
    CLifetime& operator=(const CLifetime&) { return *this; }

    /// [any] Allocates the first time.
    Watcher Watch() const;

private:
    mutable std::atomic<std::shared_ptr<const void>> m_token;
};

} // namespace Quarx::Core
