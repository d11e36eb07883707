#include "foundation/core/Lifetime.h"

namespace Quarx::Core {

CLifetime::Watcher CLifetime::Watch() const {
    std::shared_ptr<const void> token = m_token.load(std::memory_order_acquire);
    if (token)
        return token;
    // Of two threads that watch first at once, one makes the token and the other takes it.
    std::shared_ptr<const void> made = std::make_shared<char>();
    if (m_token.compare_exchange_strong(token, made, std::memory_order_acq_rel, std::memory_order_acquire))
        return made;
    return token;
}

} // namespace Quarx::Core
