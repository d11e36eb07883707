#pragma once

#include "script/jit/JitInstruction.h"

#include <as_context.h>

#include <cstddef>

// Where generated code keeps the state of the virtual machine. EAX, ECX and EDX are scratch registers, and the x87
// stack is empty between instructions.

namespace Quarx::AngelScriptEngine::Jit {

inline constexpr JitRegister kRegisterBlock = EBP;
inline constexpr JitRegister kFramePointer = EDI;
inline constexpr JitRegister kStackPointer = ESI;

/// The low half of the value register. Comparisons set, and jumps test, only its low byte.
inline constexpr JitRegister kValue = EBX;
inline constexpr JitRegister kValueByte = BL;

/// Holds the bytecode address at which the interpreter resumes, on the way to the common exit.
inline constexpr JitRegister kResumeAddress = EDX;

/// Scratch space at ESP.
inline constexpr int kFrameBytes = 20;
inline constexpr JitMemory kScratchWord = JitMemory::At(ESP);

/// A word of the script stack, where 0 is the top.
constexpr JitMemory Stack(int index = 0) {
    return JitMemory::At(kStackPointer, index * kWordBytes);
}

inline JitMemory Variable(JitInstruction instruction, int argument, uint8_t bits = 32) {
    return JitMemory::At(kFramePointer, -instruction.VariableByteOffset(argument)).Sized(bits);
}

/// What the value register points at.
constexpr JitMemory Referent(uint8_t bits) {
    return JitMemory::At(kValue).Sized(bits);
}

/// The register block, and the context of which it is a member.
namespace Block {

constexpr JitMemory Field(size_t offset) {
    return JitMemory::At(kRegisterBlock, static_cast<int32_t>(offset));
}

constexpr JitMemory ContextField(size_t offset) {
    return Field(offset - offsetof(asCContext, m_regs));
}

inline constexpr JitMemory kProgramPointer = Field(offsetof(asSVMRegisters, programPointer));
inline constexpr JitMemory kFramePointer = Field(offsetof(asSVMRegisters, stackFramePointer));
inline constexpr JitMemory kStackPointer = Field(offsetof(asSVMRegisters, stackPointer));
inline constexpr JitMemory kValue = Field(offsetof(asSVMRegisters, valueRegister));
inline constexpr JitMemory kObject = Field(offsetof(asSVMRegisters, objectRegister));
inline constexpr JitMemory kObjectType = Field(offsetof(asSVMRegisters, objectType));
inline constexpr JitMemory kNeedsAttention = Field(offsetof(asSVMRegisters, doProcessSuspend)).Sized(8);
inline constexpr JitMemory kContext = Field(offsetof(asSVMRegisters, ctx));

inline constexpr JitMemory kState = ContextField(offsetof(asCContext, m_status));
inline constexpr JitMemory kSuspendRequested = ContextField(offsetof(asCContext, m_doSuspend)).Sized(8);
inline constexpr JitMemory kCalledFunction = ContextField(offsetof(asCContext, m_callingSystemFunction));

} // namespace Block

constexpr JitImmediate State(asEContextState state) {
    return static_cast<int32_t>(state);
}

} // namespace Quarx::AngelScriptEngine::Jit
