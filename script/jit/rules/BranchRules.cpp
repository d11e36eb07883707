// Comparisons, tests and jumps. A comparison leaves -1, 0 or 1 in the value register's low byte.

#include "script/jit/JitRuntime.h"
#include "script/jit/rules/JitRules.h"

namespace Quarx::AngelScriptEngine::Jit {

using enum ECondition;

namespace {

/// The conditions by which the processor's flags tell the order of two operands.
struct SOrder {
    ECondition less;
    ECondition greater;
};

constexpr SOrder kSigned{kL, kG};
constexpr SOrder kUnsigned{kB, kA};

ECondition GetCondition(JitInstruction jumpOrTest, SOrder order) {
    if (jumpOrTest.Is(asBC_JZ, asBC_JLowZ, asBC_TZ))
        return kE;
    if (jumpOrTest.Is(asBC_JNZ, asBC_JLowNZ, asBC_TNZ))
        return kNE;
    if (jumpOrTest.Is(asBC_JS, asBC_TS))
        return order.less;
    if (jumpOrTest.Is(asBC_JNS, asBC_TNS))
        return Not(order.less);
    return jumpOrTest.Is(asBC_JP, asBC_TP) ? order.greater : Not(order.greater);
}

void JumpOnFlags(JitWriter& code, SOrder order) {
    code.JumpToInstruction(code.Current().JumpTarget(), GetCondition(code.Current(), order));
}

void StoreOrder(JitWriter& code, SOrder order) {
    code.Set(order.greater, kValueByte);
    code.Unless(Not(order.less), [&] { code.Not(kValueByte); });
}

/// A jump that follows at once takes the flags as they are, and the value register is not written.
void CompareIntegers(JitWriter& code, auto second, SOrder order) {
    code.LoadVariable();
    code.Cmp(EAX, second);
    if (const auto next = code.Following(code.Current()); next && next->IsConditionalJump()) {
        code.Absorb();
        JumpOnFlags(code, order);
    } else {
        StoreOrder(code, order);
    }
}

template <SOrder order>
void CompareVariables(JitWriter& code) {
    CompareIntegers(code, code.Variable(1), order);
}

/// Never fused with a following jump: the value register is always written.
void ComparePointers(JitWriter& code) {
    code.LoadVariable();
    code.Cmp(EAX, code.Variable(1));
    StoreOrder(code, kUnsigned);
}

template <SOrder order>
void CompareWithConstant(JitWriter& code) {
    CompareIntegers(code, code.Current().Word(), order);
}

/// With a NaN on either side, the first operand counts as the smaller one.
void CompareReals(JitWriter& code, JitMemory second) {
    code.Fld(second);
    code.Fld(code.Variable(0, second.bits));
    code.Fucomi(1, EPop::kYes);
    StoreOrder(code, kUnsigned);
    code.Fdrop();
}

template <auto routine>
void Compare64(JitWriter& code) {
    code.EmitStdCall(routine, {JitAddressOf{code.Variable(0)}, JitAddressOf{code.Variable(1)}});
    code.Mov(kValue, EAX);
}

void TestValue(JitWriter& code) {
    code.Cmp(kValueByte, 0);
    code.Set(GetCondition(code.Current(), kSigned), kValueByte);
    code.MovZeroExtended(kValue, kValueByte);
}

void JumpOnValue(JitWriter& code) {
    code.Cmp(kValueByte, 0);
    JumpOnFlags(code, kSigned);
}

/// The script compiler has checked the range of the index.
void Switch(JitWriter& code) {
    if (code.HasFlag(kInterpretSwitches))
        return code.ReturnToInterpreter();

    code.Mov(EDX, code.Variable(0));
    code.Mov(ECX, JitMemory::Absolute(code.AddSwitchTable()).Indexed(EDX, kWordBytes));
    code.Test(ECX);
    code.Unless(kE, [&] { code.Jump(ECX); });

    const auto caseBytes = static_cast<uint8_t>(InstructionLength(asBC_JMP) * kWordBytes);
    code.Lea(kResumeAddress, JitMemory::Absolute(code.Current().Next().Address()).Indexed(EDX, caseBytes));
    code.JumpToCommonExit();
}

constexpr JitRule kRules[] = {
    {asBC_CMPi, CompareVariables<kSigned>},
    {asBC_CMPu, CompareVariables<kUnsigned>},
    {asBC_CmpPtr, ComparePointers},
    {asBC_CMPIi, CompareWithConstant<kSigned>},
    {asBC_CMPIu, CompareWithConstant<kUnsigned>},
    {asBC_CMPf, [](JitWriter& code) { CompareReals(code, code.Variable(1)); }},
    {asBC_CMPd, [](JitWriter& code) { CompareReals(code, code.Variable(1, 64)); }},
    {asBC_CMPIf, [](JitWriter& code) { CompareReals(code, code.Current().Constant(1, 32)); }},
    {asBC_CMPi64, Compare64<CompareInt64>},
    {asBC_CMPu64, Compare64<CompareUInt64>},

    {asBC_TZ, TestValue},
    {asBC_TNZ, TestValue},
    {asBC_TS, TestValue},
    {asBC_TNS, TestValue},
    {asBC_TP, TestValue},
    {asBC_TNP, TestValue},

    {asBC_JZ, JumpOnValue},
    {asBC_JNZ, JumpOnValue},
    {asBC_JLowZ, JumpOnValue},
    {asBC_JLowNZ, JumpOnValue},
    {asBC_JS, JumpOnValue},
    {asBC_JNS, JumpOnValue},
    {asBC_JP, JumpOnValue},
    {asBC_JNP, JumpOnValue},
    {asBC_JMP, [](JitWriter& code) { code.JumpToInstruction(code.Current().JumpTarget()); }},
    {asBC_JMPP, Switch},
    {asBC_JitEntry, [](JitWriter& code) { code.MarkEntry(); }},
};

} // namespace

JitRules GetBranchRules() {
    return kRules;
}

} // namespace Quarx::AngelScriptEngine::Jit
