#pragma once

#include <utility>

// Calls into the code of other makers: hosted plug-ins, their modules and their interfaces. What they throw is theirs:
// nothing of it may cross into the host, whose callers know nothing of it and would end the process.
namespace Quarx::Platform {

/// Tells, on the thread that made it and while it lives, whether a call into foreign code threw: so that the caller
/// of a whole operation, a restore or a close, can say which plug-in failed. Watches nest, and a failure counts in
/// each of them.
class CForeignCallWatch {
public:
    CForeignCallWatch() : m_outer(std::exchange(current, this)) {}
    ~CForeignCallWatch() { current = m_outer; }
    CForeignCallWatch(const CForeignCallWatch&) = delete;
    CForeignCallWatch& operator=(const CForeignCallWatch&) = delete;

    bool HasFailed() const { return m_failed; }

    /// [any] Called by the guard when a call threw, and only then: the thread's watches are reached only after the
    /// failure, so that the audio thread touches none in a call that returns.
    static void NoteFailure() {
        for (CForeignCallWatch* watch = current; watch; watch = watch->m_outer)
            watch->m_failed = true;
    }

private:
    /// Defined in one library, so that a guard in one library reaches the watches of the code in another.
    static thread_local CForeignCallWatch* current;
    CForeignCallWatch* const m_outer;
    bool m_failed = false;
};

/// [any] The one way into foreign code: answers what the call answers, or `fallback` when it threw, after catching
/// whatever it threw.
template <class Result, class Call>
Result CallForeign(Result fallback, Call&& call) noexcept {
    try {
        return std::forward<Call>(call)();
    } catch (...) {
        CForeignCallWatch::NoteFailure();
        return fallback;
    }
}

/// [any] The same for a call that answers nothing: false when it threw.
template <class Call>
bool CallForeign(Call&& call) noexcept {
    return CallForeign(false, [&call] {
        std::forward<Call>(call)();
        return true;
    });
}

} // namespace Quarx::Platform
