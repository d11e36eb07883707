#pragma once

#include <cstdint>

namespace Quarx::Platform {

constexpr uint64_t kNanosecondsPerMillisecond = 1'000'000;

/// [any] Nanoseconds since some moment in the past; never runs backwards.
uint64_t GetMonotonicTime();

/// Seam for tests: while one exists, the monotonic time stands still but for `Advance`. One at a time.
/// Threads that sleep until a deadline notice an advance when they next wake.
class CManualClock {
public:
    CManualClock();
    ~CManualClock();
    CManualClock(const CManualClock&) = delete;
    CManualClock& operator=(const CManualClock&) = delete;

    /// [any]
    void Advance(double milliseconds);
};

} // namespace Quarx::Platform
