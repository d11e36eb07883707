#pragma once

#include "script/jit/JitOperands.h"

#include <angelscript.h>

namespace Quarx::AngelScriptEngine::Jit {

// The compiler is written against the library's inside throughout.
using namespace AngelScript;

/// In words; 0 for an opcode that the library does not know.
inline int InstructionLength(asEBCInstr opcode) {
    return opcode < asBC_MAXBYTECODE ? asBCTypeSize[asBCInfo[opcode].type] : 0;
}

/// One instruction in a function's bytecode.
class JitInstruction {
public:
    explicit JitInstruction(asDWORD* address) : m_words(address) {}

    asDWORD* Address() const { return m_words; }
    asEBCInstr Opcode() const { return static_cast<asEBCInstr>(*m_words & 0xFF); }
    bool Is(auto... opcodes) const { return ((Opcode() == opcodes) || ...); }
    int Length() const { return InstructionLength(Opcode()); }
    bool IsKnown() const { return Length() > 0; }
    JitInstruction Next() const { return JitInstruction(m_words + Length()); }

    /// The three 16-bit arguments, which follow the opcode's 16 bits.
    int Short(int n) const { return static_cast<int16_t>(UnsignedShort(n)); }
    int UnsignedShort(int n) const { return static_cast<uint16_t>(m_words[(n + 1) / 2] >> (n + 1) % 2 * 16); }

    /// The word at an index, where the opcode's is 0.
    uint32_t Word(int index = 1) const { return m_words[index]; }
    template <class T>
    T* Pointer() const {
        return reinterpret_cast<T*>(Word());
    }
    /// The constant from that word on, for code that reads it from the bytecode.
    JitMemory Constant(int index, uint8_t bits) const { return JitMemory::Absolute(m_words + index).Sized(bits); }

    /// How many of the 16-bit arguments, from the first on, name variables.
    int CountVariableArguments() const {
        switch (asBCInfo[Opcode()].type) {
        case asBCTYPE_wW_ARG:
        case asBCTYPE_rW_ARG:
        case asBCTYPE_wW_W_ARG:
        case asBCTYPE_rW_DW_ARG:
        case asBCTYPE_wW_DW_ARG:
        case asBCTYPE_rW_W_DW_ARG:
        case asBCTYPE_rW_DW_DW_ARG:
        case asBCTYPE_wW_QW_ARG:
        case asBCTYPE_rW_QW_ARG:
            return 1;
        case asBCTYPE_wW_rW_ARG:
        case asBCTYPE_rW_rW_ARG:
        case asBCTYPE_wW_rW_DW_ARG:
            return 2;
        case asBCTYPE_wW_rW_rW_ARG:
            return 3;
        default:
            return 0;
        }
    }
    /// Whether one of those arguments names the variable.
    bool NamesVariable(int variable) const {
        for (int argument = 0; argument < CountVariableArguments(); ++argument) {
            if (Short(argument) == variable)
                return true;
        }
        return false;
    }

    /// How far below the frame pointer the variable lies that a 16-bit argument names.
    int32_t VariableByteOffset(int n) const { return Short(n) * kWordBytes; }

    bool IsConditionalJump() const {
        return Is(asBC_JZ, asBC_JNZ, asBC_JS, asBC_JNS, asBC_JP, asBC_JNP, asBC_JLowZ, asBC_JLowNZ);
    }
    JitInstruction JumpTarget() const { return JitInstruction(Next().m_words + static_cast<int32_t>(Word())); }

private:
    asDWORD* m_words;
};

/// The bytecode of a function.
class JitBytecode {
public:
    explicit JitBytecode(asIScriptFunction& function) { m_begin = function.GetByteCode(&m_length); }

    bool IsEmpty() const { return !m_begin || m_length == 0; }
    size_t GetLength() const { return m_length; }
    JitInstruction At(size_t position) const { return JitInstruction(m_begin + position); }
    size_t PositionOf(JitInstruction instruction) const { return static_cast<size_t>(instruction.Address() - m_begin); }

    /// False at the end and for an unknown opcode, past which nothing can be decoded.
    bool CanDecode(JitInstruction instruction) const {
        return PositionOf(instruction) < m_length && instruction.IsKnown();
    }

    void ForEach(auto visit) const {
        for (auto instruction = At(0); CanDecode(instruction); instruction = instruction.Next())
            visit(instruction);
    }

    /// A switch is followed by a jump for each case. The last case may do without, so it counts one more.
    size_t CountCases(JitInstruction switchInstruction) const {
        size_t count = 1;
        for (auto jump = switchInstruction.Next(); CanDecode(jump) && jump.Is(asBC_JMP); jump = jump.Next())
            ++count;
        return count;
    }

    static JitInstruction CaseOf(JitInstruction switchInstruction, size_t index) {
        return JitInstruction(switchInstruction.Next().Address() + index * InstructionLength(asBC_JMP));
    }

private:
    asDWORD* m_begin = nullptr;
    asUINT m_length = 0;
};

} // namespace Quarx::AngelScriptEngine::Jit
