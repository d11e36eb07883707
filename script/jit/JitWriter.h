#pragma once

#include "script/jit/JitEmitter.h"
#include "script/jit/JitFlags.h"
#include "script/jit/JitFunctionCode.h"
#include "script/jit/JitMachine.h"

#include <forward_list>

namespace Quarx::AngelScriptEngine::Jit {

/// Writes the code of one function, one instruction after the other: its prologue and exits, its pages, its jumps,
/// and what neighbouring instructions know of each other. The translations themselves are in `rules/`.
class JitWriter : public JitEmitter {
public:
    /// Every instruction gets this much room without asking.
    static constexpr size_t kInstructionBytes = 128;

    /// Writes the prologue and the exits into the page, which must have room for them.
    JitWriter(asIScriptFunction& function, uint32_t flags, const JitLookUps& lookUps, JitCodePage::Ptr page);

    /// Moves on to the next instruction that is to be translated; false when there is none.
    bool Advance();
    /// Ends the code, once `Advance` has answered false.
    JitFunctionCode Finish();

    bool HasFlag(EJitFlag flag) const { return (m_flags & flag) != 0; }
    /// Whether the function is a method that only looks up something in its object (see `JitLookUps`).
    bool IsLookUpMethod(const asCScriptFunction& function) const;
    asCScriptEngine& GetEngine() const { return m_engine; }
    JitInstruction Current() const { return m_current; }
    JitMemory Variable(int argument, uint8_t bits = 32) const { return Jit::Variable(m_current, argument, bits); }

    /// Continues in a new page unless that many bytes fit. No short forward jump may be open.
    void ReserveCode(size_t bytes);

    // Fusing.

    /// The instruction after the given one, provided that falling through is the only way to reach it.
    std::optional<JitInstruction> Following(JitInstruction instruction) const;
    /// The same for the current one, provided that it also has one of the opcodes.
    std::optional<JitInstruction> FollowingIf(auto... opcodes) const {
        const auto next = Following(m_current);
        return next && next->Is(opcodes...) ? next : std::nullopt;
    }
    /// Makes the following instruction the current one, as a part of the same translation.
    void Absorb() { m_current = m_current.Next(); }

    // What EAX holds, as far as the very next instruction may rely on it.

    void NoteTopInEax() { m_nextEax.holdsTop = true; }
    void NoteVariableInEax() { m_nextEax.variable = m_current.Short(0); }
    void LoadTop();
    /// Loads the variable that an argument names, unless EAX holds it already.
    void LoadVariable(int argument = 0);

    /// Where the current push instruction writes. The first of a run of pushes lowers the stack pointer for all.
    JitMemory ReservePush();

    // Going elsewhere.

    /// Makes the write position the place where the interpreter enters for the current JitEntry instruction.
    void MarkEntry();
    void JumpToInstruction(JitInstruction target, ECondition condition = ECondition::kAlways);
    /// The table of the current switch: the code of each case, or null for one without. `Finish` fills it.
    const uint8_t* const* AddSwitchTable();
    /// Loads the callee's entry into ECX and its argument into EDX. The compiler keeps both up to date.
    void LoadDirectCallTarget(const asIScriptFunction& callee);

    /// Under `kCoalesceSuspends`: whether every way here passed a test for a suspend request after its last call,
    /// backward jump or entry, so that only straight code without a call, which takes bounded time, lies between.
    /// The interpreter tests at each SUSPEND, so an entry right behind one counts as tested.
    bool HasTestedSuspend() const { return m_callsAtSuspendTest == CountCalls(); }
    /// At the end of the current SUSPEND, which tests or is covered.
    void NoteSuspendTested() {
        m_callsAtSuspendTest = CountCalls();
        m_suspendTestEnd = m_current.Next().Address();
    }
    /// Right behind the test that the current SUSPEND wrote: a jump back to the SUSPEND goes on here while the flag
    /// is lowered.
    void NoteSuspendTestWritten() { PositionOf(m_current).afterSuspendTest = GetPosition(); }

    /// Tells the context where the script is, before a call that may look.
    void StorePosition(JitInstruction instruction);

    /// Lets the interpreter execute the instruction, and go on from there until the next JitEntry.
    void ReturnToInterpreter(JitInstruction resumeAt, ECondition condition = ECondition::kAlways);
    void ReturnToInterpreter(ECondition condition = ECondition::kAlways) { ReturnToInterpreter(m_current, condition); }
    /// Returns to the interpreter, which raises the exception, when the register is 0.
    void CheckNotNull(JitRegister pointer);
    /// Returns to the interpreter at the address in `kResumeAddress`.
    void JumpToCommonExit() { JumpTo(m_commonExit); }
    /// Returns without writing the register block, which an engine shim has set for whatever comes next.
    void EmitSharedReturn(ECondition condition = ECondition::kAlways) { JumpTo(m_sharedReturn, condition); }

    /// Says that what follows is meant to be reached through a JitEntry. A jump target that comes before the next
    /// one is left to the interpreter.
    void MarkDeparture() { m_departed = true; }

private:
    struct SPosition {
        const uint8_t* code = nullptr;
        bool isJumpTarget = false;
        /// Reached by a jump back, a switch, or a jump from where no suspend test covers the code.
        bool reachedUntested = false;
        std::forward_list<NearJump> pendingJumps;
        /// For a SUSPEND that wrote a test: where its code goes on once the flag was found lowered.
        const uint8_t* afterSuspendTest = nullptr;
    };

    struct SEaxContent {
        bool holdsTop = false;
        std::optional<int> variable;
    };

    SPosition& PositionOf(JitInstruction instruction);
    void MarkJumpTargets();
    /// Tests the flag where a loop jumps back to the SUSPEND at its head, which tests it again once it is raised.
    void JumpBackPastSuspendTest(const SPosition& target, ECondition condition);
    void WritePrologueAndExits();
    void ChainToPage(JitCodePage::Ptr page);
    /// Makes the write position the code of the instruction, and lands the jumps that wait for it.
    void Bind(JitInstruction instruction);
    int CountArgumentBytes() const;

    asCScriptEngine& m_engine;
    const uint32_t m_flags;
    const JitLookUps& m_lookUps;
    const JitBytecode m_bytecode;
    JitFunctionCode m_code;
    std::vector<SPosition> m_positions; // one for each word, and one for the end
    std::vector<JitInstruction> m_switches;
    JitInstruction m_current;
    bool m_started = false;
    bool m_departed = true;
    const uint8_t* m_reservedEnd = nullptr;
    const uint8_t* m_commonExit = nullptr;
    const uint8_t* m_sharedReturn = nullptr;
    int m_pendingPushBytes = 0;
    /// -1 for none since the last jump target or entry.
    int m_callsAtSuspendTest = -1;
    const asDWORD* m_suspendTestEnd = nullptr;
    SEaxContent m_eax;
    SEaxContent m_nextEax;
};

} // namespace Quarx::AngelScriptEngine::Jit
