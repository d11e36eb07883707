/*
 * Counts sixtieths of a second from the monotonic clock, or from a script while a CScriptedTicks
 * exists. Under the script, Delay moves the count forward at once instead of sleeping.
 */
#include "platform/port/Ticks.h"

#include "platform/system/Clock.h"

#include <optional>
#include <thread>

namespace Quarx::Platform::Port {
namespace {

constexpr uint64_t kNanosecondsPerTick = 1'000'000'000 / 60;

std::optional<uint32_t> scriptedTicks;
uint32_t delayedTicks = 0;

} // namespace

uint32_t TickCount() {
    return scriptedTicks ? *scriptedTicks : static_cast<uint32_t>(GetMonotonicTime() / kNanosecondsPerTick);
}

void Delay(uint32_t ticks) {
    if (scriptedTicks) {
        *scriptedTicks += ticks;
        delayedTicks += ticks;
        return;
    }
    std::this_thread::sleep_for(std::chrono::nanoseconds(ticks * kNanosecondsPerTick));
}

CScriptedTicks::CScriptedTicks() {
    // Starts from the present count, so that time does not jump for code that holds an earlier
    // one.
    scriptedTicks = TickCount();
    delayedTicks = 0;
}

CScriptedTicks::~CScriptedTicks() {
    scriptedTicks.reset();
}

uint32_t CScriptedTicks::GetDelayed() const {
    return delayedTicks;
}

} // namespace Quarx::Platform::Port
