#pragma once

#include <cstdint>

namespace Quarx::System {

/// A stopwatch over the platform's monotonic clock. It starts out stopped, at zero.
class CPreciseCPUWatch {
public:
    /// Measures anew from now.
    void Start();
    void Stop();
    /// Stopped, at zero.
    void Reset();

    bool IsRunning() const { return m_running; }
    uint64_t GetElapsedNanoseconds() const;
    double GetElapsedMilliseconds() const;
    double GetElapsedSeconds() const;

private:
    uint64_t m_start = 0;
    uint64_t m_stop = 0;
    bool m_running = false;
};

} // namespace Quarx::System
