#include "platform/system/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace Quarx::Platform {
namespace {

constexpr uint64_t kNoManualTime = 0;

std::atomic<uint64_t> manualTime = kNoManualTime;

// Keeps the time from jumping back when a manual clock that ran ahead goes away.
std::atomic<uint64_t> lead = 0;

uint64_t GetRunningTime() {
    const std::chrono::nanoseconds now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(now.count()) + lead;
}

} // namespace

uint64_t GetMonotonicTime() {
    const uint64_t manual = manualTime;
    return manual != kNoManualTime ? manual : GetRunningTime();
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
