#pragma once

#include "platform/system/StandardDescriptors.h"

#include <cfenv>
#include <utility>

// Calls into the code of other makers: hosted plug-ins, their modules and their interfaces. What they throw is theirs:
// nothing of it may cross into the host, whose callers know nothing of it and would end the process. Nor may the
// floating-point environment that they leave behind (traps, rounding): the host's own arithmetic counts on the default;
// nor what they did to the standard descriptors, which carry what the host writes.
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

/// Where a call into foreign code goes, so that the process can say so when it ends there. Every member may be null.
struct SForeignCallSite {
    /// An address in the foreign module: the function called, or the table of methods of the object called.
    const void* code = nullptr;
    /// The module's file, where no code of it is known yet (while it is loaded).
    const char* module = nullptr;
    /// The call in the interface's own words ("effOpen", "process"), as text that outlives the call.
    const char* call = nullptr;
};

/// The call into foreign code that a thread is in while it lives. The innermost one can be read from a signal handler
/// of that thread: it is held in the thread's static storage, which reading does not allocate.
class CForeignCallFrame {
public:
    explicit CForeignCallFrame(const SForeignCallSite& site) noexcept : m_site(site), m_outer(innermost) {
        innermost = this;
    }
    ~CForeignCallFrame() { innermost = m_outer; }
    CForeignCallFrame(const CForeignCallFrame&) = delete;
    CForeignCallFrame& operator=(const CForeignCallFrame&) = delete;

    const SForeignCallSite& GetSite() const { return m_site; }

    /// [any] The innermost call of the calling thread; null when it runs none.
    static const CForeignCallFrame* GetInnermost() { return innermost; }

private:
    /// Defined in one library, for the same reason as the watches.
    [[gnu::tls_model("initial-exec")]] static thread_local CForeignCallFrame* innermost;
    const SForeignCallSite m_site;
    CForeignCallFrame* const m_outer;
};

/// Puts back, when it ends, the floating-point environment (exception masks, rounding, flags) that the thread had when
/// it began.
class CFloatingPointKeeper {
public:
    CFloatingPointKeeper() noexcept { std::fegetenv(&m_saved); }
    ~CFloatingPointKeeper() { std::fesetenv(&m_saved); }
    CFloatingPointKeeper(const CFloatingPointKeeper&) = delete;
    CFloatingPointKeeper& operator=(const CFloatingPointKeeper&) = delete;

private:
    std::fenv_t m_saved;
};

/// Puts back, when it ends, the standard descriptors that the thread keeps (`StandardDescriptors::Keep`).
class CStandardDescriptorsKeeper {
public:
    CStandardDescriptorsKeeper() noexcept = default;
    ~CStandardDescriptorsKeeper() { StandardDescriptors::PutBack(); }
    CStandardDescriptorsKeeper(const CStandardDescriptorsKeeper&) = delete;
    CStandardDescriptorsKeeper& operator=(const CStandardDescriptorsKeeper&) = delete;
};

/// [any] The one way into foreign code: answers what the call answers, or `fallback` when it threw, after catching
/// whatever it threw. The caller's floating-point environment is the same after the call as before it, and so are the
/// standard descriptors on the thread that keeps them.
template <class Result, class Call>
Result CallForeign(const SForeignCallSite& site, Result fallback, Call&& call) noexcept {
    const CStandardDescriptorsKeeper descriptors;
    const CFloatingPointKeeper environment;
    const CForeignCallFrame frame(site);
    try {
        return std::forward<Call>(call)();
    } catch (...) {
        CForeignCallWatch::NoteFailure();
        return fallback;
    }
}

/// [any] The same for a call of unknown place.
template <class Result, class Call>
Result CallForeign(Result fallback, Call&& call) noexcept {
    return CallForeign(SForeignCallSite{}, std::move(fallback), std::forward<Call>(call));
}

/// [any] The same for a call that answers nothing: false when it threw.
template <class Call>
bool CallForeign(const SForeignCallSite& site, Call&& call) noexcept {
    return CallForeign(site, false, [&call] {
        std::forward<Call>(call)();
        return true;
    });
}

/// [any]
template <class Call>
bool CallForeign(Call&& call) noexcept {
    return CallForeign(SForeignCallSite{}, std::forward<Call>(call));
}

/// The table of methods of a foreign object, which lies in the module that made it.
inline const void* GetMethodTable(const void* object) {
    return object ? *static_cast<const void* const*>(object) : nullptr;
}

} // namespace Quarx::Platform
