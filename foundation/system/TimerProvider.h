#pragma once

#include "foundation/core/Command.h"

#include <atomic>
#include <cstdint>

namespace Quarx::System {

/// Runs commands periodically, on a thread of its choice. The command's address is the timer's key.
class ITimerProvider {
public:
    virtual ~ITimerProvider() = default;

    /// Starts the command's timer or changes its period. The command is borrowed until the timer is killed.
    virtual void SetTimer(int32_t periodMilliseconds, Core::ICommand* command) = 0;

    /// Stops the command's timer. Deletes the command when asked to, whether or not it had one.
    virtual void KillTimer(Core::ICommand* command, bool deleteCommand) = 0;

    /// The same as `SetTimer`, for a command that looks only at a flag that any thread may raise: while the flag is
    /// down the timer need not wake its thread, and whoever raises it calls `WakeForFlags`. The flag is borrowed until
    /// the timer is killed. A provider that cannot sleep through such a timer ticks it as any other.
    virtual void SetFlagTimer(int32_t periodMilliseconds, Core::ICommand* command, const std::atomic<bool>& /*flag*/) {
        SetTimer(periodMilliseconds, command);
    }

    /// [any] Has the timers' thread look at the flags again, so that a raised one runs its
    /// command now or at its next tick. Takes no lock, allocates nothing and waits for nothing.
    virtual void WakeForFlags() {}
};

} // namespace Quarx::System
