// Calls, returns and suspension. A shim prepares a script call in the context. The callee's code is then called from
// here where that is possible; otherwise the interpreter finds the call prepared and goes on with it.

#include "script/jit/JitShims.h"
#include "script/jit/JitSystemCall.h"
#include "script/jit/rules/JitRules.h"

#include <as_scriptengine.h>

namespace Quarx::AngelScriptEngine::Jit {

using enum ECondition;

namespace {

constexpr size_t kScriptCallBytes = 256;

asCScriptFunction& GetCallee(const JitWriter& code, int word = 1) {
    return *code.GetEngine().GetScriptFunction(static_cast<int>(code.Current().Word(word)));
}

void ReturnIfNull(JitWriter& code, JitRegister pointer) {
    code.Test(pointer);
    code.EmitSharedReturn(kE);
}

/// Goes on natively only when the callee has returned to this very call: it may also have left for the interpreter.
void EmitAfterScriptCall(JitWriter& code) {
    code.Cmp(Block::kProgramPointer, code.Current().Next().Address());
    code.EmitSharedReturn(kNE);
    code.Cmp(kFramePointer, Block::kFramePointer);
    code.EmitSharedReturn(kNE);
    code.Cmp(Block::kState, State(asEXECUTION_ACTIVE));
    code.EmitSharedReturn(kNE);
    code.Mov(kStackPointer, Block::kStackPointer);
    code.Mov(kValue, Block::kValue);
}

/// ECX holds the callee's entry, or 0, and EDX its argument.
void EnterCallee(JitWriter& code) {
    ReturnIfNull(code, ECX);
    const int argumentBytes = code.PushArgs({kRegisterBlock, EDX});
    code.Call(ECX);
    code.RestoreAfterCall(argumentBytes);
    EmitAfterScriptCall(code);
}

void EmitDirectScriptCall(JitWriter& code, asCScriptFunction& callee) {
    code.EmitStdCall(ShimCallScriptFunction, {Block::kContext, &callee});
    const JitBytecode bytecode(callee);
    if (code.HasFlag(kInterpretCalls) || bytecode.IsEmpty() || !bytecode.At(0).Is(asBC_JitEntry)) {
        code.EmitSharedReturn();
    } else {
        ReturnIfNull(code, EAX);
        code.LoadDirectCallTarget(callee);
        EnterCallee(code);
    }
    code.MarkDeparture();
}

/// The shim finds the callee at run time.
void EmitDynamicScriptCall(JitWriter& code, JitImmediate shim, JitImmediate target) {
    using ScriptData = asCScriptFunction::ScriptFunctionData;
    struct SBytecodeArray : asCArray<asDWORD> {
        using asCArray::array;
    };

    code.ReserveCode(kScriptCallBytes);
    code.StorePosition(code.Current().Next());
    code.EmitStdCall(shim, {Block::kContext, target});
    code.MarkDeparture();
    if (code.HasFlag(kInterpretCalls))
        return code.EmitSharedReturn();

    ReturnIfNull(code, EAX);
    code.Mov(EAX, JitMemory::At(EAX, offsetof(asCScriptFunction, scriptData)));
    code.Mov(ECX, JitMemory::At(EAX, offsetof(ScriptData, jitFunction)));
    code.Mov(EAX, JitMemory::At(EAX, offsetof(ScriptData, byteCode) + offsetof(SBytecodeArray, array)));
    code.Cmp(JitMemory::At(EAX).Sized(8), static_cast<int32_t>(asBC_JitEntry));
    code.EmitSharedReturn(kNE);
    code.Mov(EDX, JitMemory::At(EAX, kWordBytes));
    ReturnIfNull(code, EDX);
    EnterCallee(code);
}

void CallScriptFunction(JitWriter& code) {
    code.ReserveCode(kScriptCallBytes);
    code.StorePosition(code.Current().Next());
    EmitDirectScriptCall(code, GetCallee(code));
}

/// Delegates and registered functions are left to the interpreter, and so is entering the callee.
void CallFunctionHandle(JitWriter& code) {
    code.Mov(ECX, code.Variable(0));
    code.CheckNotNull(ECX);
    code.Cmp(JitMemory::At(ECX, offsetof(asCScriptFunction, funcType)), static_cast<int32_t>(asFUNC_SCRIPT));
    code.ReturnToInterpreter(kNE);
    code.StorePosition(code.Current().Next());
    code.EmitStdCall(ShimCallScriptFunction, {Block::kContext, ECX});
    code.EmitSharedReturn();
    code.MarkDeparture();
}

void CallRegisteredFunction(JitWriter& code) {
    JitSystemCall call(code, JitSystemCall::EPurpose::kOrdinary);
    call.EmitSystemCall(GetCallee(code));
    call.FinishNativeCall();
}

void Return(JitWriter& code) {
    if (code.HasFlag(kInterpretCalls))
        return code.ReturnToInterpreter();
    code.EmitStdCall(ShimReturn, {Block::kContext});
    code.Add(Block::kStackPointer, code.Current().UnsignedShort(0) * kWordBytes);
    code.Mov(Block::kValue, kValue);
    code.EmitSharedReturn();
    code.MarkDeparture();
}

void Suspend(JitWriter& code) {
    if (code.HasFlag(kNoSuspend))
        return;
    if (!code.HasFlag(kCoalesceSuspends) || !code.HasTestedSuspend()) {
        code.Cmp(Block::kNeedsAttention, 0);
        code.Unless(kE, [&] {
            code.StorePosition(code.Current());
            code.EmitStdCall(ShimSuspend, {Block::kContext});
            code.Test(AL);
            code.ReturnToInterpreter(code.Current().Next(), kNE);
        });
        code.NoteSuspendTestWritten();
    }
    code.NoteSuspendTested();
}

/// The word of an ALLOC instruction that holds the constructor's id, which is 0 for none.
constexpr int kConstructorWord = 2;

void AllocateScriptObject(JitWriter& code, asCObjectType& type) {
    asCScriptFunction& constructor = GetCallee(code, kConstructorWord);
    code.ReserveCode(kScriptCallBytes);
    code.StorePosition(code.Current());
    code.EmitStdCall(ShimNewScriptObject, {&type, &constructor, &code.GetEngine(), kRegisterBlock});
    EmitDirectScriptCall(code, constructor);
}

/// The address that receives the object lies on the stack beneath the constructor's arguments, and may be null.
void AllocateRegisteredObject(JitWriter& code, asCObjectType& type) {
    JitSystemCall call(code, JitSystemCall::EPurpose::kOrdinary);
    code.EmitStdCall(ShimAlloc, {&code.GetEngine(), &type});
    code.Mov(kScratchWord, EAX);
    if (code.Current().Word(kConstructorWord) != 0) {
        code.Sub(kStackPointer, kWordBytes);
        code.Mov(Stack(), EAX);
        call.EmitSystemCall(GetCallee(code, kConstructorWord));
    }

    code.ReserveCode(kScriptCallBytes);
    code.Mov(EAX, kScratchWord);
    code.Mov(ECX, Stack());
    code.Add(kStackPointer, kWordBytes);
    code.Cmp(Block::kState, State(asEXECUTION_EXCEPTION));
    code.Unless(kNE, [&] {
        code.EmitStdCall(ShimFree, {&code.GetEngine(), EAX});
        code.Clear(ECX);
    });
    code.Test(ECX);
    code.Unless(kE, [&] { code.Mov(JitMemory::At(ECX), EAX); });
    call.FinishNativeCall();
}

void Allocate(JitWriter& code) {
    asCObjectType& type = *code.Current().Pointer<asCObjectType>();
    if (type.flags & asOBJ_SCRIPT_OBJECT)
        AllocateScriptObject(code, type);
    else
        AllocateRegisteredObject(code, type);
}

constexpr JitRule kRules[] = {
    {asBC_CALL, CallScriptFunction},
    {asBC_CALLINTF, [](JitWriter& code) { EmitDynamicScriptCall(code, ShimCallInterfaceMethod, &GetCallee(code)); }},
    {asBC_CALLBND, [](JitWriter& code) { EmitDynamicScriptCall(code, ShimCallBound, code.Current().Word()); }},
    {asBC_CallPtr, CallFunctionHandle},
    {asBC_CALLSYS, CallRegisteredFunction},
    {asBC_Thiscall1, CallRegisteredFunction},
    {asBC_ALLOC, Allocate},
    {asBC_RET, Return},
    {asBC_SUSPEND, Suspend},
};

} // namespace

JitRules GetCallRules() {
    return kRules;
}

} // namespace Quarx::AngelScriptEngine::Jit
