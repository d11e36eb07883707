#include "script/jit/JitWriter.h"

#include "script/jit/JitError.h"

#include <as_scriptengine.h>

#include <algorithm>
#include <ranges>
#include <utility>

namespace Quarx::AngelScriptEngine::Jit {

using enum ECondition;

namespace {

constexpr JitRegister kSavedRegisters[] = {ESI, EDI, EBX, EBP};

/// 0 for an instruction that is no plain push.
int GetPushedBytes(JitInstruction instruction) {
    if (instruction.Is(asBC_PshC8, asBC_PshV8))
        return 2 * kWordBytes;
    const bool pushesWord =
        instruction.Is(asBC_PshGPtr, asBC_PshC4, asBC_PshV4, asBC_PSF, asBC_PshG4, asBC_PshVPtr, asBC_PshRPtr,
                       asBC_PshNull, asBC_OBJTYPE, asBC_TYPEID, asBC_PGA, asBC_VAR, asBC_FuncPtr);
    return pushesWord ? kWordBytes : 0;
}

} // namespace

JitWriter::JitWriter(asIScriptFunction& function, uint32_t flags, const JitLookUps& lookUps, JitCodePage::Ptr page)
    : JitEmitter(page->GetFreeAddress()), m_engine(static_cast<asCScriptEngine&>(*function.GetEngine())),
      m_flags(flags), m_lookUps(lookUps), m_bytecode(function), m_positions(m_bytecode.GetLength() + 1),
      m_current(m_bytecode.At(0)) {
    m_code.function = &function;
    m_code.entry = GetPosition();
    m_code.pages.push_back(std::move(page));
    MarkJumpTargets();
    WritePrologueAndExits();
    m_reservedEnd = GetPosition();
}

JitWriter::SPosition& JitWriter::PositionOf(JitInstruction instruction) {
    const size_t position = m_bytecode.PositionOf(instruction);
    if (position >= m_positions.size())
        throw JitError("The bytecode leads out of its function.");
    return m_positions[position];
}

void JitWriter::MarkJumpTargets() {
    m_bytecode.ForEach([this](JitInstruction instruction) {
        if (instruction.Is(asBC_JMP) || instruction.IsConditionalJump()) {
            SPosition& target = PositionOf(instruction.JumpTarget());
            target.isJumpTarget = true;
            target.reachedUntested |= instruction.JumpTarget().Address() <= instruction.Address();
        }
        if (instruction.Is(asBC_JMPP)) {
            for (size_t index = m_bytecode.CountCases(instruction); index-- > 0;) {
                SPosition& target = PositionOf(JitBytecode::CaseOf(instruction, index));
                target.isJumpTarget = true;
                target.reachedUntested = true;
            }
        }
    });
}

void JitWriter::WritePrologueAndExits() {
    constexpr int kOwnBytes = std::size(kSavedRegisters) * kWordBytes + kFrameBytes;
    constexpr JitMemory kFirstArgument = JitMemory::At(ESP, kOwnBytes + kWordBytes);

    for (const JitRegister saved : kSavedRegisters)
        Push(saved);
    Sub(ESP, kFrameBytes);
    AddStackDepth(kOwnBytes);
    Mov(kRegisterBlock, kFirstArgument);
    Mov(EAX, kFirstArgument + kWordBytes);
    Mov(kFramePointer, Block::kFramePointer);
    Mov(kStackPointer, Block::kStackPointer);
    Mov(kValue, Block::kValue);
    Jump(EAX);

    m_commonExit = GetPosition();
    Mov(Block::kProgramPointer, kResumeAddress);
    Mov(Block::kFramePointer, kFramePointer);
    Mov(Block::kStackPointer, kStackPointer);
    Mov(Block::kValue, kValue);

    m_sharedReturn = GetPosition();
    Add(ESP, kFrameBytes);
    for (const JitRegister saved : kSavedRegisters | std::views::reverse)
        Pop(saved);
    Ret();
}

bool JitWriter::Advance() {
    if (std::exchange(m_started, true))
        m_current = m_current.Next();
    m_eax = std::exchange(m_nextEax, {});

    for (; m_bytecode.CanDecode(m_current); m_current = m_current.Next()) {
        const SPosition& position = PositionOf(m_current);
        if (position.isJumpTarget) {
            m_eax = {};
            if (position.reachedUntested)
                m_callsAtSuspendTest = -1;
        }
        const bool isLeftToInterpreter = m_departed && !position.pendingJumps.empty() && !m_current.Is(asBC_JitEntry);
        Bind(m_current);
        if (!isLeftToInterpreter)
            return true;
        ReturnToInterpreter();
    }
    return false;
}

void JitWriter::Bind(JitInstruction instruction) {
    ReserveCode(kInstructionBytes);
    SPosition& position = PositionOf(instruction);
    position.code = GetPosition();
    for (const NearJump jump : std::exchange(position.pendingJumps, {}))
        PatchJump(jump);
}

JitFunctionCode JitWriter::Finish() {
    // The end of the bytecode, or an unknown opcode, and whatever lies beyond that and is jumped to.
    Bind(m_current);
    ReturnToInterpreter();
    for (size_t position = 0; position < m_positions.size(); ++position) {
        if (!m_positions[position].pendingJumps.empty()) {
            Bind(m_bytecode.At(position));
            ReturnToInterpreter(m_bytecode.At(position));
        }
    }

    for (size_t table = 0; table < m_switches.size(); ++table) {
        for (size_t index = m_bytecode.CountCases(m_switches[table]); index-- > 0;)
            m_code.switchTables[table][index] = PositionOf(JitBytecode::CaseOf(m_switches[table], index)).code;
    }
    m_code.pages.back()->MarkUsed(GetPosition());
    return std::move(m_code);
}

void JitWriter::ReserveCode(size_t bytes) {
    // Checking against the reservation, not the page's end, shows a short one wherever in a page it occurs.
    if (GetPosition() > m_reservedEnd || bytes + kNearJumpBytes > JitCodePage::kStandardSize)
        throw JitError("Page exceeded...");

    const uint8_t* const pageEnd = m_code.pages.back()->GetEnd();
    if (static_cast<size_t>(pageEnd - GetPosition()) < bytes + kNearJumpBytes)
        ChainToPage(std::make_shared<JitCodePage>(JitCodePage::kStandardSize, pageEnd));
    m_reservedEnd = GetPosition() + bytes;
}

void JitWriter::ChainToPage(JitCodePage::Ptr page) {
    JumpTo(page->GetFreeAddress());
    m_code.pages.back()->MarkUsed(GetPosition());
    SetPosition(page->GetFreeAddress());
    m_code.pages.push_back(std::move(page));
}

bool JitWriter::IsLookUpMethod(const asCScriptFunction& function) const {
    return function.GetObjectType() && function.sysFuncIntf &&
           std::ranges::find(m_lookUps, function.sysFuncIntf->func) != m_lookUps.end();
}

std::optional<JitInstruction> JitWriter::Following(JitInstruction instruction) const {
    const JitInstruction next = instruction.Next();
    if (!m_bytecode.CanDecode(next) || m_positions[m_bytecode.PositionOf(next)].isJumpTarget)
        return std::nullopt;
    return next;
}

void JitWriter::LoadTop() {
    if (!m_eax.holdsTop)
        Mov(EAX, Stack());
}

void JitWriter::LoadVariable(int argument) {
    if (m_eax.variable != m_current.Short(argument))
        Mov(EAX, Variable(argument));
}

int JitWriter::CountArgumentBytes() const {
    int bytes = 0;
    for (std::optional push = m_current; push && GetPushedBytes(*push) > 0; push = Following(*push))
        bytes += GetPushedBytes(*push);
    return bytes;
}

JitMemory JitWriter::ReservePush() {
    if (m_pendingPushBytes == 0) {
        m_pendingPushBytes = CountArgumentBytes();
        Sub(kStackPointer, m_pendingPushBytes);
    }
    m_pendingPushBytes -= GetPushedBytes(m_current);
    return Stack() + m_pendingPushBytes;
}

void JitWriter::MarkEntry() {
    m_current.Address()[1] = JitImmediate(GetPosition()).value;
    if (!m_code.firstEntry)
        m_code.firstEntry = GetPosition();
    m_departed = false;
    if (m_current.Address() != m_suspendTestEnd)
        m_callsAtSuspendTest = -1;
}

void JitWriter::JumpToInstruction(JitInstruction target, ECondition condition) {
    SPosition& position = PositionOf(target);
    position.reachedUntested |= !HasTestedSuspend();
    if (position.afterSuspendTest)
        m_code.jumpedBackTo.push_back(position.afterSuspendTest);
    if (position.code)
        m_code.jumpedBackTo.push_back(position.code);
    if (position.afterSuspendTest)
        JumpBackPastSuspendTest(position, condition);
    else if (position.code)
        JumpTo(position.code, condition);
    else
        position.pendingJumps.push_front(JumpFarForward(condition));
}

// Under the emulator each jump ends a block of translated code, and entering a block costs more than a few
// instructions: with the test here, a round of a loop takes one jump, as it did before its head tested the flag.
// For a conditional jump EDX takes the flag while the loop goes on, and the register block's address, which is never
// 0, where it ends.
void JitWriter::JumpBackPastSuspendTest(const SPosition& target, ECondition condition) {
    if (condition == kAlways) {
        Cmp(Block::kNeedsAttention, 0);
        JumpTo(target.afterSuspendTest, kE);
        JumpTo(target.code);
    } else {
        MovZeroExtended(EDX, Block::kNeedsAttention);
        Cmov(Jit::Not(condition), EDX, kRegisterBlock);
        Test(EDX);
        JumpTo(target.afterSuspendTest, kE);
        Cmp(EDX, kRegisterBlock);
        JumpTo(target.code, kNE);
    }
}

const uint8_t* const* JitWriter::AddSwitchTable() {
    m_switches.push_back(m_current);
    return m_code.switchTables.emplace_back(std::make_unique<const uint8_t*[]>(m_bytecode.CountCases(m_current))).get();
}

void JitWriter::LoadDirectCallTarget(const asIScriptFunction& callee) {
    uint8_t* const entry = Mov(ECX, 0);
    uint8_t* const argument = Mov(EDX, 0);
    m_code.callSites.push_back({&callee, m_code.pages.back().get(), entry, argument});
}

void JitWriter::StorePosition(JitInstruction instruction) {
    Mov(Block::kProgramPointer, instruction.Address());
    Mov(Block::kStackPointer, kStackPointer);
}

void JitWriter::ReturnToInterpreter(JitInstruction resumeAt, ECondition condition) {
    if (condition == kAlways) {
        Mov(kResumeAddress, resumeAt.Address());
        JumpToCommonExit();
    } else {
        Unless(Jit::Not(condition), [&] { ReturnToInterpreter(resumeAt); });
    }
    m_departed = condition == kAlways;
}

void JitWriter::CheckNotNull(JitRegister pointer) {
    Test(pointer);
    ReturnToInterpreter(kE);
}

} // namespace Quarx::AngelScriptEngine::Jit
