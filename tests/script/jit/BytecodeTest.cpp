// Hand-made bytecode, for sequences that the script compiler rarely or never writes.

#include "tests/script/jit/ScriptRig.h"

#include <as_scriptengine.h>
#include <gmock/gmock.h>

#include <bit>
#include <sys/mman.h>
#include <utility>

namespace Quarx::AngelScriptEngine::Jit {
namespace {

using Words = std::vector<asDWORD>;

// The cast to 16 bits keeps a negative low half from spilling its sign into the high half:
// Pair(-1, 2) gives 0x0002FFFF, not 0xFFFFFFFF.
asDWORD Pair(int low, int high) {
    return static_cast<uint16_t>(low) | static_cast<asDWORD>(high) << 16;
}

/// An instruction with its first 16-bit argument and its further words.
Words Op(asEBCInstr opcode, int first = 0, auto... rest) {
    // Further arguments are cut to 32 bits each, so a 64-bit value has to be passed as two words,
    // and a negative jump offset becomes its two's complement.
    return {Pair(opcode, first), static_cast<asDWORD>(rest)...};
}

// The lower word of the constant comes first. For 2.0 the bits are 0x4000000000000000, so the
// words after the opcode are 0 and 0x40000000.
Words SetDouble(int variable, double value) {
    const auto bits = std::bit_cast<uint64_t>(value);
    return Op(asBC_SetV8, variable, bits, bits >> 32);
}

// Pointers have to fit one bytecode word, so this compiles only where a pointer is 32 bits wide.
asDWORD Address(const void* pointer) {
    return reinterpret_cast<asDWORD>(pointer);
}

/// Lends the body of a function with room for some variables to a program, which starts with a JitEntry.
class CProgram {
public:
    // The four int64 variables take eight words of the frame, which covers variable 6, the highest
    // that the programs here use. The int64 result lets Run() read the whole value register.
    explicit CProgram(const std::vector<Words>& instructions) {
        m_rig.Build("int64 main() { int64 a = 1, b = a, c = b, d = c; return a + b + c + d; }");
        m_function = static_cast<asCScriptFunction*>(&m_rig.Function());
        auto& data = *m_function->scriptData;
        // The generated code belongs to the script's own bytecode, so it is released before the
        // bytecode changes. The null left behind makes the first Run() use the interpreter.
        m_rig.Compiler().ReleaseJITFunction(std::exchange(data.jitFunction, nullptr));
        // The function now has the empty array, which the appended instructions fill, and
        // m_original keeps the compiled bytecode for the destructor.
        m_original.SwapWith(data.byteCode);
        Append(Op(asBC_JitEntry, 0, 0));
        for (const Words& instruction : instructions)
            Append(instruction);
        Append(Op(asBC_RET));
    }

    // The engine in m_rig still has to tear the function down, so it gets back the bytecode that
    // the script compiler wrote. The hand-made words then go away with m_original.
    ~CProgram() { m_original.SwapWith(m_function->scriptData->byteCode); }

    // A successful compilation stores its code in the function itself, so a later Run() enters
    // that code instead of interpreting.
    int Compile() { return m_rig.Compiler().CompileFunction(m_function, &m_function->scriptData->jitFunction); }

    /// The value register at the end, or nothing after an exception.
    std::optional<uint64_t> Run() {
        // The context is prepared anew for each run, so one program can run first interpreted and
        // then compiled.
        m_rig.Context().Prepare(m_function);
        const bool finished = m_rig.Context().Execute() == asEXECUTION_FINISHED;
        return finished ? std::optional(m_rig.Context().GetReturnQWord()) : std::nullopt;
    }

    asCScriptFunction& Function() const { return *m_function; }

private:
    void Append(const Words& words) {
        for (const asDWORD word : words)
            m_function->scriptData->byteCode.PushLast(word);
    }

    // Owns the engine and with it the function that m_function points to, so the pointer is valid
    // for the life of this object.
    CScriptRig m_rig;
    asCScriptFunction* m_function;
    asCArray<asDWORD> m_original;
};

// Each program runs interpreted, is compiled, and runs again. The interpreter's result is the
// expected value, so the table holds no results of its own.
TEST(JitBytecode, GroupsRunsAndCachesMeanWhatTheirInstructionsMean) {
    static const asDWORD object[] = {11, 22, 33};
    // Variable 2 gives the lower half of the register and variable 1 the upper half, so a wrong
    // value in either one changes the result.
    const Words result = Op(asBC_CpyVtoR8, 2); // variables 1 and 2
    // The stack's top goes through the value register into the variable, which makes pushed values
    // visible in the result. After pushes of 5 and 33, popTo(1) takes the 33 and popTo(2) the 5.
    const auto popTo = [](int variable) { return Words{Pair(asBC_PopRPtr, 0), Pair(asBC_CpyRtoV4, variable)}; };
    const struct {
        const char* name;
        // Jump offsets count words from the end of the jump. In "a backward jump into a run of
        // pushes", -6 passes back over JS (2), CMPIi (2), IncVi (1) and PshV4 (1), so PshV4 runs
        // again. The stack ends as 8, 1, 2; after the swap, variables 1, 2 and 3 get 1, 2 and 8,
        // and the sum in variable 1 is 9.
        std::vector<Words> instructions;
    } cases[] = {
        {"one constant for several variables",
         {Op(asBC_SetV4, 3, 7), Op(asBC_SetV4, 1, 7), Op(asBC_SetV4, 4, 7), Op(asBC_SetV4, 2, 7), Op(asBC_SetV4, 4, 0),
          Op(asBC_SetV4, 1, 0), result}},
        {"a double constant, with a copy",
         {SetDouble(4, 9), SetDouble(6, 2), Op(asBC_DIVd, 6, Pair(4, 6)), Op(asBC_CpyVtoV8, 2, 6),
          Op(asBC_ADDd, 2, Pair(2, 6)), result}},
        {"a double constant that is both operands",
         {SetDouble(2, 9), SetDouble(2, 3), Op(asBC_MULd, 2, Pair(2, 2)), result}},
        {"copies with conversions",
         {Op(asBC_SetV4, 3, -5), Op(asBC_CpyVtoV4, 4, 3), Op(asBC_iTOf, 4), Op(asBC_CpyVtoV4, 5, 4),
          Op(asBC_fTOd, 2, 5), Op(asBC_CpyVtoV4, 2, 5), result}},
        {"the value register stored twice",
         {Op(asBC_LDG, 0, 99), Op(asBC_CpyRtoV4, 1), Op(asBC_CpyVtoV4, 2, 1), result}},
        {"a member read at the end of a run of pushes",
         {Op(asBC_SetV4, 3, Address(object)), Op(asBC_PshC4, 0, 5), Op(asBC_PshVPtr, 3), Op(asBC_ADDSi, 8, 0),
          Op(asBC_RDSPtr), popTo(1), popTo(2), result}},
        {"a member read through null",
         {Op(asBC_SetV4, 3, 0), Op(asBC_PshVPtr, 3), Op(asBC_ADDSi, 8, 0), Op(asBC_RDSPtr), popTo(1), result}},
        {"constants, and a checked reference",
         {Op(asBC_TYPEID, 0, 12), Op(asBC_PshNull), Op(asBC_PGA, 0, Address(object)), Op(asBC_ChkRefS), Op(asBC_PopPtr),
          popTo(1), popTo(2), result}},
        {"a checked reference to null", {Op(asBC_SetV4, 3, 0), Op(asBC_PSF, 3), Op(asBC_ChkRefS), popTo(1), result}},
        {"a float widened alone", {Op(asBC_SetV4, 3, 7), Op(asBC_iTOf, 3), Op(asBC_fTOd, 2, 3), result}},
        {"a boolean with stray upper bits",
         {SetDouble(2, 0), Op(asBC_LDG, 0, 0x100), Op(asBC_ClrHi), Op(asBC_JZ, 0, 1), Op(asBC_IncVi, 2), result}},
        {"a jump into a run of pushes",
         {Op(asBC_PshC4, 0, 1), Op(asBC_JMP, 0, 2), Op(asBC_PshC4, 0, 2), Op(asBC_PshC4, 0, 3), popTo(1), popTo(2),
          result}},
        {"a backward jump to an instruction that would trust EAX",
         {Op(asBC_SetV4, 3, 0), Op(asBC_SetV4, 4, 1), Op(asBC_PshC4, 0, 8), Op(asBC_PshV4, 4), Op(asBC_NOT, 3),
          Op(asBC_NOT, 3), Op(asBC_IncVi, 4), Op(asBC_CMPIi, 4, 4), Op(asBC_JS, 0, -6), popTo(1), popTo(2),
          Op(asBC_ADDi, 1, Pair(1, 3)), result}},
        {"a backward jump into a run of pushes",
         {Op(asBC_SetV4, 4, 1), Op(asBC_PshC4, 0, 8), Op(asBC_PshV4, 4), Op(asBC_IncVi, 4), Op(asBC_CMPIi, 4, 3),
          Op(asBC_JS, 0, -6), Op(asBC_SwapPtr), popTo(1), popTo(2), popTo(3), Op(asBC_ADDi, 1, Pair(1, 3)), result}},
        {"a pointer comparison before a jump, which still writes the value register",
         {Op(asBC_LDG, 0, 0), Op(asBC_SetV4, 2, 0), Op(asBC_SetV4, 3, 5), Op(asBC_SetV4, 4, 9), Op(asBC_CmpPtr, 3, 4),
          Op(asBC_JZ, 0, 0), Op(asBC_TNZ), Op(asBC_CpyRtoV4, 1), result}},
        {"a signed comparison whose difference overflows",
         {Op(asBC_SetV4, 1, 0x80000000), Op(asBC_SetV4, 2, 5), Op(asBC_CMPIi, 1, 1), Op(asBC_JS, 0, 1),
          Op(asBC_IncVi, 2), result}},
    };
    for (const auto& [name, instructions] : cases) {
        CProgram program(instructions);
        // This has to come before Compile(), while the function has no generated code. A program
        // that raises an exception gives nothing here and must give nothing when compiled too.
        const auto expected = program.Run();
        ASSERT_EQ(program.Compile(), 0) << name;
        EXPECT_EQ(program.Run(), expected) << name;
    }
}

TEST(JitBytecode, SmallReadsStayInsideTheirObject) {
    constexpr size_t kPage = 4096;
    auto* const pages =
        static_cast<uint8_t*>(mmap(nullptr, 2 * kPage, PROT_READ | PROT_WRITE, MAP_ANONYMOUS | MAP_PRIVATE, -1, 0));
    // The second page allows no access, so a read that goes even one byte past the end of the
    // first page faults instead of passing unnoticed.
    mprotect(pages + kPage, kPage, PROT_NONE);
    // The top bit is set, so a read that extended the sign would differ from one that fills with
    // zeros.
    pages[kPage - 1] = 0x81;

    CProgram program({Op(asBC_LDG, 0, Address(pages + kPage - 1)), Op(asBC_RDR1, 1),
                      Op(asBC_LDG, 0, Address(pages + kPage - 2)), Op(asBC_RDR2, 2), Op(asBC_CpyVtoR8, 2)});
    ASSERT_EQ(program.Compile(), 0);
    // Variable 1 holds the single byte 0x81. Variable 2 holds the last two bytes, a zero from the
    // fresh mapping and then 0x81, which read as 0x8100 in little-endian order.
    EXPECT_EQ(program.Run(), 0x0000008100008100u);
    munmap(pages, 2 * kPage);
}

TEST(JitBytecode, WhatLiesBehindAnUnknownOpcodeIsInterpreted) {
    // The jump passes over the one word 222, so it is never executed, but it stands between the
    // start and the instructions that produce the result.
    CProgram program({Op(asBC_JMP, 0, 1), {222}, SetDouble(2, 1.5), Op(asBC_CpyVtoR8, 2)});
    ASSERT_EQ(program.Compile(), 0);
    EXPECT_EQ(program.Run(), std::bit_cast<uint64_t>(1.5));
}

TEST(JitBytecode, AnAbandonedCompilationLeavesTheFunctionToTheInterpreter) {
    // No page can hold the call of a function with that many arguments.
    CProgram program({SetDouble(2, 1.5), Op(asBC_CpyVtoR8, 2), Op(asBC_RET), Op(asBC_CALLSYS, 0, 0)});
    asIScriptEngine& engine = *program.Function().GetEngine();
    auto& callee = static_cast<asCScriptFunction&>(*engine.GetGlobalFunctionByDecl("void note(int)"));
    auto& data = *program.Function().scriptData;
    // The program ends with CALLSYS, its argument and the RET that CProgram appends, so the second
    // word from the end is the function id. It is patched in here because the callee is found
    // through the program's own engine.
    data.byteCode[data.byteCode.GetLength() - 2] = static_cast<asDWORD>(callee.id);
    callee.sysFuncIntf->paramSize = 100000;

    EXPECT_LT(program.Compile(), 0);
    EXPECT_FALSE(data.jitFunction);
    // The one JitEntry must be left with a null argument, with which the interpreter carries on by
    // itself instead of entering generated code.
    EXPECT_THAT(CScriptRig::GetEntryArguments(program.Function()), testing::ElementsAre(nullptr));
    EXPECT_EQ(program.Run(), std::bit_cast<uint64_t>(1.5));

    // One word is the true size of the int argument. The same compiler object must now succeed
    // with the same bytecode, so nothing of the failed attempt may linger in it.
    callee.sysFuncIntf->paramSize = 1;
    EXPECT_EQ(program.Compile(), 0) << "the compiler is usable afterwards";
}

} // namespace
} // namespace Quarx::AngelScriptEngine::Jit
