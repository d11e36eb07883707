#pragma once

#include <cstdint>

namespace Quarx::Platform {

constexpr uint64_t kNanosecondsPerMillisecond = 1'000'000;

/// [any] Nanoseconds since some moment in the past; never runs backwards.
uint64_t GetMonotonicTime();

/// [any] Reads the clock as `GetMonotonicTime` does, and keeps the reading for `GetKeptMonotonicTime`.
uint64_t KeepMonotonicTime();

/// [any] A time no later than now, without reading the clock: a manual clock's time while one exists, else the latest
/// reading that `KeepMonotonicTime` kept on any thread (0 before the first). It is as recent as the last keeping.
uint64_t GetKeptMonotonicTime();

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
