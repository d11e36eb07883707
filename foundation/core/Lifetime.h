#pragma once

#include <memory>

namespace Quarx::Core {

/// A member through which others can tell that its owner is gone. A copy of the owner has a lifetime of its own.
/// It does not keep the owner alive, so it is no protection against destruction on another thread.
class CLifetime {
public:
    /// Has `expired()` once the owner is destroyed.
    using Watcher = std::weak_ptr<const void>;

    CLifetime() = default;
    CLifetime(const CLifetime&) {}
    CLifetime& operator=(const CLifetime&) { return *this; }

    /// The first watch makes the token that every watcher shares, so that an owner that nobody watches, as most
    /// events are, takes no memory for it. Watching is for one thread at a time, as the owner is.
    Watcher Watch() const;

private:
    mutable std::shared_ptr<const void> m_token;
};

} // namespace Quarx::Core
