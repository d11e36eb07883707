// Short sequences of instructions that become one piece of code. A comparison and its jump are in BranchRules.cpp.

#include "script/jit/rules/JitRules.h"

namespace Quarx::AngelScriptEngine::Jit {

namespace {

/// Whether the instruction is there, and its argument names the variable of the current instruction's first one.
bool Names(const JitWriter& code, const std::optional<JitInstruction>& instruction, int argument) {
    return instruction && instruction->Short(argument) == code.Current().Short(0);
}

/// SetV4 a, c; SetV4 b, c; and perhaps SetV4 d, c
bool SetSeveralToOneConstant(JitWriter& code) {
    const uint32_t constant = code.Current().Word();
    const auto continues = [&] {
        const auto next = code.FollowingIf(asBC_SetV4);
        return next && next->Word() == constant;
    };
    if (!continues())
        return false;

    if (constant == 0)
        code.Clear(EAX);
    else
        code.Mov(EAX, constant);
    code.Mov(code.Variable(0), EAX);
    for (int count = 1; count < 3 && continues(); ++count) {
        code.Absorb();
        code.Mov(code.Variable(0), EAX);
    }
    return true;
}

EShift GetShift(JitInstruction instruction) {
    if (instruction.Is(asBC_BSLL))
        return EShift::kLeft;
    return instruction.Is(asBC_BSRL) ? EShift::kRight : EShift::kRightArithmetic;
}

/// SetV4 t, c; shift x, y, t. The constant stays stored, as t may be read later. Like the shift by CL that it
/// replaces, and the interpreter's, the one by a constant counts modulo 32.
bool ShiftByConstant(JitWriter& code) {
    constexpr uint32_t kCountMask = 31;
    const auto shift = code.FollowingIf(asBC_BSLL, asBC_BSRL, asBC_BSRA);
    if (!Names(code, shift, 2))
        return false;

    const auto count = static_cast<uint8_t>(code.Current().Word() & kCountMask);
    code.Mov(code.Variable(0), code.Current().Word());
    code.Absorb();
    code.Mov(EAX, code.Variable(1));
    code.Shift(GetShift(*shift), EAX, count);
    code.Mov(code.Variable(0), EAX);
    code.NoteVariableInEax();
    return true;
}

EFpu GetRealOperation(JitInstruction instruction) {
    if (instruction.Is(asBC_ADDd))
        return EFpu::kAdd;
    if (instruction.Is(asBC_SUBd))
        return EFpu::kSub;
    return instruction.Is(asBC_MULd) ? EFpu::kMul : EFpu::kDiv;
}

/// SetV8 t, q; operation t, x, t; and perhaps CpyVtoV8 y, t. The constant is never stored, so x must not be t.
bool ComputeWithDoubleConstant(JitWriter& code) {
    const auto operation = code.FollowingIf(asBC_ADDd, asBC_SUBd, asBC_MULd, asBC_DIVd);
    if (!Names(code, operation, 0) || !Names(code, operation, 2) || Names(code, operation, 1))
        return false;

    code.Fld(Variable(*operation, 1, 64));
    code.Fpu(GetRealOperation(*operation), code.Current().Constant(1, 64));
    code.Absorb();
    if (Names(code, code.FollowingIf(asBC_CpyVtoV8), 1)) {
        code.Fst(code.Variable(0, 64), EPop::kNo);
        code.Absorb();
    }
    code.Fstp(code.Variable(0, 64));
    return true;
}

/// CpyVtoV4 x, y; then iTOf x or fTOd z, x
bool CopyAndConvert(JitWriter& code) {
    if (Names(code, code.FollowingIf(asBC_iTOf), 0)) {
        code.Fild(code.Variable(1));
        code.Absorb();
        code.Fstp(code.Variable(0));
        return true;
    }
    if (Names(code, code.FollowingIf(asBC_fTOd), 1)) {
        code.Fld(code.Variable(1));
        code.Fst(code.Variable(0), EPop::kNo);
        code.Absorb();
        code.Fstp(code.Variable(0, 64));
        return true;
    }
    return false;
}

/// CpyRtoV4 x; CpyVtoV4 z, x
bool StoreValueTwice(JitWriter& code) {
    if (!Names(code, code.FollowingIf(asBC_CpyVtoV4), 1))
        return false;
    code.Mov(code.Variable(0), kValue);
    code.Absorb();
    code.Mov(code.Variable(0), kValue);
    return true;
}

/// The current instruction is the ADDSi, and the object is both on top of the stack and in EAX.
void ReadMemberOfTop(JitWriter& code) {
    code.CheckNotNull(EAX);
    code.Mov(EAX, JitMemory::At(EAX, code.Current().Short(0)));
    code.Absorb();
    code.Mov(Stack(), EAX);
    code.NoteTopInEax();
}

/// ADDSi o; RDSPtr
bool ReadMember(JitWriter& code) {
    if (!code.FollowingIf(asBC_RDSPtr))
        return false;
    code.LoadTop();
    ReadMemberOfTop(code);
    return true;
}

/// PshVPtr v; ADDSi o; RDSPtr. The push is the last of its run, so it writes the top.
bool PushMember(JitWriter& code) {
    const auto offset = code.FollowingIf(asBC_ADDSi);
    const auto read = offset ? code.Following(*offset) : std::nullopt;
    if (!read || !read->Is(asBC_RDSPtr))
        return false;
    code.LoadVariable();
    code.Mov(code.ReservePush(), EAX);
    code.Absorb();
    ReadMemberOfTop(code);
    return true;
}

} // namespace

bool TranslateFusedGroup(JitWriter& code) {
    switch (code.Current().Opcode()) {
    case asBC_SetV4:
        return ShiftByConstant(code) || SetSeveralToOneConstant(code);
    case asBC_SetV8:
        return ComputeWithDoubleConstant(code);
    case asBC_CpyVtoV4:
        return CopyAndConvert(code);
    case asBC_CpyRtoV4:
        return StoreValueTwice(code);
    case asBC_ADDSi:
        return ReadMember(code);
    case asBC_PshVPtr:
        return PushMember(code);
    default:
        return false;
    }
}

} // namespace Quarx::AngelScriptEngine::Jit
