#include "script/jit/JitSystemCall.h"

#include "script/jit/JitError.h"
#include "script/jit/JitShims.h"

#include <as_scriptengine.h>

namespace Quarx::AngelScriptEngine::Jit {

using enum ECondition;

namespace {

/// A call with all that surrounds it, the rest of its instruction included, but for the pushes of its arguments.
constexpr size_t kCallBytes = 512;
constexpr size_t kBytesPerArgumentWord = 6;

bool HasObject(const asSSystemFunctionInterface& native) {
    return native.callConv >= ICC_THISCALL;
}

/// In the order of the C++ function's parameters. The script stack holds the first argument at its lowest address.
JitEmitter::Arguments ListArguments(asCScriptFunction& function, int firstWord) {
    const asSSystemFunctionInterface& native = *function.sysFuncIntf;
    JitEmitter::Arguments arguments;
    if (native.hostReturnInMemory)
        arguments.push_back(Stack(firstWord));
    if (HasObject(native) && native.callConv != ICC_CDECL_OBJLAST)
        arguments.push_back(ECX);
    for (int word = 0; word < native.paramSize; ++word)
        arguments.push_back(Stack(firstWord + function.DoesReturnOnStack() + word));
    if (native.callConv == ICC_CDECL_OBJLAST)
        arguments.push_back(ECX);
    return arguments;
}

int GetBytesRemovedByCallee(const asSSystemFunctionInterface& native, int argumentBytes) {
    if (native.callConv == ICC_STDCALL)
        return argumentBytes;
    return native.hostReturnInMemory ? kWordBytes : 0;
}

} // namespace

asCObjectType& GetBehaviourType(asCScriptEngine& engine, asCTypeInfo* type) {
    asCObjectType* const objectType = CastToObjectType(type);
    return objectType ? *objectType : engine.functionBehaviours;
}

JitSystemCall::JitSystemCall(JitWriter& code, EPurpose purpose) : m_code(code) {
    const bool isBare = purpose == EPurpose::kReferenceCounting && code.HasFlag(kFastReferences);
    m_recordsCall = !isBare && !code.HasFlag(kNoCallRecord);
    m_checksSuspend = !isBare && !code.HasFlag(kNoSuspend);
}

bool JitSystemCall::CanCallDirectly(asCScriptFunction& function) const {
    // Templates are instantiated, and their factories compiled, while the application still registers things.
    // How a function takes and returns its values is worked out only afterwards.
    if (!m_code.GetEngine().isPrepared)
        return false;

    const asSSystemFunctionInterface& native = *function.sysFuncIntf;
    const bool hasPlainArguments =
        !native.takesObjByVal && native.cleanArgs.GetLength() == 0 && !native.paramAutoHandles.Exists(true);
    const bool hasPlainResult = native.hostReturnSize <= 2 && !(native.hostReturnFloat && function.DoesReturnOnStack());
    const bool hasPlainObject = native.compositeOffset == 0 && !native.isCompositeIndirect;
    const bool hasPlainConvention = native.callConv == ICC_CDECL || native.callConv == ICC_STDCALL ||
                                    native.callConv == ICC_THISCALL || native.callConv == ICC_CDECL_OBJLAST ||
                                    native.callConv == ICC_CDECL_OBJFIRST;
    return hasPlainArguments && hasPlainResult && hasPlainObject && hasPlainConvention;
}

void JitSystemCall::EmitSystemCall(asCScriptFunction& function) {
    const asSSystemFunctionInterface& native = *function.sysFuncIntf;
    m_code.ReserveCode(kCallBytes + static_cast<size_t>(native.paramSize) * kBytesPerArgumentWord);
    if (!CanCallDirectly(function))
        return EmitGenericCall(function);

    const bool objectIsOnStack = HasObject(native) && !native.auxiliary;
    if (objectIsOnStack) {
        m_code.Mov(ECX, Stack());
        m_code.CheckNotNull(ECX);
    } else if (HasObject(native)) {
        m_code.Mov(ECX, native.auxiliary);
    }
    EmitDirectCall(function, objectIsOnStack);
    m_code.Add(kStackPointer, (objectIsOnStack + function.DoesReturnOnStack() + native.paramSize) * kWordBytes);
}

void JitSystemCall::EmitBehaviourCall(asCScriptFunction& behaviour) {
    if (behaviour.sysFuncIntf->returnAutoHandle)
        throw JitError("Auto handle returns not permitted here.");
    if (behaviour.DoesReturnOnStack())
        throw JitError("Destructible returns not permitted here.");

    m_code.ReserveCode(kCallBytes);
    m_code.Test(ECX);
    const auto noObject = m_code.JumpFarForward(kE);
    if (CanCallDirectly(behaviour) && behaviour.sysFuncIntf->hostReturnSize == 0) {
        EmitDirectCall(behaviour, 0);
    } else {
        // The general routine would want the object on the script stack, and overwrite the value register.
        PrepareNativeCall(behaviour);
        m_code.EmitStdCall(ShimCallObjectMethod, {&m_code.GetEngine(), ECX, &behaviour});
        ClearCallRecord();
    }
    m_code.PatchJump(noObject);
}

void JitSystemCall::PrepareNativeCall(asCScriptFunction& function) {
    if (!m_code.HasFlag(kNoFpuReset))
        m_code.Fninit();
    m_code.StorePosition(m_code.Current());
    if (m_recordsCall)
        m_code.Mov(Block::kCalledFunction, &function);
}

void JitSystemCall::ClearCallRecord() {
    if (m_recordsCall)
        m_code.Mov(Block::kCalledFunction, 0);
}

void JitSystemCall::EmitGenericCall(asCScriptFunction& function) {
    PrepareNativeCall(function);
    m_code.EmitStdCall(ShimCallSystemFunction, {function.id, Block::kContext});
    m_code.Lea(kStackPointer, Stack().Indexed(EAX, kWordBytes));
    m_code.Mov(kValue, Block::kValue);
    ClearCallRecord();
}

void JitSystemCall::EmitDirectCall(asCScriptFunction& function, int firstWord) {
    const asSSystemFunctionInterface& native = *function.sysFuncIntf;
    PrepareNativeCall(function);
    m_code.Add(ECX, native.baseOffset);
    const int argumentBytes = m_code.PushArgs(ListArguments(function, firstWord));
    m_code.Call(native.func);

    // The handler for C++ exceptions, in the form that JitUnwindTable looks for.
    const auto returned = m_code.JumpForward();
    m_code.RestoreAfterCall(argumentBytes);
    m_code.EmitStdCall(ShimCatch, {Block::kContext, &function, EAX});
    const auto caught = m_code.JumpForward();

    m_code.PatchJump(returned);
    m_code.RestoreAfterCall(argumentBytes, GetBytesRemovedByCallee(native, argumentBytes));
    ClearCallRecord();
    StoreCallResult(function, Stack(firstWord));
    m_code.PatchJump(caught);
}

void JitSystemCall::StoreCallResult(asCScriptFunction& function, JitMemory returnLocation) {
    const asSSystemFunctionInterface& native = *function.sysFuncIntf;
    if (function.DoesReturnOnStack()) {
        StoreObject(function, returnLocation);
    } else if (function.returnType.IsObjectHandle() && !function.returnType.IsReference()) {
        StoreHandle(function);
    } else if (native.hostReturnFloat) {
        m_code.Fstp(Block::kValue.Sized(native.hostReturnSize == 1 ? 32 : 64));
        m_code.Mov(kValue, Block::kValue);
    } else if (native.hostReturnSize > 0) {
        m_code.Mov(kValue, EAX);
        if (native.hostReturnSize == 2)
            m_code.Mov(Block::kValue.High(), EDX);
    }
}

void JitSystemCall::StoreHandle(asCScriptFunction& function) {
    // After an exception the context needs the type to release the handle.
    asCTypeInfo* const type = function.returnType.GetTypeInfo();
    m_code.Mov(Block::kObject, EAX);
    m_code.Mov(Block::kObjectType, static_cast<asITypeInfo*>(type));
    if (!function.sysFuncIntf->returnAutoHandle)
        return;

    asCScriptEngine& engine = m_code.GetEngine();
    asCScriptFunction* const addReference = engine.GetScriptFunction(GetBehaviourType(engine, type).beh.addref);
    m_code.Test(EAX);
    m_code.Unless(kE, [&] { m_code.EmitStdCall(ShimCallObjectMethod, {&engine, EAX, addReference}); });
}

void JitSystemCall::StoreObject(asCScriptFunction& function, JitMemory returnLocation) {
    const asSSystemFunctionInterface& native = *function.sysFuncIntf;
    if (!native.hostReturnInMemory) {
        m_code.Mov(ECX, returnLocation);
        m_code.Mov(JitMemory::At(ECX), EAX);
        if (native.hostReturnSize == 2)
            m_code.Mov(JitMemory::At(ECX).High(), EDX);
    }

    // A function that raised a script exception still returned a value, which the script will never own.
    asCScriptEngine& engine = m_code.GetEngine();
    if (const int destructor = GetBehaviourType(engine, function.returnType.GetTypeInfo()).beh.destruct) {
        m_code.Cmp(Block::kState, State(asEXECUTION_EXCEPTION));
        m_code.Unless(kNE, [&] {
            m_code.EmitStdCall(ShimCallObjectMethod, {&engine, returnLocation, engine.GetScriptFunction(destructor)});
        });
    }
}

// The library raises the context's flag whenever a native call raises an exception or asks to suspend, and its
// interpreter looks at neither unless the flag is raised; so a call that did neither costs one test. With code for a
// raised flag, that one test decides both, so that a flag raised from another thread in between cannot leave the run
// without that code.
void JitSystemCall::FinishNativeCall(const std::function<void()>& onAttention) {
    const JitInstruction next = m_code.Current().Next();
    const auto leaveUnlessActive = [&] {
        m_code.Cmp(Block::kState, State(asEXECUTION_ACTIVE));
        m_code.ReturnToInterpreter(next, kNE);
        if (!m_checksSuspend)
            return;
        m_code.Cmp(Block::kSuspendRequested, 0);
        m_code.Unless(kE, [&] { m_code.Mov(Block::kState, State(asEXECUTION_SUSPENDED)); });
        m_code.ReturnToInterpreter(next, kNE);
    };
    m_code.Cmp(Block::kNeedsAttention, 0);
    if (!onAttention)
        return m_code.Unless(kE, leaveUnlessActive);

    const auto lowered = m_code.JumpFarForward(kE);
    onAttention();
    m_code.ReserveCode(kCallBytes);
    leaveUnlessActive();
    m_code.PatchJump(lowered);
}

} // namespace Quarx::AngelScriptEngine::Jit
