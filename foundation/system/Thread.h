#pragma once

#include "foundation/core/Command.h"
#include "foundation/core/Ownership.h"

#include <atomic>
#include <cstdint>
#include <pthread.h>

namespace Quarx::System {

/// One thread that runs a routine. Its owner starts it, and joins it before destroying the object.
class CThread {
public:
    using Id = pthread_t;
    using Routine = int32_t (*)(void* argument);

    CThread(Routine routine, void* argument, bool startNow);
    virtual ~CThread() = default;

    /// 0, or the system's error number.
    virtual int32_t Start();

    /// Asks for cancellation, which unwinds the thread at its next cancellation point. Does not wait.
    virtual void Stop();

    /// [any]
    virtual bool IsCurrentThread() const;

    /// Waits for the thread's end when the time-out is -1; with any other it returns at once.
    virtual void Join(int32_t timeOutMilliseconds);

    /// [any] 0 before the start and after the join.
    virtual Id GetThreadId() const { return m_id; }

    static Id GetCurrentThreadId() { return pthread_self(); }
    static bool IsSameThread(Id a, Id b) { return pthread_equal(a, b) != 0; }
    static int32_t JoinThread(Id id) { return pthread_join(id, nullptr); }

    /// The fraction runs from 0, the lowest priority of the thread's scheduling policy, to 1, the highest.
    static bool SetThreadPriority(Id id, float fraction);

    /// A routine whose argument is a `TOwnership<ICommand>` on the heap: runs the command and deletes the holder.
    static int32_t ExecuteOwnedCommand(void* holder);

private:
    static void* Enter(void* thread);

    std::atomic<Id> m_id{};
    void* m_argument;
    Routine m_routine;
};

/// A thread whose body is a command.
class CCommandThread : public CThread {
public:
    CCommandThread(Core::ICommand* command, bool owned, bool startNow);

private:
    static int32_t RunCommand(void* thread);

    Core::TOwnership<Core::ICommand> m_command;
};

} // namespace Quarx::System
