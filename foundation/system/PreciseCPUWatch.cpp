/*
 * Takes readings of the monotonic clock at start and stop; the elapsed time is their difference in
 * nanoseconds, which the other units scale.
 */
#include "foundation/system/PreciseCPUWatch.h"

#include "platform/system/Clock.h"

namespace Quarx::System {

void CPreciseCPUWatch::Start() {
    m_running = true;
    m_start = Platform::GetMonotonicTime();
}

void CPreciseCPUWatch::Stop() {
    m_stop = Platform::GetMonotonicTime();
    m_running = false;
}

void CPreciseCPUWatch::Reset() {
    Stop();
    // Equal readings make the difference zero.
    m_start = m_stop;
}

uint64_t CPreciseCPUWatch::GetElapsedNanoseconds() const {
    // The stop reading is stale during a run, so the present time stands in for it.
    return (m_running ? Platform::GetMonotonicTime() : m_stop) - m_start;
}

double CPreciseCPUWatch::GetElapsedMilliseconds() const {
    return static_cast<double>(GetElapsedNanoseconds()) / Platform::kNanosecondsPerMillisecond;
}

double CPreciseCPUWatch::GetElapsedSeconds() const {
    constexpr double kNanosecondsPerSecond = 1e9;
    return static_cast<double>(GetElapsedNanoseconds()) / kNanosecondsPerSecond;
}

} // namespace Quarx::System
