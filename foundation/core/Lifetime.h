#pragma once

#include <atomic>
#include <utility>

namespace Quarx::Core {

/// A member through which others can tell that its owner is gone. A copy of the owner has a lifetime of its own.
/// It does not keep the owner alive, so it is no protection against destruction on another thread.
///
/// Its token is made by the first watch: most owners, such as the events that no one connects to, are never watched,
/// and so take no heap for it. The token is a count and a flag behind one pointer, so a lifetime and each of its
/// watchers take a pointer apiece: every event has a lifetime, and every connection a watcher.
class CLifetime {
    struct SToken {
        /// The lifetime's own hold and one for each watcher.
        std::atomic<int> holders;
        std::atomic<bool> ended = false;
    };

public:
    /// Read as the standard weak pointer it stands for: `expired()` once the owner is destroyed, and for a watcher
    /// that watches nothing; `reset()` lets go.
    class Watcher {
    public:
        Watcher() = default;
        Watcher(const Watcher& other) : m_token(other.m_token) { Retain(m_token); }
        Watcher(Watcher&& other) noexcept : m_token(std::exchange(other.m_token, nullptr)) {}
        Watcher& operator=(Watcher other) noexcept {
            std::swap(m_token, other.m_token);
            return *this;
        }
        ~Watcher() { Release(m_token); }

        bool expired() const { return !m_token || m_token->ended.load(std::memory_order_acquire); }
        void reset() { Release(std::exchange(m_token, nullptr)); }

    private:
        friend CLifetime;
        explicit Watcher(SToken* token) : m_token(token) {}

        SToken* m_token = nullptr;
    };

    CLifetime() = default;
    CLifetime(const CLifetime&) {}
    CLifetime& operator=(const CLifetime&) { return *this; }
    ~CLifetime();

    /// [any] Allocates the first time.
    Watcher Watch() const;

private:
    static void Retain(SToken* token) {
        if (token)
            token->holders.fetch_add(1, std::memory_order_relaxed);
    }
    static void Release(SToken* token) {
        if (token && token->holders.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete token;
    }

    mutable std::atomic<SToken*> m_token = nullptr;
};

} // namespace Quarx::Core
