#pragma once

#include <cstdint>

namespace Quarx::Platform::Port {

/// [main] Sixtieths of a second since some moment in the past.
uint32_t TickCount();

/// Waits for the ticks to pass.
void Delay(uint32_t ticks);

/// Seam for tests: while one exists, the tick count stands still but for `Delay`, which advances it and returns at
/// once. One at a time.
class CScriptedTicks {
public:
    CScriptedTicks();
    ~CScriptedTicks();
    CScriptedTicks(const CScriptedTicks&) = delete;
    CScriptedTicks& operator=(const CScriptedTicks&) = delete;

    /// What `Delay` waited for since the seam was made.
    uint32_t GetDelayed() const;
};

} // namespace Quarx::Platform::Port
