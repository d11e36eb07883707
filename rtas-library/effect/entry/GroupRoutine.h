#pragma once

#include "rtas-library/DAEError.h"
#include "rtas-library/ProcessGroupInterface.h"
#include "rtas-library/ProcessType.h"

#include <functional>
#include <tuple>

/// Marks the span of a routine on the stack. No routine of this library acts on it.
class CRoutineScope {
public:
    explicit CRoutineScope(int32_t flag) : m_flagged(flag != 0) {}

private:
    bool m_flagged;
};

/// How a routine guards its operation.
struct SRoutineKind {
    bool withScope;
    int32_t lockAboveLevel;
};

constexpr SRoutineKind kScopedLocked = {true, 0};
constexpr SRoutineKind kLocked = {false, 0};
constexpr SRoutineKind kLockedFromDefault = {false, CProcessGroupInterface::kDefaultLockLevel - 1};
constexpr SRoutineKind kScopedLockedFromDefault = {true, CProcessGroupInterface::kDefaultLockLevel - 1};
constexpr SRoutineKind kLockedAboveDefault = {false, CProcessGroupInterface::kDefaultLockLevel};
constexpr SRoutineKind kScopedLockedAboveDefault = {true, CProcessGroupInterface::kDefaultLockLevel};

/// Runs the functor, unless there is no group. No exception leaves it, and the lock is left as it was.
Result RunGroupRoutine(SGenFuncRetLong& functor, bool withScope, bool withLock);

/// The class of which an operation is a member, or which a function takes as its first argument.
template <class Owner, class Signature>
Owner* GetOperationOwner(Signature Owner::*);
template <class Owner, class... Parameters>
Owner* GetOperationOwner(Result (*)(Owner&, Parameters...));

template <auto Operation, class Object>
concept OperationOf = std::is_convertible_v<Object*, decltype(GetOperationOwner(Operation))>;

// The leading arguments of a routine lead from the group to the object that the operation belongs to.

template <auto Operation, class... Arguments>
requires OperationOf<Operation, CProcessGroupInterface> Result CallOperation(CProcessGroupInterface& group,
                                                                             Arguments... arguments) {
    return std::invoke(Operation, group, arguments...);
}

template <auto Operation, class... Arguments>
requires OperationOf<Operation, CProcessType> Result CallOperation(CProcessGroupInterface& group, TypeID type,
                                                                   Arguments... arguments) {
    return std::invoke(Operation, group.GetProcessType(type), arguments...);
}

template <auto Operation, class... Arguments>
requires OperationOf<Operation, CProcess> Result CallOperation(CProcessGroupInterface& group, TypeID type, ProcessID id,
                                                               Arguments... arguments) {
    CProcess* process = group.GetProcessType(type).FindProcess(id);
    return process ? std::invoke(Operation, *process, arguments...) : kErrorNoSuchProcess;
}

/// A routine's operation with the host's arguments, for the group of the moment. It lives on the stack.
template <auto Operation, class... Arguments>
struct TGroupFunc final : SGenFuncRetLong {
    explicit TGroupFunc(Arguments... given) : arguments(given...) {}

    Result operator()() override {
        return std::apply([](Arguments... each) { return CallOperation<Operation>(*GetPlugInGroup(), each...); },
                          arguments);
    }

    std::tuple<Arguments...> arguments;
};

template <auto Operation, SRoutineKind Kind, class... Arguments>
Result EntryRoutine(Arguments... arguments) {
    TGroupFunc<Operation, Arguments...> functor(arguments...);
    const bool withLock = Kind.lockAboveLevel == 0 || CProcessGroupInterface::GetLockLevel() > Kind.lockAboveLevel;
    return RunGroupRoutine(functor, Kind.withScope, withLock);
}
