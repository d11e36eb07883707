#pragma once

#include "foundation/core/Command.h"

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
};

} // namespace Quarx::System
