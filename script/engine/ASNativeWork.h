#pragma once

#include "script/engine/ScriptBounds.h"

#include <cstdint>

namespace Quarx::AngelScriptEngine {

/// [script] Whether the run that called the running native function may go on. Once it passed a bound, it is
/// aborted with the message of that bound, and the native function returns at once. True outside a run.
bool ScriptRunMayGoOn();

/// [script] How often native work on this thread has looked at its run's bounds: the measure by which tests see that
/// a native call counted its work.
std::uint64_t CountBoundChecks();

/// [script] Work that short native calls do, counted across the calls of the run on this thread: a run of straight
/// statements, which the library does not stop at, looks at its bounds every `kMaxNativeWorkBetweenChecks` units of
/// it. A run that passed a bound is aborted, and stops once the native call returns. A unit is about one byte copied
/// or compared.
void CountRunWork(std::uint64_t units);

/// [script] The work of one long native call, counted so that the run's bounds act inside the call. A unit is
/// about one comparison of characters or elements.
class CNativeWork {
public:
    /// False once the run must stop; the caller then returns at once, with any value.
    bool Add(std::uint64_t units) {
        m_units += units;
        return m_units < kMaxNativeWorkBetweenChecks || Check();
    }
    /// Whether `Add` answered false once.
    bool Stopped() const { return m_stopped; }

private:
    bool Check() {
        m_units = 0;
        m_stopped = m_stopped || !ScriptRunMayGoOn();
        return !m_stopped;
    }

    std::uint64_t m_units = 0;
    bool m_stopped = false;
};

} // namespace Quarx::AngelScriptEngine
