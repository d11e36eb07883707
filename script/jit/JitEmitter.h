#pragma once

#include "script/jit/JitOperands.h"

#include <vector>

namespace Quarx::AngelScriptEngine::Jit {

// The values of these are the digits by which the processor tells the operations apart.
enum class EAlu : uint8_t { kAdd, kOr, kAdc, kSbb, kAnd, kSub, kXor, kCmp };
enum class EShift : uint8_t { kLeft = 4, kRight = 5, kRightArithmetic = 7 };
enum class EFpu : uint8_t { kAdd = 0, kMul = 1, kSub = 4, kSubReversed = 5, kDiv = 6, kDivReversed = 7 };

/// Whether an x87 operation also removes the top of the register stack.
enum class EPop : bool { kNo, kYes };

/// Writes 32-bit x86 instructions, destination first. It checks no bounds: the caller makes room beforehand.
/// An operation that has no encoding throws a `JitError`.
class JitEmitter {
public:
    static constexpr int kNearJumpBytes = 5;
    static constexpr int kShortJumpBytes = 2;
    static constexpr uint8_t kShortJumpOpcode = 0xEB;

    /// The displacements of forward jumps, for `PatchJump`.
    struct ShortJump {
        uint8_t* displacement;
    };
    struct NearJump {
        uint8_t* displacement;
    };

    using Arguments = std::vector<JitArgument>;

    explicit JitEmitter(uint8_t* position) : m_position(position) {}

    uint8_t* GetPosition() const { return m_position; }
    void SetPosition(uint8_t* position) { m_position = position; }

    /// The bytes that lie on the machine stack above a 16-byte boundary; at first the return address.
    /// No operation changes it: the caller reports pushes that outlive one call.
    void AddStackDepth(int bytes) { m_stackDepth += bytes; }

    void Push(JitRegister source);
    void Push(JitImmediate value);
    void Push(JitMemory source);
    void Push(JitAddressOf address);
    void Pop(JitRegister target);
    void Pop(JitMemory target);
    void Drop(int words) { Add(ESP, words * kWordBytes); }

    void Mov(JitRegister target, JitRegister source);
    /// Answers where the immediate lies, so that it can be patched.
    uint8_t* Mov(JitRegister target, JitImmediate value);
    void Mov(JitRegister target, JitMemory source);
    void Mov(JitMemory target, JitRegister source);
    void Mov(JitMemory target, JitImmediate value);
    void Mov(JitMemory target, JitMemory source, JitRegister scratch);
    void MovSignExtended(JitRegister target, JitMemory source);
    void MovZeroExtended(JitRegister target, JitMemory source);
    void MovZeroExtended(JitRegister target, JitRegister sourceByte);
    void Xchg(JitRegister first, JitRegister second);
    void Xchg(JitRegister first, JitMemory second);
    void Lea(JitRegister target, JitMemory source);

    /// Adding or subtracting 0 writes nothing, and 1 in a register leaves the carry flag alone.
    void Alu(EAlu operation, JitRegister target, JitImmediate value);
    void Alu(EAlu operation, JitMemory target, JitImmediate value);
    void Alu(EAlu operation, JitRegister target, JitMemory source);
    void Alu(EAlu operation, JitRegister target, JitRegister source);
    void Add(auto target, auto source) { Alu(EAlu::kAdd, target, source); }
    void Sub(auto target, auto source) { Alu(EAlu::kSub, target, source); }
    void Cmp(auto first, auto second) { Alu(EAlu::kCmp, first, second); }
    /// Sets the flags by the register's value.
    void Test(JitRegister value) { Alu(EAlu::kAnd, value, value); }
    void Clear(JitRegister target) { Alu(EAlu::kXor, target, target); }

    /// In memory these four also work on 64 bits.
    void Inc(JitMemory target) { Step(EAlu::kAdd, target); }
    void Dec(JitMemory target) { Step(EAlu::kSub, target); }
    void Not(JitMemory target);
    void Neg(JitMemory target);
    void Inc(JitRegister target) { Step(EAlu::kAdd, target); }
    void Dec(JitRegister target) { Step(EAlu::kSub, target); }
    void Not(JitRegister target);
    void Neg(JitRegister target);

    void Imul(JitRegister target, JitMemory factor);
    void Imul(JitRegister target, JitMemory factor, int32_t constant);
    /// Both divide EDX:EAX, and leave the quotient in EAX and the remainder in EDX.
    void Div(JitRegister divisor);
    void Idiv(JitRegister divisor);
    /// Fills EDX with the sign of EAX.
    void Cdq() { Bytes(0x99); }
    void Shift(EShift operation, JitRegister target, JitRegister count = CL);
    /// The processor takes the count modulo 32, as it does the one in CL.
    void Shift(EShift operation, JitRegister target, uint8_t count);
    void Set(ECondition condition, JitRegister targetByte);
    /// Moves only when the condition holds.
    void Cmov(ECondition condition, JitRegister target, JitRegister source);

    void Call(JitImmediate address);
    void Call(JitRegister address);
    /// Calls written so far.
    int CountCalls() const { return m_calls; }
    void Jump(JitRegister address);
    /// Takes the short form where that reaches.
    void JumpTo(const uint8_t* target, ECondition condition = ECondition::kAlways);
    [[nodiscard]] ShortJump JumpForward(ECondition condition = ECondition::kAlways);
    [[nodiscard]] NearJump JumpFarForward(ECondition condition = ECondition::kAlways);
    /// Makes the jump land on the write position.
    void PatchJump(ShortJump jump);
    void PatchJump(NearJump jump);
    void Loop(const uint8_t* target, ECondition condition = ECondition::kAlways);
    void Ret() { Bytes(0xC3); }
    void Breakpoint() { Bytes(0xCC); }

    /// Writes the body, of at most 127 bytes, behind a jump that skips it when the condition holds.
    void Unless(ECondition condition, auto writeBody) {
        const ShortJump skip = JumpForward(condition);
        writeBody();
        PatchJump(skip);
    }

    /// Copies from [ESI] to [EDI] and steps both.
    void StringCopyStep(int bytes);
    void SetCopyDirection(bool forward) { Bytes(forward ? 0xFC : 0xFD); }

    // The size of a memory operand chooses between float and double, or between the integers of 32 and 64 bits.
    void Fld(JitMemory source);
    void Fild(JitMemory source);
    void Fst(JitMemory target, EPop pop);
    void Fstp(JitMemory target) { Fst(target, EPop::kYes); }
    void Fist(JitMemory target, EPop pop);
    /// ST(0) = ST(0) operation source.
    void Fpu(EFpu operation, JitMemory source);
    /// ST(i) = ST(i) operation ST(0).
    void Fpu(EFpu operation, int stackRegister, EPop pop);
    void Fucomi(int stackRegister, EPop pop) { Bytes(pop == EPop::kYes ? 0xDF : 0xDB, 0xE8 + stackRegister); }
    void Fxch(int stackRegister) { Bytes(0xD9, 0xC8 + stackRegister); }
    void Fdrop() { Bytes(0xDD, 0xD8); }
    void Fchs() { Bytes(0xD9, 0xE0); }
    void Fldz() { Bytes(0xD9, 0xEE); }
    void Fld1() { Bytes(0xD9, 0xE8); }
    void Fninit() { Bytes(0xDB, 0xE3); }
    void Fnstcw(JitMemory target);
    void Fldcw(JitMemory source);

    /// Pads the stack so that it is 16-byte aligned once that many bytes have been pushed.
    void AlignBeforeCall(int argumentBytes) { Sub(ESP, GetPadding(argumentBytes)); }
    /// Aligns, and pushes from the last argument to the first. Answers their bytes, without the padding.
    int PushArgs(const Arguments& arguments);
    /// Removes the padding, and the arguments that the callee left.
    void RestoreAfterCall(int argumentBytes, int bytesRemovedByCallee = 0);
    /// For routines that leave their arguments on the stack.
    void EmitCall(JitImmediate routine, const Arguments& arguments);
    /// For routines that remove their arguments.
    void EmitStdCall(JitImmediate routine, const Arguments& arguments);

private:
    void Bytes(auto... values) { ((*m_position++ = static_cast<uint8_t>(values)), ...); }
    void Immediate(uint32_t value, int bits = 32);
    /// `opcode` is that of the 32-bit form; the 8-bit form's is one less.
    void SizedOpcode(int opcode, int bits);
    /// The operand bytes after an opcode. `field` is a register's code or an operation's digit.
    void Operand(int field, JitRegister operand) { Bytes(0xC0 + field * 8 + operand.code); }
    void Operand(int field, JitMemory operand);
    void RegisterAndMemory(int opcode, JitRegister first, JitMemory second);
    void Extend(int opcode, JitRegister target, JitMemory source);
    void AluWithShortestImmediate(EAlu operation, auto target, uint32_t value);
    void Step(EAlu operation, JitMemory target);
    void Step(EAlu operation, JitRegister target);
    void JumpOpcode(ECondition condition, bool isShort);
    int GetPadding(int argumentBytes) const;

    uint8_t* m_position;
    int m_stackDepth = kWordBytes;
    int m_calls = 0;
};

} // namespace Quarx::AngelScriptEngine::Jit
