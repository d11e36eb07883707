#pragma once

#include "foundation/core/Command.h"

namespace Quarx::System {

/// [any] Runs commands on the thread that it serves.
/// An owned command is deleted after it ran or was dropped; any other must be kept alive until then.
class IThreadInvoker {
public:
    virtual ~IThreadInvoker() = default;

    /// Returns after the command has run, which is at once on the invoker's own thread. False when it did not run.
    virtual bool InvokeAndWait(Core::ICommand* command, bool owned) = 0;

    /// Queues the command and returns at once. False when it could not be queued.
    virtual bool Invoke(Core::ICommand* command, bool owned) = 0;

    virtual bool IsInvokerThread() const = 0;
};

} // namespace Quarx::System
