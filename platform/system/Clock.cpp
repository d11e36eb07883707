#include "platform/system/Clock.h"

#include <atomic>
#include <cmath>
#include <ctime>

namespace Quarx::Platform {
namespace {

constexpr uint64_t kNoManualTime = 0;

std::atomic<uint64_t> manualTime = kNoManualTime;

// Keeps the time from jumping back when a manual clock that ran ahead goes away.
std::atomic<uint64_t> lead = 0;

// Only grows, whichever thread keeps a reading first.
std::atomic<uint64_t> kept = 0;

constexpr uint64_t kNanosecondsPerSecond = 1'000'000'000;

// The clock of `std::chrono::steady_clock`, read without its wrapper, since a script run may read it.
uint64_t GetRunningTime() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * kNanosecondsPerSecond + static_cast<uint64_t>(now.tv_nsec) +
           lead.load(std::memory_order_acquire);
}

} // namespace

uint64_t GetMonotonicTime() {
    const uint64_t manual = manualTime.load(std::memory_order_acquire);
    return manual != kNoManualTime ? manual : GetRunningTime();
}

uint64_t KeepMonotonicTime() {
    const uint64_t now = GetMonotonicTime();
    uint64_t before = kept.load(std::memory_order_relaxed);
    while (before < now && !kept.compare_exchange_weak(before, now, std::memory_order_relaxed))
        ;
    return now;
}

uint64_t GetKeptMonotonicTime() {
    const uint64_t manual = manualTime.load(std::memory_order_acquire);
    return manual != kNoManualTime ? manual : kept.load(std::memory_order_relaxed);
}

CManualClock::CManualClock() {
    manualTime = GetRunningTime();
}

CManualClock::~CManualClock() {
    const uint64_t running = GetRunningTime();
    if (manualTime > running)
        lead += manualTime - running;
    manualTime = kNoManualTime;
}

void CManualClock::Advance(double milliseconds) {
    manualTime += static_cast<uint64_t>(std::llround(milliseconds * kNanosecondsPerMillisecond));
}

} // namespace Quarx::Platform
