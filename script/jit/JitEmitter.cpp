#include "script/jit/JitEmitter.h"

#include "script/jit/JitError.h"

#include <bit>
#include <cstring>
#include <ranges>

namespace Quarx::AngelScriptEngine::Jit {

namespace {

constexpr int kOperandSizePrefix = 0x66;
constexpr int kTwoByteOpcode = 0x0F;
constexpr int kStackAlignment = 16;
constexpr uint32_t kMaxShortImmediate = 127;

// The digits of the opcode F7.
constexpr int kNot = 2;
constexpr int kNeg = 3;
constexpr int kDiv = 6;
constexpr int kIdiv = 7;

void Require(bool condition, const char* message = "The instruction has no encoding.") {
    if (!condition)
        throw JitError(message);
}

constexpr bool FitsInByte(int32_t value) {
    return value >= -128 && value <= 127;
}

constexpr int Digit(auto operation) {
    return static_cast<int>(operation);
}

constexpr bool IsAddOrSub(EAlu operation) {
    return operation == EAlu::kAdd || operation == EAlu::kSub;
}

/// Addresses wrap around, so every one is within reach.
int32_t Distance(JitImmediate from, JitImmediate to) {
    return static_cast<int32_t>(to.value - from.value);
}

int ByFloatSize(JitMemory operand, int singleOpcode, int doubleOpcode) {
    Require(operand.bits == 32 || operand.bits == 64);
    return operand.bits == 32 ? singleOpcode : doubleOpcode;
}

} // namespace

void JitEmitter::Immediate(uint32_t value, int bits) {
    std::memcpy(m_position, &value, static_cast<size_t>(bits / 8));
    m_position += bits / 8;
}

void JitEmitter::SizedOpcode(int opcode, int bits) {
    Require(bits <= 32);
    if (bits == 16)
        Bytes(kOperandSizePrefix);
    Bytes(bits == 8 ? opcode - 1 : opcode);
}

void JitEmitter::Operand(int field, JitMemory operand) {
    // In these bytes ESP's code means "a scale-index-base byte follows" or "no index", and EBP's "no base".
    enum { kNoDisplacement = 0x00, kByteDisplacement = 0x40, kWordDisplacement = 0x80 };
    const bool isIndexed = operand.scale != 0;
    Require(!isIndexed || (std::has_single_bit(operand.scale) && operand.scale <= 8 && operand.index != ESP.code));

    const int base = operand.isAbsolute ? EBP.code : operand.base;
    int mode = FitsInByte(operand.displacement) ? kByteDisplacement : kWordDisplacement;
    if (operand.isAbsolute || (operand.displacement == 0 && base != EBP.code))
        mode = kNoDisplacement;

    Bytes(mode + field * 8 + (isIndexed ? ESP.code : base));
    if (isIndexed)
        Bytes(std::countr_zero(operand.scale) * 64 + operand.index * 8 + base);
    else if (base == ESP.code)
        Bytes(ESP.code * 8 + base);

    if (operand.isAbsolute || mode != kNoDisplacement)
        Immediate(static_cast<uint32_t>(operand.displacement), mode == kByteDisplacement ? 8 : 32);
}

void JitEmitter::RegisterAndMemory(int opcode, JitRegister first, JitMemory second) {
    Require(first.bits <= second.bits);
    SizedOpcode(opcode, first.bits);
    Operand(first.code, second);
}

void JitEmitter::Push(JitRegister source) {
    Bytes(0x50 + source.code);
}

void JitEmitter::Push(JitImmediate value) {
    const bool isShort = value.value <= kMaxShortImmediate;
    Bytes(isShort ? 0x6A : 0x68);
    Immediate(value.value, isShort ? 8 : 32);
}

void JitEmitter::Push(JitMemory source) {
    if (source.bits == 64)
        Push(source.High());
    Bytes(0xFF);
    Operand(6, source);
}

void JitEmitter::Push(JitAddressOf address) {
    Lea(EAX, address.memory);
    Push(EAX);
}

void JitEmitter::Pop(JitRegister target) {
    Bytes(0x58 + target.code);
}

void JitEmitter::Pop(JitMemory target) {
    Bytes(0x8F);
    Operand(0, target);
    if (target.bits == 64)
        Pop(target.High());
}

void JitEmitter::Mov(JitRegister target, JitRegister source) {
    if (target.code == source.code)
        return;
    Bytes(0x89);
    Operand(source.code, target);
}

uint8_t* JitEmitter::Mov(JitRegister target, JitImmediate value) {
    if (target.bits == 8)
        Bytes(0xB0 + target.code);
    else
        SizedOpcode(0xB8 + target.code, target.bits);
    uint8_t* const immediate = m_position;
    Immediate(value.value, target.bits);
    return immediate;
}

void JitEmitter::Mov(JitRegister target, JitMemory source) {
    RegisterAndMemory(0x8B, target, source);
}

void JitEmitter::Mov(JitMemory target, JitRegister source) {
    RegisterAndMemory(0x89, source.Sized(target.bits), target);
}

void JitEmitter::Mov(JitMemory target, JitImmediate value) {
    SizedOpcode(0xC7, target.bits);
    Operand(0, target);
    Immediate(value.value, target.bits);
}

void JitEmitter::Mov(JitMemory target, JitMemory source, JitRegister scratch) {
    Require(target.bits == source.bits);
    if (target.bits == 64) {
        Mov(target.Low(), source.Low(), scratch);
        Mov(target.High(), source.High(), scratch);
    } else {
        Mov(scratch.Sized(source.bits), source);
        Mov(target, scratch);
    }
}

void JitEmitter::Extend(int opcode, JitRegister target, JitMemory source) {
    Require(target.bits == 32 && source.bits <= 32);
    if (source.bits == 32)
        return Mov(target, source);
    Bytes(kTwoByteOpcode, source.bits == 8 ? opcode : opcode + 1);
    Operand(target.code, source);
}

void JitEmitter::MovSignExtended(JitRegister target, JitMemory source) {
    Extend(0xBE, target, source);
}

void JitEmitter::MovZeroExtended(JitRegister target, JitMemory source) {
    Extend(0xB6, target, source);
}

void JitEmitter::MovZeroExtended(JitRegister target, JitRegister sourceByte) {
    Require(target.bits == 32);
    Bytes(kTwoByteOpcode, 0xB6);
    Operand(target.code, sourceByte);
}

void JitEmitter::Xchg(JitRegister first, JitRegister second) {
    if (first.code == second.code)
        return;
    if (first.code == EAX.code || second.code == EAX.code)
        return Bytes(0x90 + first.code + second.code);
    Bytes(0x87);
    Operand(first.code, second);
}

void JitEmitter::Xchg(JitRegister first, JitMemory second) {
    RegisterAndMemory(0x87, first, second);
}

void JitEmitter::Lea(JitRegister target, JitMemory source) {
    Bytes(0x8D);
    Operand(target.code, source);
}

void JitEmitter::AluWithShortestImmediate(EAlu operation, auto target, uint32_t value) {
    const bool isShort = IsAddOrSub(operation) && target.bits == 32 && value <= kMaxShortImmediate;
    SizedOpcode(isShort ? 0x83 : 0x81, target.bits);
    Operand(Digit(operation), target);
    Immediate(value, isShort ? 8 : target.bits);
}

void JitEmitter::Alu(EAlu operation, JitRegister target, JitImmediate value) {
    if (IsAddOrSub(operation) && value.value <= 1) {
        if (value.value == 1)
            Step(operation, target);
    } else if (target == EAX && operation != EAlu::kCmp) {
        Bytes(Digit(operation) * 8 + 5);
        Immediate(value.value);
    } else {
        AluWithShortestImmediate(operation, target, value.value);
    }
}

void JitEmitter::Alu(EAlu operation, JitMemory target, JitImmediate value) {
    if (!IsAddOrSub(operation) || value.value != 0)
        AluWithShortestImmediate(operation, target, value.value);
}

void JitEmitter::Alu(EAlu operation, JitRegister target, JitMemory source) {
    RegisterAndMemory(Digit(operation) * 8 + 3, target, source);
}

void JitEmitter::Alu(EAlu operation, JitRegister target, JitRegister source) {
    const bool targetFirst = operation != EAlu::kAnd && operation != EAlu::kXor;
    SizedOpcode(Digit(operation) * 8 + (targetFirst ? 3 : 1), target.bits);
    Operand((targetFirst ? target : source).code, targetFirst ? source : target);
}

void JitEmitter::Step(EAlu operation, JitMemory target) {
    if (target.bits == 64) {
        Alu(operation, target.Low(), 1);
        Alu(operation == EAlu::kAdd ? EAlu::kAdc : EAlu::kSbb, target.High(), 0);
    } else {
        SizedOpcode(0xFF, target.bits);
        Operand(operation == EAlu::kAdd ? 0 : 1, target);
    }
}

void JitEmitter::Step(EAlu operation, JitRegister target) {
    const int digit = operation == EAlu::kAdd ? 0 : 1;
    if (target.bits != 8)
        return SizedOpcode(0x40 + digit * 8 + target.code, target.bits);
    Bytes(0xFE);
    Operand(digit, target);
}

void JitEmitter::Not(JitMemory target) {
    if (target.bits == 64) {
        Not(target.Low());
        Not(target.High());
    } else {
        SizedOpcode(0xF7, target.bits);
        Operand(kNot, target);
    }
}

void JitEmitter::Neg(JitMemory target) {
    if (target.bits == 64) {
        Not(target);
        Inc(target);
    } else {
        SizedOpcode(0xF7, target.bits);
        Operand(kNeg, target);
    }
}

void JitEmitter::Not(JitRegister target) {
    SizedOpcode(0xF7, target.bits);
    Operand(kNot, target);
}

void JitEmitter::Neg(JitRegister target) {
    SizedOpcode(0xF7, target.bits);
    Operand(kNeg, target);
}

void JitEmitter::Imul(JitRegister target, JitMemory factor) {
    Bytes(kTwoByteOpcode, 0xAF);
    Operand(target.code, factor);
}

void JitEmitter::Imul(JitRegister target, JitMemory factor, int32_t constant) {
    Require(target.bits != 8);
    RegisterAndMemory(FitsInByte(constant) ? 0x6B : 0x69, target, factor);
    Immediate(static_cast<uint32_t>(constant), FitsInByte(constant) ? 8 : target.bits);
}

void JitEmitter::Div(JitRegister divisor) {
    Bytes(0xF7);
    Operand(kDiv, divisor);
}

void JitEmitter::Idiv(JitRegister divisor) {
    Bytes(0xF7);
    Operand(kIdiv, divisor);
}

void JitEmitter::Shift(EShift operation, JitRegister target, JitRegister count) {
    Require(count.code == CL.code);
    Bytes(0xD3);
    Operand(Digit(operation), target);
}

void JitEmitter::Shift(EShift operation, JitRegister target, uint8_t count) {
    Bytes(0xC1);
    Operand(Digit(operation), target);
    Immediate(count, 8);
}

void JitEmitter::Set(ECondition condition, JitRegister targetByte) {
    Require(condition < ECondition::kAlways);
    Bytes(kTwoByteOpcode, 0x90 + Digit(condition));
    Operand(0, targetByte);
}

void JitEmitter::Cmov(ECondition condition, JitRegister target, JitRegister source) {
    Require(condition < ECondition::kAlways && target.bits == 32 && source.bits == 32);
    Bytes(kTwoByteOpcode, 0x40 + Digit(condition));
    Operand(target.code, source);
}

void JitEmitter::Call(JitImmediate address) {
    ++m_calls;
    Bytes(0xE8);
    Immediate(static_cast<uint32_t>(Distance(m_position + kWordBytes, address)));
}

void JitEmitter::Call(JitRegister address) {
    ++m_calls;
    Bytes(0xFF);
    Operand(2, address);
}

void JitEmitter::Jump(JitRegister address) {
    Bytes(0xFF);
    Operand(4, address);
}

void JitEmitter::JumpOpcode(ECondition condition, bool isShort) {
    if (condition == ECondition::kAlways)
        Bytes(isShort ? kShortJumpOpcode : 0xE9);
    else if (isShort)
        Bytes(0x70 + Digit(condition));
    else
        Bytes(kTwoByteOpcode, 0x80 + Digit(condition));
}

void JitEmitter::JumpTo(const uint8_t* target, ECondition condition) {
    const bool isShort = FitsInByte(Distance(m_position + kShortJumpBytes, target));
    JumpOpcode(condition, isShort);
    const int displacementBytes = isShort ? 1 : kWordBytes;
    Immediate(static_cast<uint32_t>(Distance(m_position + displacementBytes, target)), displacementBytes * 8);
}

JitEmitter::ShortJump JitEmitter::JumpForward(ECondition condition) {
    JumpOpcode(condition, true);
    Bytes(0);
    return {m_position - 1};
}

JitEmitter::NearJump JitEmitter::JumpFarForward(ECondition condition) {
    JumpOpcode(condition, false);
    Immediate(0);
    return {m_position - kWordBytes};
}

void JitEmitter::PatchJump(ShortJump jump) {
    const int32_t distance = Distance(jump.displacement + 1, m_position);
    Require(FitsInByte(distance), "A short jump does not reach its target.");
    *jump.displacement = static_cast<uint8_t>(distance);
}

void JitEmitter::PatchJump(NearJump jump) {
    const int32_t distance = Distance(jump.displacement + kWordBytes, m_position);
    std::memcpy(jump.displacement, &distance, sizeof distance);
}

void JitEmitter::Loop(const uint8_t* target, ECondition condition) {
    using enum ECondition;
    const int32_t distance = Distance(m_position + kShortJumpBytes, target);
    Require(FitsInByte(distance), "Loop offset too far.");
    Require(condition == kAlways || condition == kE || condition == kNE, "Unsupported loop type.");
    Bytes(condition == kAlways ? 0xE2 : condition == kE ? 0xE1 : 0xE0, distance);
}

void JitEmitter::StringCopyStep(int bytes) {
    Require(bytes == 1 || bytes == 2 || bytes == 4 || bytes == 8, "Invalid string copy step size.");
    if (bytes == 8)
        Bytes(0xA5, 0xA5);
    else
        SizedOpcode(0xA5, bytes * 8);
}

void JitEmitter::Fld(JitMemory source) {
    Bytes(ByFloatSize(source, 0xD9, 0xDD));
    Operand(0, source);
}

void JitEmitter::Fild(JitMemory source) {
    Bytes(ByFloatSize(source, 0xDB, 0xDF));
    Operand(source.bits == 32 ? 0 : 5, source);
}

void JitEmitter::Fst(JitMemory target, EPop pop) {
    Bytes(ByFloatSize(target, 0xD9, 0xDD));
    Operand(2 + Digit(pop), target);
}

void JitEmitter::Fist(JitMemory target, EPop pop) {
    Require(target.bits == 32);
    Bytes(0xDB);
    Operand(2 + Digit(pop), target);
}

void JitEmitter::Fpu(EFpu operation, JitMemory source) {
    Bytes(ByFloatSize(source, 0xD8, 0xDC));
    Operand(Digit(operation), source);
}

void JitEmitter::Fpu(EFpu operation, int stackRegister, EPop pop) {
    // With ST(i) as the destination, the plain and the reversed forms trade their digits.
    const int digit = operation >= EFpu::kSub ? Digit(operation) ^ 1 : Digit(operation);
    Bytes(pop == EPop::kYes ? 0xDE : 0xDC, 0xC0 + digit * 8 + stackRegister);
}

void JitEmitter::Fnstcw(JitMemory target) {
    Bytes(0xD9);
    Operand(7, target);
}

void JitEmitter::Fldcw(JitMemory source) {
    Bytes(0xD9);
    Operand(5, source);
}

int JitEmitter::GetPadding(int argumentBytes) const {
    return (kStackAlignment - (m_stackDepth + argumentBytes) % kStackAlignment) % kStackAlignment;
}

int JitEmitter::PushArgs(const Arguments& arguments) {
    const int bytes = static_cast<int>(arguments.size()) * kWordBytes;
    AlignBeforeCall(bytes);
    for (const JitArgument& argument : arguments | std::views::reverse) {
        const auto* memory = std::get_if<JitMemory>(&argument);
        Require(!memory || memory->bits <= 32);
        std::visit([this](auto operand) { Push(operand); }, argument);
    }
    return bytes;
}

void JitEmitter::RestoreAfterCall(int argumentBytes, int bytesRemovedByCallee) {
    Add(ESP, GetPadding(argumentBytes) + argumentBytes - bytesRemovedByCallee);
}

void JitEmitter::EmitCall(JitImmediate routine, const Arguments& arguments) {
    const int bytes = PushArgs(arguments);
    Call(routine);
    RestoreAfterCall(bytes);
}

void JitEmitter::EmitStdCall(JitImmediate routine, const Arguments& arguments) {
    const int bytes = PushArgs(arguments);
    Call(routine);
    RestoreAfterCall(bytes, bytes);
}

} // namespace Quarx::AngelScriptEngine::Jit
