#pragma once

#include "foundation/core/Command.h"

#include <deque>
#include <mutex>

namespace Quarx::System {

/// [any] The mailbox of a thread invoker: commands are posted on any thread and run by its owner. No lock is held while
/// a command runs or dies.
class CCommandQueue {
public:
    CCommandQueue() = default;
    ~CCommandQueue() { Clear(); }

    void Post(Core::ICommand* command, bool owned);

    /// Puts the command ahead of all others, runs `wakeUp` (which must not use the queue) and blocks.
    /// True when the command ran, false when it was dropped.
    bool PostFirstAndWait(Core::ICommand* command, bool owned, Core::ICommand& wakeUp);

    /// [owner] Runs the command at the front; false when there is none.
    bool RunNext();

    /// Drops every command and releases those who wait for one.
    void Clear();

private:
    struct SWaiter;
    struct SEntry {
        void Finish(bool ran) const;

        Core::ICommand* command;
        bool owned;
        SWaiter* waiter;
    };

    std::mutex m_mutex;
    std::deque<SEntry> m_entries;
};

} // namespace Quarx::System
