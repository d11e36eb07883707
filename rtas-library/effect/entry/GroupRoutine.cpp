/*
 * Runs a routine's functor if a group exists, under the group's lock when the caller asks and the
 * lock level is not 0.
 */
#include "rtas-library/effect/entry/GroupRoutine.h"

#include <optional>

namespace {

constexpr int32_t kRoutineScopeFlag = 0;

Result Dispatch(SGenFuncRetLong& functor, bool withScope) {
    [[maybe_unused]] const auto scope = withScope ? std::optional(CRoutineScope(kRoutineScopeFlag)) : std::nullopt;
    return DispatchCatchingErrors(functor);
}

} // namespace

Result RunGroupRoutine(SGenFuncRetLong& functor, bool withScope, bool withLock) {
    CProcessGroupInterface* group = GetPlugInGroup();
    if (!group)
        return kErrorNoProcessGroup;
    if (!withLock || CProcessGroupInterface::GetLockLevel() == 0)
        return Dispatch(functor, withScope);
    group->Lock();
    // Unlock is reached after a failure too, because Dispatch answers errors as result codes.
    const Result result = Dispatch(functor, withScope);
    group->Unlock();
    return result;
}
