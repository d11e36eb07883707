#include "foundation/core/Lifetime.h"

namespace Quarx::Core {

CLifetime::~CLifetime() {
    if (SToken* const token = m_token.load(std::memory_order_acquire)) {
        token->ended.store(true, std::memory_order_release);
        Release(token);
    }
}

CLifetime::Watcher CLifetime::Watch() const {
    SToken* token = m_token.load(std::memory_order_acquire);
    if (!token) {
        // Of two threads that watch first at once, one makes the token and the other takes it.
        auto* const made = new SToken{2};
        if (m_token.compare_exchange_strong(token, made, std::memory_order_acq_rel, std::memory_order_acquire))
            return Watcher(made);
        delete made;
    }
    Retain(token);
    return Watcher(token);
}

} // namespace Quarx::Core
