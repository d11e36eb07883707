// The encodings that no script exercises, and the choices between short and long forms.

#include "script/jit/JitEmitter.h"
#include "script/jit/JitError.h"

#include <gtest/gtest.h>

namespace Quarx::AngelScriptEngine::Jit {
namespace {

using enum ECondition;
using Emit = void (*)(JitEmitter& code);

constexpr auto At = JitMemory::At;

// Runs the emitter over a local buffer and returns the written bytes as upper-case hexadecimal. An
// exception from the emitter passes through to the caller, which the test of refusals relies on.
std::string Encode(Emit emit) {
    uint8_t buffer[512];
    JitEmitter code(buffer);
    emit(code);
    std::string text;
    for (const uint8_t* byte = buffer; byte < code.GetPosition(); ++byte)
        text += {"0123456789ABCDEF"[*byte / 16], "0123456789ABCDEF"[*byte % 16]};
    return text;
}

// The statement is used twice, as the text shown on failure and as the body of a lambda. Commas in
// it have to stand inside parentheses, or the preprocessor would split it into more arguments.
#define CASE(statement, bytes)                                                                                         \
    {                                                                                                                  \
#statement, [](JitEmitter & code) { statement; }, bytes                                                        \
    }

struct SCase {
    const char* statement;
    // A plain function pointer, so the lambdas that fill it cannot capture anything.
    Emit emit;
    const char* expected;
};

TEST(JitEmitter, WritesTheProcessorsEncodings) {
    // The jumps sit on both sides of a limit. A short jump takes 2 bytes, so a target 129 bytes
    // ahead needs 127 (7F), the largest signed byte. At 130 the 5-byte form is used with 125 (7D),
    // and the 6-byte conditional form with 124 (7C). In the last two cases a depth of 36 plus 8
    // bytes of arguments is 44 and needs no padding, while 36 plus 12 is 48 and gets 12 more
    // (83EC0C), so that both depths leave 12 modulo 16.
    const SCase cases[] = {
        CASE(code.Mov(EAX, EAX); code.Add(ECX, 0), ""),
        CASE(code.Xchg(ECX, EAX); code.Xchg(EDX, EBX); code.Xchg(CL, At(EAX, 0)), "9187D38608"),
        CASE(code.Push(127); code.Push(128), "6A7F6880000000"),
        CASE(code.Push(At(ESI, 0).Sized(64)); code.Pop(At(EDI, 0).Sized(64)), "FF7604FF368F078F4704"),
        CASE(code.Add(ESP, 4); code.Add(EAX, 200); code.Add(ECX, 1); code.Drop(2), "83C40405C80000004183C408"),
        CASE(code.Mov(EAX, At(ESP, 8)); code.Mov(EAX, At(EBP, 0));
             code.Mov(EAX, At(EAX, 200)), "8B4424088B45008B80C8000000"),
        CASE(code.Lea(EDX, JitMemory::Absolute(0x1234).Indexed(ECX, 8)), "8D14CD34120000"),
        CASE(code.Mov(EBX.Sized(16), 0x1234); code.Mov(BL, 5); code.Inc(BL);
             code.Dec(EBX.Sized(16)), "66BB3412B305FEC3664B"),
        CASE(code.JumpTo(code.GetPosition() + 129), "EB7F"),
        CASE(code.JumpTo(code.GetPosition() + 130), "E97D000000"),
        CASE(code.JumpTo(code.GetPosition() + 130, kL), "0F8C7C000000"),
        CASE(code.Loop(code.GetPosition()); code.Loop(code.GetPosition(), kNE); code.Breakpoint(), "E2FEE0FECC"),
        CASE(code.SetCopyDirection(false); code.StringCopyStep(1); code.StringCopyStep(2);
             code.StringCopyStep(8), "FDA466A5A5A5"),
        CASE(code.Fpu(EFpu::kSub, 1, EPop::kYes); code.Fpu(EFpu::kDivReversed, 2, EPop::kNo); code.Fxch(1);
             code.Fldz(), "DEE9DCF2D9C9D9EE"),
        CASE(code.Fild(At(EAX, 0).Sized(64)); code.Fist(At(EAX, 0), EPop::kYes); code.Fnstcw(At(EAX, 0));
             code.Fldcw(At(EAX, 0)), "DF28DB18D938D928"),
        CASE(code.AddStackDepth(36); code.PushArgs({EAX, ECX}), "5150"),
        CASE(code.AddStackDepth(36); code.PushArgs({EAX, ECX, EDX}), "83EC0C525150"),
    };
    for (const auto& [statement, emit, bytes] : cases)
        EXPECT_EQ(Encode(emit), bytes) << statement;
}

TEST(JitEmitter, RefusesWhatHasNoEncoding) {
    // The distances are the first that no longer fit: a body of 128 bytes is one more than a short
    // jump can skip, and a 2-byte loop instruction to a target 130 bytes ahead would need an
    // offset of 128. The loop instruction also has no form for "less", an index register cannot be
    // ESP, and a scale must be 1, 2, 4 or 8.
    const Emit cases[] = {
        [](JitEmitter& code) { code.Mov(EAX, At(EAX, 0).Sized(8)); },
        [](JitEmitter& code) { code.Mov(At(EAX, 0).Sized(64), EAX); },
        [](JitEmitter& code) { code.Lea(EAX, At(EAX, 0).Indexed(ESP, 2)); },
        [](JitEmitter& code) { code.Lea(EAX, At(EAX, 0).Indexed(ECX, 3)); },
        [](JitEmitter& code) { code.Shift(EShift::kLeft, EAX, EDX); },
        [](JitEmitter& code) { code.Set(kAlways, AL); },
        [](JitEmitter& code) { code.Unless(kE, [&] { code.SetPosition(code.GetPosition() + 128); }); },
        [](JitEmitter& code) { code.Loop(code.GetPosition() + 130); },
        [](JitEmitter& code) { code.Loop(code.GetPosition(), kL); },
        [](JitEmitter& code) { code.StringCopyStep(3); },
        [](JitEmitter& code) { code.Push(JitConvention64::IntegerArgument(6)); },
        [](JitEmitter& code) { code.Push(JitConvention64::FloatArgument(8)); },
    };
    // The loop variable has to be a reference, as its address minus the start of the array gives
    // the number of the case in the message.
    for (const Emit& emit : cases)
        EXPECT_THROW(Encode(emit), JitError) << "case " << &emit - cases;
}

} // namespace
} // namespace Quarx::AngelScriptEngine::Jit
