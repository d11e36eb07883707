// Arithmetic, bitwise operations and conversions. The first argument names the result, the others the operands.
// The value register survives them all: in a compound assignment it holds the target's address meanwhile.

#include "script/jit/JitRuntime.h"
#include "script/jit/rules/JitRules.h"

namespace Quarx::AngelScriptEngine::Jit {

using enum ECondition;

namespace {

// The one dividend whose quotient by -1 does not fit: 2147483648 exceeds the largest integer,
// 2147483647.
constexpr int32_t kSmallestInteger = std::numeric_limits<int32_t>::min();

/// The index of the word that holds the constant of an instruction with two variables.
constexpr int kConstantWord = 2;

JitAddressOf AddressOf(const JitWriter& code, int argument) {
    return {code.Variable(argument)};
}

// The note lets the next instruction skip loading this variable, so EAX must hold all 32 bits of
// what was stored.
void StoreResult(JitWriter& code) {
    code.Mov(code.Variable(0), EAX);
    code.NoteVariableInEax();
}

template <EAlu operation>
void Binary(JitWriter& code) {
    // The first operand goes through EAX because the previous instruction has often just left it
    // there. The second is read from memory.
    code.LoadVariable(1);
    code.Alu(operation, EAX, code.Variable(2));
    StoreResult(code);
}

template <EAlu operation>
void BinaryWithConstant(JitWriter& code) {
    code.LoadVariable(1);
    code.Alu(operation, EAX, code.Current().Word(kConstantWord));
    StoreResult(code);
}

// Serves signed and unsigned operands alike, since the low 32 bits of the product are the same for
// both.
void Multiply(JitWriter& code) {
    code.LoadVariable(1);
    code.Imul(EAX, code.Variable(2));
    StoreResult(code);
}

void MultiplyByConstant(JitWriter& code) {
    // This form of the multiplication reads its operand from memory and writes EAX, so no load
    // comes before it.
    code.Imul(EAX, code.Variable(1), static_cast<int32_t>(code.Current().Word(kConstantWord)));
    StoreResult(code);
}

template <EShift operation>
void Shift(JitWriter& code) {
    code.Mov(EAX, code.Variable(1));
    // The processor takes a variable shift count from CL and uses its low five bits: a count of 33
    // shifts by 1.
    code.Mov(ECX, code.Variable(2));
    code.Shift(operation, EAX);
    StoreResult(code);
}

// Where the processor's division leaves its two results.
constexpr JitRegister kQuotient = EAX;
constexpr JitRegister kRemainder = EDX;

void LoadDivisionOperands(JitWriter& code) {
    code.Mov(ECX, code.Variable(2));
    // A divisor of zero goes to the interpreter before the processor can fault on it and before
    // the result variable is written.
    code.CheckNotNull(ECX);
    code.Mov(EAX, code.Variable(1));
}

template <JitRegister result>
void DivideSigned(JitWriter& code) {
    LoadDivisionOperands(code);
    // Dividing the smallest integer by -1 makes the processor fault, even when only the remainder
    // is wanted. The dividend is compared only if the divisor is -1, so other divisions pay for a
    // single test.
    code.Cmp(ECX, -1);
    code.Unless(kNE, [&] {
        code.Cmp(EAX, kSmallestInteger);
        code.ReturnToInterpreter(kE);
    });
    // Spreads the sign of EAX over EDX, as the dividend is the pair EDX:EAX. For -7 / 2 the
    // division then leaves -3 in EAX and -1 in EDX.
    code.Cdq();
    code.Idiv(ECX);
    // `StoreResult` would not do here: for a remainder, EAX holds the quotient and not the value
    // of the variable.
    code.Mov(code.Variable(0), result);
}

template <JitRegister result>
void DivideUnsigned(JitWriter& code) {
    LoadDivisionOperands(code);
    // The upper half of an unsigned dividend is zero. A leftover in EDX would falsify the quotient
    // or make the division fault.
    code.Clear(EDX);
    code.Div(ECX);
    code.Mov(code.Variable(0), result);
}

void LogicalNot(JitWriter& code) {
    code.LoadVariable();
    // Only the low byte counts as the boolean, but the result fills the whole variable: 0x100 has
    // a low byte of 0 and becomes 1.
    code.Test(AL);
    code.Set(kE, AL);
    code.MovZeroExtended(EAX, AL);
    StoreResult(code);
}

template <uint8_t bits>
void Negate(JitWriter& code) {
    code.Neg(code.Variable(0, bits));
}

template <uint8_t bits>
void Complement(JitWriter& code) {
    code.Not(code.Variable(0, bits));
}

// The width keeps the step inside the referent: an 8-bit 255 wraps to 0 without a carry into the
// byte behind it.
template <uint8_t bits>
void IncrementReferent(JitWriter& code) {
    code.Inc(Referent(bits));
}

template <uint8_t bits>
void DecrementReferent(JitWriter& code) {
    code.Dec(Referent(bits));
}

template <EAlu lowOperation, EAlu highOperation = lowOperation>
void Binary64(JitWriter& code) {
    // Both halves are loaded before either is stored, so the result may be the same variable as an
    // operand.
    code.Mov(ECX, code.Variable(1));
    code.Mov(EDX, code.Variable(1).High());
    code.Alu(lowOperation, ECX, code.Variable(2));
    // Must directly follow the low operation, whose carry or borrow it takes in. For 0xFFFFFFFF +
    // 1 the low half becomes 0 with a carry, and the high half 0 + 0 + 1 = 1.
    code.Alu(highOperation, EDX, code.Variable(2).High());
    code.Mov(code.Variable(0), ECX);
    code.Mov(code.Variable(0).High(), EDX);
}

// The routine gets the addresses of both operands and then of the result, so 64-bit values need no
// registers here.
template <auto routine>
void Call64(JitWriter& code) {
    code.EmitStdCall(routine, {AddressOf(code, 1), AddressOf(code, 2), AddressOf(code, 0)});
}

template <auto routine>
void DivideSigned64(JitWriter& code) {
    const JitMemory dividend = code.Variable(1);
    const JitMemory divisor = code.Variable(2);
    code.Mov(EAX, divisor);
    // The two halves combine to zero only if the whole divisor is zero.
    code.Alu(EAlu::kOr, EAX, divisor.High());
    code.ReturnToInterpreter(kE);

    // EAX collects the bits in which the divisor differs from -1 and the dividend from the smallest integer.
    code.Mov(EAX, divisor);
    // Only a divisor of -1 has all bits set in both halves, so only then does the complement below
    // give 0.
    code.Alu(EAlu::kAnd, EAX, divisor.High());
    code.Not(EAX);
    code.Mov(ECX, dividend.High());
    code.Alu(EAlu::kXor, ECX, kSmallestInteger);
    code.Alu(EAlu::kOr, EAX, ECX);
    // With a divisor of -1 and a dividend of 5, EAX ends as 0x80000000 | 5, which is not zero, and
    // the routine is called. Only the smallest integer divided by -1 gives 0 and leaves for the
    // interpreter.
    code.Alu(EAlu::kOr, EAX, dividend);
    code.ReturnToInterpreter(kE);

    // The tests above have used up part of the room that each instruction gets, so the call asks
    // for its own.
    code.ReserveCode(JitWriter::kInstructionBytes);
    Call64<routine>(code);
}

template <auto routine>
void DivideUnsigned64(JitWriter& code) {
    // The routine itself reports whether it could divide. After a nonzero answer the interpreter
    // executes the whole instruction again, so the operands must then be unchanged.
    Call64<routine>(code);
    code.Test(EAX);
    code.ReturnToInterpreter(kNE);
}

/// Division by zero is not checked: it gives an infinity or a NaN.
template <EFpu operation, uint8_t bits>
void RealBinary(JitWriter& code) {
    code.Fld(code.Variable(1, bits));
    code.Fpu(operation, code.Variable(2, bits));
    // Rounds to the width of the variable and pops the value, which leaves the floating-point
    // stack as it was.
    code.Fstp(code.Variable(0, bits));
}

template <EFpu operation>
void RealBinaryWithConstant(JitWriter& code) {
    code.Fld(code.Variable(1));
    // Floating-point instructions take no immediate operands, so the constant is addressed in
    // memory, unlike in `BinaryWithConstant`.
    code.Fpu(operation, code.Current().Constant(kConstantWord, 32));
    code.Fstp(code.Variable(0));
}

template <auto routine, uint8_t bits>
void RealRemainder(JitWriter& code) {
    code.EmitStdCall(routine, {AddressOf(code, 1), AddressOf(code, 2)});
    // A real result comes back on the floating-point stack by the 32-bit calling conventions, and
    // has to be popped from there.
    code.Fstp(code.Variable(0, bits));
}

template <uint8_t bits>
void RealNegate(JitWriter& code) {
    code.Fld(code.Variable(0, bits));
    // Flips just the sign, so 0 becomes -0.
    code.Fchs();
    code.Fstp(code.Variable(0, bits));
}

/// `kSubReversed` takes the 1 from the referent.
template <EFpu operation, uint8_t bits>
void RealStepReferent(JitWriter& code) {
    code.Fld1();
    // The 1 is already on the stack, so a plain subtraction would turn 5 into 1 - 5 = -4; the
    // reversed one gives 5 - 1 = 4.
    code.Fpu(operation, Referent(bits));
    code.Fstp(Referent(bits));
}

/// The arguments hold EDX, which points at the flag for an overflow.
void CallPower(JitWriter& code, JitImmediate routine, const JitEmitter::Arguments& arguments) {
    // Must come before the call is written, since the arguments pass EDX on.
    code.Lea(EDX, kScratchWord);
    code.EmitCall(routine, arguments);
    // If the flag is set, the interpreter executes the instruction again from its start.
    code.Cmp(kScratchWord.Sized(8), 0);
    code.ReturnToInterpreter(kNE);
}

template <auto routine>
void Power32(JitWriter& code) {
    // Operands are passed by value and the result returns in EAX, which the test of the flag
    // leaves alone. On overflow the variable is not written.
    CallPower(code, routine, {code.Variable(1), code.Variable(2), EDX});
    StoreResult(code);
}

template <auto routine>
void Power(JitWriter& code) {
    // The result has no register to return in that suits all these types, so the routine writes it
    // through the last address.
    CallPower(code, routine, {AddressOf(code, 1), AddressOf(code, 2), EDX, AddressOf(code, 0)});
}

void PowerWithIntegerExponent(JitWriter& code) {
    // The exponent is a 32-bit integer and goes by value, while the base and the result are
    // doubles and go by address.
    CallPower(code, PowDoubleInt, {AddressOf(code, 1), code.Variable(2), EDX, AddressOf(code, 0)});
}

/// A conversion between types of one size has a single argument and works in place.
int SourceArgument(const JitWriter& code) {
    return code.Current().Length() == 1 ? 0 : 1;
}

template <uint8_t toBits>
void IntegerToReal(JitWriter& code) {
    // Reads a signed 32-bit integer. Unsigned sources take `CallConvert` instead, as 4294967295
    // would be read as -1 here.
    code.Fild(code.Variable(SourceArgument(code)));
    code.Fstp(code.Variable(0, toBits));
}

template <uint8_t fromBits, uint8_t toBits>
void RealToReal(JitWriter& code) {
    // The sizes differ, so the source is a variable of its own. Narrowing to 32 bits rounds when
    // the value is stored.
    code.Fld(code.Variable(1, fromBits));
    code.Fstp(code.Variable(0, toBits));
}

template <uint8_t bits>
void SignExtend(JitWriter& code) {
    // A low byte of 0x80 becomes 0xFFFFFF80, which is -128. EAX then holds the full variable, as
    // `StoreResult` requires.
    code.MovSignExtended(EAX, code.Variable(0, bits));
    StoreResult(code);
}

template <uint32_t mask>
void Mask(JitWriter& code) {
    // Widening an unsigned value and narrowing an integer both come down to clearing the upper
    // bits: 0x1FF becomes 0xFF.
    code.Alu(EAlu::kAnd, code.Variable(0), mask);
}

template <class From, class To>
void CallConvert(JitWriter& code) {
    // Between types of one size both addresses are the same, so the routine has to read the source
    // before it writes the result.
    code.EmitCall(&Convert<From, To>, {AddressOf(code, SourceArgument(code)), AddressOf(code, 0)});
}

// Pairs each opcode with the function that writes its code. Addition, subtraction and
// multiplication have one entry for both signs, while division, remainder and right shift need
// separate ones.
constexpr JitRule kRules[] = {
    {asBC_ADDi, Binary<EAlu::kAdd>},
    {asBC_SUBi, Binary<EAlu::kSub>},
    {asBC_BAND, Binary<EAlu::kAnd>},
    {asBC_BOR, Binary<EAlu::kOr>},
    {asBC_BXOR, Binary<EAlu::kXor>},
    {asBC_ADDIi, BinaryWithConstant<EAlu::kAdd>},
    {asBC_SUBIi, BinaryWithConstant<EAlu::kSub>},
    {asBC_MULi, Multiply},
    {asBC_MULIi, MultiplyByConstant},
    {asBC_BSLL, Shift<EShift::kLeft>},
    {asBC_BSRL, Shift<EShift::kRight>},
    {asBC_BSRA, Shift<EShift::kRightArithmetic>},
    {asBC_DIVi, DivideSigned<kQuotient>},
    {asBC_MODi, DivideSigned<kRemainder>},
    {asBC_DIVu, DivideUnsigned<kQuotient>},
    {asBC_MODu, DivideUnsigned<kRemainder>},
    {asBC_NEGi, Negate<32>},
    {asBC_BNOT, Complement<32>},
    {asBC_NOT, LogicalNot},
    {asBC_IncVi, [](JitWriter& code) { code.Inc(code.Variable(0)); }},
    {asBC_DecVi, [](JitWriter& code) { code.Dec(code.Variable(0)); }},
    {asBC_INCi8, IncrementReferent<8>},
    {asBC_INCi16, IncrementReferent<16>},
    {asBC_INCi, IncrementReferent<32>},
    {asBC_INCi64, IncrementReferent<64>},
    {asBC_DECi8, DecrementReferent<8>},
    {asBC_DECi16, DecrementReferent<16>},
    {asBC_DECi, DecrementReferent<32>},
    {asBC_DECi64, DecrementReferent<64>},

    {asBC_ADDi64, Binary64<EAlu::kAdd, EAlu::kAdc>},
    {asBC_SUBi64, Binary64<EAlu::kSub, EAlu::kSbb>},
    {asBC_BAND64, Binary64<EAlu::kAnd>},
    {asBC_BOR64, Binary64<EAlu::kOr>},
    {asBC_BXOR64, Binary64<EAlu::kXor>},
    {asBC_NEGi64, Negate<64>},
    {asBC_BNOT64, Complement<64>},
    {asBC_MULi64, Call64<MulInt64>},
    {asBC_BSLL64, Call64<ShiftLeftInt64>},
    {asBC_BSRL64, Call64<ShiftRightUInt64>},
    {asBC_BSRA64, Call64<ShiftRightInt64>},
    {asBC_DIVi64, DivideSigned64<DivInt64>},
    {asBC_MODi64, DivideSigned64<ModInt64>},
    {asBC_DIVu64, DivideUnsigned64<DivUInt64>},
    {asBC_MODu64, DivideUnsigned64<ModUInt64>},

    {asBC_ADDf, RealBinary<EFpu::kAdd, 32>},
    {asBC_SUBf, RealBinary<EFpu::kSub, 32>},
    {asBC_MULf, RealBinary<EFpu::kMul, 32>},
    {asBC_DIVf, RealBinary<EFpu::kDiv, 32>},
    {asBC_ADDd, RealBinary<EFpu::kAdd, 64>},
    {asBC_SUBd, RealBinary<EFpu::kSub, 64>},
    {asBC_MULd, RealBinary<EFpu::kMul, 64>},
    {asBC_DIVd, RealBinary<EFpu::kDiv, 64>},
    {asBC_ADDIf, RealBinaryWithConstant<EFpu::kAdd>},
    {asBC_SUBIf, RealBinaryWithConstant<EFpu::kSub>},
    {asBC_MULIf, RealBinaryWithConstant<EFpu::kMul>},
    {asBC_MODf, RealRemainder<ModFloat, 32>},
    {asBC_MODd, RealRemainder<ModDouble, 64>},
    {asBC_NEGf, RealNegate<32>},
    {asBC_NEGd, RealNegate<64>},
    {asBC_INCf, RealStepReferent<EFpu::kAdd, 32>},
    {asBC_INCd, RealStepReferent<EFpu::kAdd, 64>},
    {asBC_DECf, RealStepReferent<EFpu::kSubReversed, 32>},
    {asBC_DECd, RealStepReferent<EFpu::kSubReversed, 64>},

    {asBC_POWi, Power32<as_powi>},
    {asBC_POWu, Power32<as_powu>},
    {asBC_POWf, Power<PowFloat>},
    {asBC_POWd, Power<PowDouble>},
    {asBC_POWi64, Power<PowInt64>},
    {asBC_POWu64, Power<PowUInt64>},
    {asBC_POWdi, PowerWithIntegerExponent},

    {asBC_iTOf, IntegerToReal<32>},
    {asBC_iTOd, IntegerToReal<64>},
    {asBC_fTOd, RealToReal<32, 64>},
    {asBC_dTOf, RealToReal<64, 32>},
    {asBC_sbTOi, SignExtend<8>},
    {asBC_swTOi, SignExtend<16>},
    {asBC_ubTOi, Mask<0xFF>},
    {asBC_iTOb, Mask<0xFF>},
    {asBC_uwTOi, Mask<0xFFFF>},
    {asBC_iTOw, Mask<0xFFFF>},
    {asBC_fTOi, CallConvert<float, int32_t>},
    {asBC_fTOu, CallConvert<float, uint32_t>},
    {asBC_fTOi64, CallConvert<float, int64_t>},
    {asBC_fTOu64, CallConvert<float, uint64_t>},
    {asBC_dTOi, CallConvert<double, int32_t>},
    {asBC_dTOu, CallConvert<double, uint32_t>},
    {asBC_dTOi64, CallConvert<double, int64_t>},
    {asBC_dTOu64, CallConvert<double, uint64_t>},
    {asBC_uTOf, CallConvert<uint32_t, float>},
    {asBC_uTOd, CallConvert<uint32_t, double>},
    {asBC_uTOi64, CallConvert<uint32_t, int64_t>},
    {asBC_iTOi64, CallConvert<int32_t, int64_t>},
    {asBC_i64TOi, CallConvert<int64_t, int32_t>},
    {asBC_i64TOf, CallConvert<int64_t, float>},
    {asBC_i64TOd, CallConvert<int64_t, double>},
    {asBC_u64TOf, CallConvert<uint64_t, float>},
    {asBC_u64TOd, CallConvert<uint64_t, double>},
};

} // namespace

JitRules GetArithmeticRules() {
    return kRules;
}

} // namespace Quarx::AngelScriptEngine::Jit
