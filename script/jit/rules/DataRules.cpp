// Instructions that move data between the stack, variables, globals, the value register and memory.

#include "script/jit/JitShims.h"
#include "script/jit/rules/JitRules.h"

namespace Quarx::AngelScriptEngine::Jit {

namespace {

// The instruction carries the global's address in its first word, so generated code reaches the
// global through a fixed address, with no register for it.
JitMemory Global(const JitWriter& code) {
    return JitMemory::Absolute(code.Current().Word());
}

// Word 1 holds the low half and word 2 the high half: 0x0000000100000002 puts 2 in the low word of
// the target and 1 in the high one.
void StoreConstant64(JitWriter& code, JitMemory target) {
    code.Mov(target.High(), code.Current().Word(2));
    code.Mov(target.Low(), code.Current().Word(1));
}

// The note comes after the store, because it states that EAX and the top of the stack hold the
// same word. Code that changes either of them later must not rely on it.
void PushEax(JitWriter& code) {
    code.Mov(code.ReservePush(), EAX);
    code.NoteTopInEax();
}

// Overwrites the top in place; unlike PushEax, it makes no room, so the stack must already have
// the slot.
void SetTopFromEax(JitWriter& code) {
    code.Mov(Stack(), EAX);
    code.NoteTopInEax();
}

void SetVariableFromEax(JitWriter& code) {
    code.Mov(code.Variable(0), EAX);
    code.NoteVariableInEax();
}

void PushConstant(JitWriter& code) {
    code.Mov(code.ReservePush(), code.Current().Word());
}

void PushVariable(JitWriter& code) {
    code.LoadVariable();
    PushEax(code);
}

void PushGlobal(JitWriter& code) {
    code.Mov(EAX, Global(code));
    PushEax(code);
}

void PushVariableAddress(JitWriter& code) {
    code.Lea(EAX, code.Variable(0));
    PushEax(code);
}

void PushNull(JitWriter& code) {
    code.Clear(EAX);
    PushEax(code);
}

// The stack grows downwards, so adding a word to the pointer drops the top.
void PopToValue(JitWriter& code) {
    code.Mov(kValue, Stack());
    code.Add(kStackPointer, kWordBytes);
}

// With A on top of B, EAX takes A and ECX takes B; A goes to the lower slot, and B passes through
// EAX to the top. EAX thus ends up equal to the new top, which the note in SetTopFromEax requires.
void SwapTopTwo(JitWriter& code) {
    // XCHG with memory would lock the bus.
    code.LoadTop();
    code.Mov(ECX, Stack(1));
    code.Mov(Stack(1), EAX);
    code.Mov(EAX, ECX);
    SetTopFromEax(code);
}

// Leaves the checked pointer in EAX, where DereferenceTop and OffsetTop go on with it.
void CheckTop(JitWriter& code) {
    code.LoadTop();
    code.CheckNotNull(EAX);
}

// The check precedes any change to the stack, so the interpreter finds the old top when it
// executes the instruction again.
void DereferenceTop(JitWriter& code) {
    CheckTop(code);
    code.Mov(EAX, JitMemory::At(EAX));
    SetTopFromEax(code);
}

// Null has to be caught before the addition: null plus an offset of 8 would be 8, which no later
// null check would notice.
void OffsetTop(JitWriter& code) {
    CheckTop(code);
    code.Add(EAX, code.Current().Short(0));
    SetTopFromEax(code);
}

// The top is the address of a pointer, and it is the pointer stored there that must not be null.
// The stack keeps its content.
void CheckReferentOfTop(JitWriter& code) {
    code.LoadTop();
    code.Mov(EAX, JitMemory::At(EAX));
    code.CheckNotNull(EAX);
}

void CheckVariable(JitWriter& code) {
    code.LoadVariable();
    code.CheckNotNull(EAX);
}

// The index counts words from the top of the stack, 0 being the top itself.
void CheckStackWord(JitWriter& code) {
    const int index = code.Current().UnsignedShort(0);
    if (index == 0)
        return CheckTop(code);
    code.Mov(EAX, Stack(index));
    code.CheckNotNull(EAX);
}

/// An argument on the stack that is still a variable's number becomes the variable's address, or its content.
enum class EResolve { kAddress, kCopy, kMove };

template <EResolve resolve>
void ResolveArgument(JitWriter& code) {
    const JitMemory argument = Stack(code.Current().UnsignedShort(0));
    // This only describes an operand and emits nothing; ECX receives the index in the code written
    // below. Variables lie beneath the frame pointer, hence the negation: number 3 becomes index
    // -3, which is 12 bytes below it.
    const JitMemory variable = JitMemory::At(kFramePointer).Indexed(ECX, kWordBytes);
    code.Mov(ECX, argument);
    code.Neg(ECX);
    if (resolve == EResolve::kAddress)
        code.Lea(EDX, variable);
    else
        code.Mov(EDX, variable);
    code.Mov(argument, EDX);
    // The variable is cleared only after its content has reached the argument, so a moved object
    // is left with a single holder.
    if (resolve == EResolve::kMove)
        code.Mov(variable, 0);
}

void SetVariable(JitWriter& code) {
    code.Mov(code.Variable(0), code.Current().Word());
}

// EAX carries the data, since x86 has no plain move from memory to memory; its former content is
// lost.
template <uint8_t bits>
void CopyVariable(JitWriter& code) {
    code.Mov(code.Variable(0, bits), code.Variable(1, bits), EAX);
}

// The low half of the value register is kept in a machine register, the high half in the register
// block, so the two halves are copied separately.
void CopyVariableToValue64(JitWriter& code) {
    code.Mov(kValue, code.Variable(0));
    code.Mov(Block::kValue.High(), code.Variable(0).High(), EAX);
}

void CopyValueToVariable64(JitWriter& code) {
    code.Mov(code.Variable(0), kValue);
    code.Mov(code.Variable(0).High(), Block::kValue.High(), EAX);
}

void CopyVariableToGlobal(JitWriter& code) {
    code.LoadVariable();
    code.Mov(Global(code), EAX);
    code.NoteVariableInEax();
}

void CopyGlobalToVariable(JitWriter& code) {
    code.Mov(EAX, Global(code));
    SetVariableFromEax(code);
}

// Only the 32-bit form is sure to leave the whole variable in EAX, so it alone makes the note.
template <uint8_t bits>
void WriteReferent(JitWriter& code) {
    if constexpr (bits == 32) {
        code.LoadVariable();
        code.Mov(Referent(bits), EAX);
        code.NoteVariableInEax();
    } else {
        code.Mov(Referent(bits), code.Variable(0, bits), EAX);
    }
}

// Narrow reads fill the whole variable: a byte 0xFF is stored as 0x000000FF.
template <uint8_t bits>
void ReadReferent(JitWriter& code) {
    code.MovZeroExtended(EAX, Referent(bits));
    SetVariableFromEax(code);
}

// The address stays in the value register after the read, so later instructions can still use it.
void PointAtGlobalAndRead(JitWriter& code) {
    code.Mov(kValue, code.Current().Word());
    ReadReferent<32>(code);
}

// As in OffsetTop, the object is checked before the offset could hide a null.
void PointAtMember(JitWriter& code, JitMemory object, int offset) {
    code.Mov(kValue, object);
    code.CheckNotNull(kValue);
    code.Add(kValue, offset);
}

// The reference moves without being counted, so the variable must be cleared once the object
// register has it.
void MoveVariableToObjectRegister(JitWriter& code) {
    code.Mov(Block::kObjectType, 0);
    code.Mov(Block::kObject, code.Variable(0), EAX);
    code.Mov(code.Variable(0), 0);
}

// The opposite move, again uncounted: the object register is emptied so that the variable alone
// holds the object.
void MoveObjectRegisterToVariable(JitWriter& code) {
    code.Mov(code.Variable(0), Block::kObject, EAX);
    code.Mov(Block::kObject, 0);
}

void AllocateList(JitWriter& code) {
    code.EmitStdCall(ShimAllocZeroed, {code.Current().Word()});
    SetVariableFromEax(code);
}

// Also emits the load of the buffer's address, so the returned operand is valid only while EAX
// stays unchanged.
JitMemory ListItem(JitWriter& code) {
    code.LoadVariable();
    return JitMemory::At(EAX, static_cast<int32_t>(code.Current().Word(1)));
}

// The stored word is an immediate, so EAX still equals the variable afterwards.
void SetListWord(JitWriter& code) {
    code.Mov(ListItem(code), code.Current().Word(2));
    code.NoteVariableInEax();
}

void PushListItemAddress(JitWriter& code) {
    code.Lea(EAX, ListItem(code));
    // SetTopFromEax writes an existing slot, so room for it is made here.
    code.Sub(kStackPointer, kWordBytes);
    SetTopFromEax(code);
}

// Pointers are one word wide here, so pointer opcodes can share the translations of 32-bit ones.
// Translations are plain function pointers, so the lambdas cannot capture anything.
constexpr JitRule kRules[] = {
    {asBC_PshC4, PushConstant},
    {asBC_OBJTYPE, PushConstant},
    {asBC_TYPEID, PushConstant},
    {asBC_PGA, PushConstant},
    {asBC_FuncPtr, PushConstant},
    {asBC_PshV4, PushVariable},
    {asBC_PshVPtr, PushVariable},
    {asBC_PshG4, PushGlobal},
    {asBC_PshGPtr, PushGlobal},
    {asBC_PSF, PushVariableAddress},
    {asBC_PshNull, PushNull},
    {asBC_PshRPtr, [](JitWriter& code) { code.Mov(code.ReservePush(), kValue); }},
    {asBC_VAR, [](JitWriter& code) { code.Mov(code.ReservePush(), code.Current().Short(0)); }},
    {asBC_PshC8, [](JitWriter& code) { StoreConstant64(code, code.ReservePush()); }},
    {asBC_PshV8, [](JitWriter& code) { code.Mov(code.ReservePush().Sized(64), code.Variable(0, 64), EAX); }},
    {asBC_PopPtr, [](JitWriter& code) { code.Add(kStackPointer, kWordBytes); }},
    {asBC_PopRPtr, PopToValue},
    {asBC_SwapPtr, SwapTopTwo},
    {asBC_RDSPtr, DereferenceTop},
    {asBC_ADDSi, OffsetTop},
    {asBC_GETREF, ResolveArgument<EResolve::kAddress>},
    {asBC_GETOBJREF, ResolveArgument<EResolve::kCopy>},
    {asBC_GETOBJ, ResolveArgument<EResolve::kMove>},

    {asBC_CHKREF, CheckTop},
    {asBC_ChkRefS, CheckReferentOfTop},
    {asBC_ChkNullV, CheckVariable},
    {asBC_ChkNullS, CheckStackWord},

    {asBC_ClrVPtr, [](JitWriter& code) { code.Mov(code.Variable(0), 0); }},
    {asBC_SetV1, SetVariable},
    {asBC_SetV2, SetVariable},
    {asBC_SetV4, SetVariable},
    {asBC_SetV8, [](JitWriter& code) { StoreConstant64(code, code.Variable(0)); }},
    {asBC_SetG4, [](JitWriter& code) { code.Mov(Global(code), code.Current().Word(2)); }},
    {asBC_CpyVtoV4, CopyVariable<32>},
    {asBC_CpyVtoV8, CopyVariable<64>},
    {asBC_CpyVtoR4, [](JitWriter& code) { code.Mov(kValue, code.Variable(0)); }},
    {asBC_CpyVtoR8, CopyVariableToValue64},
    {asBC_CpyRtoV4, [](JitWriter& code) { code.Mov(code.Variable(0), kValue); }},
    {asBC_CpyRtoV8, CopyValueToVariable64},
    {asBC_CpyVtoG4, CopyVariableToGlobal},
    {asBC_CpyGtoV4, CopyGlobalToVariable},
    {asBC_LOADOBJ, MoveVariableToObjectRegister},
    {asBC_STOREOBJ, MoveObjectRegisterToVariable},
    {asBC_ClrHi, [](JitWriter&) {}},

    {asBC_LDG, [](JitWriter& code) { code.Mov(kValue, code.Current().Word()); }},
    {asBC_LDV, [](JitWriter& code) { code.Lea(kValue, code.Variable(0)); }},
    {asBC_LdGRdR4, PointAtGlobalAndRead},
    {asBC_LoadThisR,
     [](JitWriter& code) { PointAtMember(code, JitMemory::At(kFramePointer), code.Current().Short(0)); }},
    {asBC_LoadRObjR, [](JitWriter& code) { PointAtMember(code, code.Variable(0), code.Current().Short(1)); }},
    {asBC_LoadVObjR, [](JitWriter& code) { code.Lea(kValue, code.Variable(0) + code.Current().Short(1)); }},
    {asBC_WRTV1, WriteReferent<8>},
    {asBC_WRTV2, WriteReferent<16>},
    {asBC_WRTV4, WriteReferent<32>},
    {asBC_WRTV8, WriteReferent<64>},
    {asBC_RDR1, ReadReferent<8>},
    {asBC_RDR2, ReadReferent<16>},
    {asBC_RDR4, ReadReferent<32>},
    {asBC_RDR8, [](JitWriter& code) { code.Mov(code.Variable(0, 64), Referent(64), EAX); }},

    {asBC_AllocMem, AllocateList},
    {asBC_SetListSize, SetListWord},
    {asBC_SetListType, SetListWord},
    {asBC_PshListElmnt, PushListItemAddress},
};

} // namespace

// The returned span refers to a static table and stays valid for the life of the program.
JitRules GetDataRules() {
    return kRules;
}

} // namespace Quarx::AngelScriptEngine::Jit
