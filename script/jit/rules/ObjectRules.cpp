// Freeing, copying and casting objects, and assigning handles.

#include "script/jit/JitShims.h"
#include "script/jit/JitSystemCall.h"
#include "script/jit/rules/JitRules.h"

#include <as_scriptengine.h>

namespace Quarx::AngelScriptEngine::Jit {

using enum ECondition;

namespace {

/// Two moves with a 32-bit displacement each.
constexpr size_t kBytesPerCopiedWord = 12;

asCObjectType& GetType(const JitWriter& code) {
    return GetBehaviourType(code.GetEngine(), code.Current().Pointer<asCTypeInfo>());
}

void FreeReference(JitWriter& code, asCObjectType& type) {
    if (!type.beh.release)
        return code.Mov(code.Variable(0), 0);

    JitSystemCall call(code, JitSystemCall::EPurpose::kReferenceCounting);
    code.Mov(ECX, code.Variable(0));
    call.EmitBehaviourCall(*code.GetEngine().GetScriptFunction(type.beh.release));
    code.Mov(code.Variable(0), 0);
    call.FinishNativeCall();
}

void FreeValue(JitWriter& code, asCObjectType& type) {
    asCScriptEngine* const engine = &code.GetEngine();
    const bool isList = (type.flags & asOBJ_LIST_PATTERN) != 0;
    code.Mov(ECX, code.Variable(0));
    code.Test(ECX);
    code.Unless(kE, [&] {
        if (type.beh.destruct || isList || !code.HasFlag(kSimpleFree))
            code.StorePosition(code.Current());
        if (type.beh.destruct)
            code.EmitStdCall(ShimDestroyAndFree, {engine, ECX, engine->GetScriptFunction(type.beh.destruct)});
        else if (isList)
            code.EmitStdCall(ShimDestroyListAndFree, {engine, ECX, &type});
        else
            code.EmitStdCall(ShimFree, {engine, ECX});
        code.Mov(code.Variable(0), 0);
    });
}

void Free(JitWriter& code) {
    asCObjectType& type = GetType(code);
    if (type.flags & asOBJ_REF)
        FreeReference(code, type);
    else
        FreeValue(code, type);
}

/// The target is on top of the stack, and takes the place of the source beneath it.
void CopyWords(JitWriter& code) {
    code.LoadTop();
    code.CheckNotNull(EAX);
    code.Mov(EDX, Stack(1));
    code.CheckNotNull(EDX);
    code.Add(kStackPointer, kWordBytes);
    code.Mov(Stack(), EAX);
    for (int word = 0; word < code.Current().UnsignedShort(0); ++word) {
        code.ReserveCode(kBytesPerCopiedWord);
        code.Mov(JitMemory::At(EAX, word * kWordBytes), JitMemory::At(EDX, word * kWordBytes), ECX);
    }
}

/// Assigns the handle on top of the stack to the one that EAX points at.
void AssignHandle(JitWriter& code) {
    const asCObjectType& type = GetType(code);
    if (type.flags & (asOBJ_NOCOUNT | asOBJ_VALUE))
        return code.Mov(JitMemory::At(EAX), Stack(), ECX);

    // The new reference comes first, so that an object survives being assigned to its only handle.
    JitSystemCall call(code, JitSystemCall::EPurpose::kReferenceCounting);
    code.Mov(kScratchWord, EAX);
    if (type.beh.addref) {
        code.Mov(ECX, Stack());
        call.EmitBehaviourCall(*code.GetEngine().GetScriptFunction(type.beh.addref));
    }
    if (type.beh.release) {
        code.Mov(EAX, kScratchWord);
        code.Mov(ECX, JitMemory::At(EAX));
        call.EmitBehaviourCall(*code.GetEngine().GetScriptFunction(type.beh.release));
    }
    code.Mov(EAX, kScratchWord);
    code.Mov(JitMemory::At(EAX), Stack(), ECX);
    call.FinishNativeCall();
}

void AssignHandleOnStack(JitWriter& code) {
    code.LoadTop();
    code.Add(kStackPointer, kWordBytes);
    AssignHandle(code);
}

void AssignHandleVariable(JitWriter& code) {
    code.Lea(EAX, code.Variable(0));
    AssignHandle(code);
}

/// The top of the stack points at a script object's handle. The object register is null unless the cast succeeds.
void Cast(JitWriter& code) {
    asCObjectType* const type = code.GetEngine().GetObjectTypeFromTypeId(static_cast<int>(code.Current().Word()));
    code.LoadTop();
    code.Add(kStackPointer, kWordBytes);
    code.Test(EAX);
    code.Unless(kE, [&] {
        code.Mov(ECX, JitMemory::At(EAX));
        code.Test(ECX);
        code.Unless(kE, [&] {
            code.EmitStdCall(ShimCast, {ECX, type});
            code.Mov(Block::kObject, EAX);
            code.Mov(Block::kObjectType, 0);
        });
    });
}

constexpr JitRule kRules[] = {
    {asBC_FREE, Free}, {asBC_COPY, CopyWords}, {asBC_REFCPY, AssignHandleOnStack}, {asBC_RefCpyV, AssignHandleVariable},
    {asBC_Cast, Cast},
};

} // namespace

JitRules GetObjectRules() {
    return kRules;
}

} // namespace Quarx::AngelScriptEngine::Jit
