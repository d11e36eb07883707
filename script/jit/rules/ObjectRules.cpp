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

/// Instructions that call nothing, release, assign and free nothing, and go on to the next one unless they raise an
/// exception.
bool IsPlain(JitInstruction instruction) {
    return instruction.Is(asBC_JitEntry, asBC_RDR1, asBC_RDR2, asBC_RDR4, asBC_RDR8, asBC_WRTV1, asBC_WRTV2, asBC_WRTV4,
                          asBC_WRTV8, asBC_PshC4, asBC_PshC8, asBC_PshV4, asBC_PshV8, asBC_PshRPtr, asBC_SetV1,
                          asBC_SetV2, asBC_SetV4, asBC_SetV8, asBC_CpyVtoV4, asBC_CpyVtoV8, asBC_CpyVtoR4,
                          asBC_CpyRtoV4, asBC_ClrHi) ||
           instruction.Is(asBC_INCi, asBC_DECi, asBC_INCi8, asBC_DECi8, asBC_INCi16, asBC_DECi16, asBC_INCi64,
                          asBC_DECi64, asBC_INCf, asBC_DECf, asBC_INCd, asBC_DECd, asBC_IncVi, asBC_DecVi) ||
           instruction.Is(asBC_ADDi, asBC_SUBi, asBC_MULi, asBC_DIVi, asBC_MODi, asBC_DIVu, asBC_MODu, asBC_ADDIi,
                          asBC_SUBIi, asBC_MULIi, asBC_ADDi64, asBC_SUBi64, asBC_MULi64, asBC_NEGi, asBC_NEGi64,
                          asBC_BNOT, asBC_BAND, asBC_BOR, asBC_BXOR, asBC_BSLL, asBC_BSRL, asBC_BSRA) ||
           instruction.Is(asBC_ADDf, asBC_SUBf, asBC_MULf, asBC_DIVf, asBC_ADDIf, asBC_SUBIf, asBC_MULIf, asBC_ADDd,
                          asBC_SUBd, asBC_MULd, asBC_DIVd, asBC_NEGf, asBC_NEGd) ||
           instruction.Is(asBC_iTOf, asBC_fTOi, asBC_uTOf, asBC_fTOu, asBC_iTOd, asBC_dTOi, asBC_uTOd, asBC_dTOu,
                          asBC_fTOd, asBC_dTOf, asBC_sbTOi, asBC_swTOi, asBC_ubTOi, asBC_uwTOi, asBC_iTOb, asBC_iTOw);
}

/// The call of `RefCpyV t; call of a look-up; plain instructions; FREE t`, in which t holds the handle on top of the
/// stack only while the call finds something in that handle's object. The handle was read from a place that holds the
/// object at the RefCpyV, as counting it there presumes: a global, a member, a variable, or a temporary that is freed
/// after t. Nothing in between releases, assigns or frees anything, so that place holds it throughout.
std::optional<JitInstruction> FindHeldLookUp(const JitWriter& code) {
    const int temporary = code.Current().Short(0);
    const auto call = code.FollowingIf(asBC_CALLSYS, asBC_Thiscall1);
    if (!call || !code.IsLookUpMethod(*code.GetEngine().GetScriptFunction(static_cast<int>(call->Word()))))
        return std::nullopt;
    for (auto next = code.Following(*call); next; next = code.Following(*next)) {
        if (next->Is(asBC_FREE))
            return next->Short(0) == temporary && next->Word() == code.Current().Word() ? call : std::nullopt;
        if (!IsPlain(*next) || next->NamesVariable(temporary))
            return std::nullopt;
    }
    return std::nullopt;
}

/// RefCpyV t and the look-up that follows, with t left null, so that the FREE of t has nothing to release. Whenever
/// the context's flag is raised after the call, t takes the reference that it would hold: a suspended script keeps
/// its object, and the context's clean-up after an exception releases what was counted. A t that holds something
/// already is left to the interpreter, which releases it.
void LookUpWithoutCounting(JitWriter& code, asCScriptFunction& function) {
    asCObjectType& type = GetType(code);
    const JitMemory temporary = code.Variable(0);
    code.Cmp(temporary, 0);
    code.ReturnToInterpreter(kNE);
    code.LoadTop();
    code.Mov(kScratchWord, EAX);
    code.Absorb();

    JitSystemCall call(code, JitSystemCall::EPurpose::kOrdinary);
    call.EmitSystemCall(function);
    call.FinishNativeCall([&] {
        JitSystemCall counting(code, JitSystemCall::EPurpose::kReferenceCounting);
        code.Mov(ECX, kScratchWord);
        counting.EmitBehaviourCall(*code.GetEngine().GetScriptFunction(type.beh.addref));
        code.Mov(temporary, kScratchWord, ECX);
    });
}

void AssignHandleVariable(JitWriter& code) {
    const asCObjectType& type = GetType(code);
    const bool counts = type.beh.addref && type.beh.release && !(type.flags & (asOBJ_NOCOUNT | asOBJ_VALUE));
    if (const auto lookUp = counts ? FindHeldLookUp(code) : std::nullopt)
        return LookUpWithoutCounting(code, *code.GetEngine().GetScriptFunction(static_cast<int>(lookUp->Word())));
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
