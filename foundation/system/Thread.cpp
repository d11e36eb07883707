/*
 * Wraps a POSIX thread around a routine or a command. The stored identifier tells whether there is
 * a thread to cancel or join: both the starter and the new thread store it, and a successful join
 * clears it.
 */
#include "foundation/system/Thread.h"

#include "foundation/system/Event.h"

#include <memory>
#include <sched.h>

namespace Quarx::System {

CThread::CThread(Routine routine, void* argument, bool startNow) : m_argument(argument), m_routine(routine) {
    if (startNow)
        CThread::Start();
}

int32_t CThread::Start() {
    Id id{};
    const int status = pthread_create(&id, nullptr, &CThread::Enter, this);
    // A failed creation leaves `id` undefined, so it is stored only on success.
    if (status == 0)
        m_id = id;
    return status;
}

void* CThread::Enter(void* thread) {
    auto& self = *static_cast<CThread*>(thread);
    // The routine may ask `IsCurrentThread` before `Start` has stored the identifier.
    self.m_id = GetCurrentThreadId();
    if (self.m_routine)
        self.m_routine(self.m_argument);
    return nullptr;
}

void CThread::Stop() {
    if (const Id id = m_id)
        pthread_cancel(id);
}

bool CThread::IsCurrentThread() const {
    return IsSameThread(m_id, GetCurrentThreadId());
}

void CThread::Join(int32_t timeOutMilliseconds) {
    // The system hands the identifier of a joined thread to the next one that is created.
    if (const Id id = m_id; id && timeOutMilliseconds == kInfinite && JoinThread(id) == 0)
        m_id = Id{};
}

bool CThread::SetThreadPriority(Id id, float fraction) {
    int policy = 0;
    sched_param parameters{};
    if (pthread_getschedparam(id, &policy, &parameters) != 0)
        return false;
    const int lowest = sched_get_priority_min(policy);
    const auto range = static_cast<float>(sched_get_priority_max(policy) - lowest);
    // With priorities from 1 to 99 and a fraction of 0.5, this gives 1 + 49 = 50.
    parameters.sched_priority = lowest + static_cast<int>(range * fraction);
    return pthread_setschedparam(id, policy, &parameters) == 0;
}

int32_t CThread::ExecuteOwnedCommand(void* holder) {
    // Takes the holder over at once, so that it is deleted even if the command throws.
    const std::unique_ptr<Core::TOwnership<Core::ICommand>> command(
        static_cast<Core::TOwnership<Core::ICommand>*>(holder));
    if (command && command->Get())
        command->Get()->Execute();
    return 0;
}

// The base must not start the thread itself, because `m_command` is constructed only after it and
// the new thread could run before that. The body starts it once the member exists.
CCommandThread::CCommandThread(Core::ICommand* command, bool owned, bool startNow)
    : CThread(&CCommandThread::RunCommand, this, false), m_command(command, owned) {
    if (startNow)
        CThread::Start();
}

int32_t CCommandThread::RunCommand(void* thread) {
    // There is no check for null here, so the thread needs a command.
    static_cast<CCommandThread*>(thread)->m_command.Get()->Execute();
    return 0;
}

} // namespace Quarx::System
