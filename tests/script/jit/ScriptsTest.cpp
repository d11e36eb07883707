// Real scripts, for which the interpreter is the reference.

#include "script/engine/ASContextAttention.h"
#include "script/engine/ASEngine.h"
#include "script/engine/ASRegistration.h"
#include "tests/script/ScriptFault.h"
#include "tests/script/jit/ScriptRig.h"

#include <as_context.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <unistd.h>

namespace Quarx::AngelScriptEngine::Jit {
namespace {

using namespace testing;

// Builds one copy of the text per type, in the order of the list, with the type in place of each
// '$', and joins the copies. "note($(v));" with int8 and uint16 becomes
// "note(int8(v));note(uint16(v));".
std::string ForTypes(const std::string& text, std::initializer_list<std::string> types) {
    std::string result;
    for (const std::string& type : types) {
        std::string copy = text;
        // The search starts over after each replacement and ends when no '$' is left, so a type
        // must not contain one itself.
        for (size_t at; (at = copy.find('$')) != std::string::npos;)
            copy.replace(at, 1, type);
        result += copy;
    }
    return result;
}

/// Under the product's flags the script must also stay in generated code from start to end, unless told otherwise.
std::string ExpectSameAsInterpreted(const std::string& script, bool staysNative = true) {
    // The interpreted run supplies the reference, and each flag set then gets a rig of its own, so
    // that globals changed by one run cannot reach the next.
    const std::string expected = CScriptRig(CScriptRig::kInterpreted).BuildAndRun(script);
    // Two runs that noted nothing would compare equal, so a script without notes proves nothing
    // and fails here.
    EXPECT_NE(expected, "");
    for (const uint32_t flags : kFlagSets) {
        CScriptRig rig(flags);
        EXPECT_EQ(rig.BuildAndRun(script), expected) << "flags " << flags << "\n" << script;
        // A count of 1 means that the interpreter entered the code at the start and never had to
        // take over and come back. The other flag sets are held to the same notes only.
        if (staysNative && flags == kNoSuspend) {
            EXPECT_EQ(rig.GetEntryCount(), 1) << script;
        }
    }
    return expected;
}

// The copies for several types land in one module, so the global, the class and `members_$` carry
// the type in their names, while `operators` is told apart by its parameters. The guard on the
// division skips b = 0, and b = -1 unless a is positive, as those could raise an exception and end
// the run. The int8 puts `value` behind a smaller field. In `members_$` the value goes 2, 3, 4, 3,
// 6, 36 and is noted as 35.
constexpr const char* kOperators = R"(
    $ global_$;
    class Box_$ { int8 before; $ value; void step() { value++; ++value; value--; value += 3; value **= 2; } }
    void operators($ a, $ b) {
        note(a + b); note(a - b); note(a * b); note(a + 7); note(a - 1); note(a * 300); note(a * 3);
        if (b != 0 && (b != $(-1) || a > 0)) { note(a / b); note(a % b); }
        note(a < b); note(a <= b); note(a > b); note(a >= b); note(a == b); note(a != b); note(!(a < 5));
        if (a < b) note(1); if (a <= b) note(2); if (a > b) note(3); if (a >= 5) note(4); if (a == b) note(5);
        $ c = a; c++; note(c); c = a; c--; note(c);
        global_$ = a; global_$++; global_$ += b; global_$--; note(global_$);
    }
    void members_$() { Box_$ box; box.value = 2; box.step(); box.value--; note(box.value); note($(3) ** box.before); }
)";

TEST(JitScripts, IntegersOfEverySize) {
    // The first element alone names std::string: auto deduces the element type from it, and the
    // braced ones are converted to it.
    const auto types = {std::string("int8"), {"uint8"}, {"int16"}, {"uint16"}, {"int"}, {"uint"},
                        {"int64"},           {"uint64"}};
    // The functions come first, one set per type, and then a main whose inner loop calls them all.
    // The 15 values make 225 pairs, each converted to every type, so that wide values wrap: 255
    // becomes -1 as an int8, and 0x100000000 becomes 0 as an int. `bits` is kept out of kOperators
    // because the reals share that text. It masks its counts to 0 to 31, and the loop over `top`
    // takes 64-bit shifts on from 30 to 63.
    ExpectSameAsInterpreted(
        ForTypes(kOperators, types) +
        ForTypes(R"(
        void bits($ a, $ b) {
            note(a & b); note(a | b); note(a ^ b); note(~a); note(-a);
            uint count = uint(b) & 31; note(a << count); note(a >> count); note(a >>> count);
        })",
                 types) +
        R"(
        void main() {
            const array<int64> values = {0, 1, -1, 2, -7, 5, 127, 255, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0x100000000,
                                         0x123456789ABCDEF, 0x7FFFFFFFFFFFFFFF, 0x8000000000000000};
            for (uint i = 0; i < values.length(); i++)
                for (uint k = 0; k < values.length(); k++) {)" +
        ForTypes("operators($(values[i]), $(values[k])); bits($(values[i]), $(values[k]));", types) + R"(}
            int64 top = 0x8000000000000001;
            for (uint count = 30; count < 64; count++) { note(top << count); note(top >> count); note(top >>> count); }
        )" +
        ForTypes("members_$();", types) + "}");
}

// The counts go past the width of the operand. C++ leaves such shifts undefined, and x86 takes a
// 32-bit count modulo 32, so that 33 acts as 1 and 200 as 8. Code for a constant count could
// easily settle on another answer than the interpreter's.
TEST(JitScripts, ShiftsByConstantsCountAsTheInterpretersDo) {
    const auto types = {std::string("int"), {"uint"}, {"int8"}, {"uint16"}, {"int64"}};
    // The 64-bit values are multiplied by 0x100000001 to put bits into both halves: 5 becomes
    // 0x500000005, where a shift by 32 or more still leaves something to compare.
    ExpectSameAsInterpreted(ForTypes(R"(
        void shifts_$($ a) {
            note(a << 0); note(a << 1); note(a << 31); note(a << 32); note(a << 33); note(a << 200);
            note(a << uint(-1)); note(a >> 0); note(a >> 1); note(a >> 31); note(a >> 32); note(a >> 33);
            note(a >> uint(-1)); note(a >>> 0); note(a >>> 1); note(a >>> 31); note(a >>> 32); note(a >>> 33);
            note(a >>> uint(-2));
            $ b = a; b <<= 3; note(b); b >>>= 34; note(b); b >>= 63; note(b);
        })",
                                     types) +
                            R"(
        void main() {
            const array<int> values = {0, 1, -1, 5, -7, 0x7FFFFFFF, int(0x80000000), 0x12345678};
            for (uint i = 0; i < values.length(); i++) {
                shifts_int(values[i]); shifts_uint(uint(values[i])); shifts_int8(int8(values[i]));
                shifts_uint16(uint16(values[i])); shifts_int64(int64(values[i]) * 0x100000001);
            }
        })");
}

TEST(JitScripts, RealsAndConversions) {
    const auto reals = {std::string("float"), {"double"}};
    const auto all = {std::string("int8"), {"uint16"}, {"int"}, {"uint"}, {"int64"}, {"uint64"}, {"float"}, {"double"}};
    // The inner ForTypes runs first and writes eight notes, one per target type. The outer one
    // then makes an overload of `convert` for each of the eight source types, which gives 64
    // conversions. `big` and `huge` have their top bit set, so a conversion that took them for
    // signed would note a negative number.
    ExpectSameAsInterpreted(ForTypes(kOperators, reals) +
                            ForTypes("void convert($ v) {" + ForTypes("note($(v));", all) + "}", all) + R"(
        void main() {
            const array<double> values = {0, 1, 0.1, -7.5, 2, 5, 1e-3, 123456.789, -2e9};
            for (uint i = 0; i < values.length(); i++) {
                double d = values[i];
                float f = d;
                note(-d); note(-f); note(f + 1.5f); note(f - 0.25f); note(f * 3.0f); note(f < 0.5f); note(d / 4.0);
                note(d ** 3); note(d ** 2.0); note(f ** 2.0f);
                for (uint k = 0; k < values.length(); k++) { operators(d, values[k]); operators(f, float(values[k])); }
                convert(d); convert(f); convert(int8(d)); convert(uint16(d)); convert(int(d)); convert(int64(d));
            }
            uint big = 0xFFFFFFFF; uint64 huge = 0x8000000000000001;
            note(float(big)); note(double(big)); note(int64(big)); note(float(huge)); note(double(huge));
            members_float(); members_double();
        })");
}

TEST(JitScripts, ControlFlow) {
    // Each round mixes jumps with values already under way. The conditional arguments of `digits`
    // branch while the call is being prepared, with an int64 among ints: i = -1 notes 1000 + 300 +
    // 50 + 6 = 1356. `counter` shows whether && stopped early: from 7 it goes to 8 when `flag` is
    // false, as the second tick() is skipped, and to 9 when it is true. Case 5 continues the outer
    // loop from inside the switch, and 1 and 2 fall through into 3.
    ExpectSameAsInterpreted(R"(
        int digits(int a, int b, int64 c, int d) { return a * 1000 + b * 100 + int(c) * 10 + d; }
        void swap(int &inout a, int &inout b) { int t = a; a = b; b = t; }
        void split(double value, int &out whole, string &out text) { whole = int(value); text = "" + value; }
        bool flag; int counter;
        bool tick() { counter++; return flag; }
        void main() {
            for (int i = -2; i < 14; i++) {
                switch (i) {
                    case 0: note("zero"); break;
                    case 1: case 2: note("few");
                    case 3: note("fall"); break;
                    case 5: continue;
                    case 6: case 7: case 8: note("many"); break;
                    case 100: note("never");
                    default: note("other");
                }
                note(digits(1, i % 2 == 0 ? 2 : 3, i > 4 ? 4 : 5, i < 0 ? (i == -1 ? 6 : 7) : 8));
                flag = !flag; counter = 7;
                note(tick() && tick() || i == 3 ^^ flag); note(counter);
                int k = i;
                do { if (k == 9) break; k += 2; } while (k < 10);
                while (--k > 8) { if (k % 2 == 1) continue; note(k); }
                swap(k, counter); note(k);
                string text; split(i / 4.0, k, text); note(text + k);
            }
        })");
}

TEST(JitScripts, CallsAndObjects) {
    // `odd` and `later` stand after main, so calls go to functions that are declared further down.
    // `@a.next = a.next` assigns a handle to itself: the cube would be destroyed if the old
    // reference were released before the new one was counted.
    const auto notes = ExpectSameAsInterpreted(R"(
        int fibonacci(int n) { return n < 2 ? n : fibonacci(n - 1) + fibonacci(n - 2); }
        bool even(int n) { return n == 0 || odd(n - 1); }
        interface Shape { double area() const; }
        class Square : Shape {
            double side; string name = "square"; Square@ next;
            Square(double s) { side = s; note("made"); }
            ~Square() { note("gone " + side); }
            double area() const { return side * side; }
        }
        class Cube : Square { Cube(double s) { super(s); } double area() const { return 6 * Square::area(); } }
        class Point : Shape { double area() const { return 0; } }
        Square@ kept;
        string label(Square@ square, string suffix) { return square.name + suffix; }
        void main() {
            note(fibonacci(15)); note(even(9)); note(later(3));
            array<Shape@> shapes = {Square(2), Cube(3), Point(), null};
            for (uint i = 0; i < shapes.length(); i++) {
                if (shapes[i] !is null) note(shapes[i].area());
                @kept = cast<Square>(shapes[i]);
                note(kept is null ? "none" : label(kept, "!"));
            }
            Square a(4); @a.next = Cube(5); @a.next = a.next; note(a.next.side); note(a.next is a);
            array<array<string>> table = {{"a", "b"}, "c d e".split(" ")}; note(join(table[1], table[0][1]));
        }
        bool odd(int n) { return n != 0 && even(n - 1); }
        int64 later(int n) { return int64(n) << 40; })");
    // 610 is fibonacci(15), 0 says that 9 is not even, and 3298534883328 is 3 << 40. The array
    // makes two squares, the cube through super, with areas 2 * 2 = 4 and 6 * 9 = 54. Point has an
    // area of 0 but is no Square, so its cast gives "none", as does the null element. The last
    // "made" is `a`. The notes of the destructors follow and are compared with the interpreter's
    // alone.
    EXPECT_THAT(notes, StartsWith("610 0 3298534883328 made made 4 square! 54 square! 0 none none made"));
}

// The handles cover a plain function, a method bound to its object and an anonymous function,
// which note 20, 15 and -10. The recursion 3000 calls deep may be left to the interpreter in part,
// so the entry count is not checked and only the notes have to agree.
TEST(JitScripts, FunctionHandlesAndRecursionBeyondTheNativeDepth) {
    ExpectSameAsInterpreted(R"(
        funcdef int Step(int);
        int twice(int n) { return 2 * n; }
        class Adder { int amount = 5; int add(int n) { return n + amount; } }
        int depth(int n) { return n == 0 ? 0 : 1 + depth(n - 1); }
        void main() {
            Adder adder;
            array<Step@> steps = {twice, Step(adder.add), function(n) { return -n; }};
            for (uint i = 0; i < 3; i++) { Step@ step = steps[i]; note(step(10)); }
            note(depth(3000));
        })",
                            false);
}

TEST(JitScripts, FaultsRaiseTheInterpretersExceptions) {
    // The operands go through the global `zero`, so that the faults arise as the script runs and
    // not as constants are folded. The overflows lie just past a limit or well beyond it: 2 to the
    // 31st does not fit an int, nor 2 to the 63rd an int64, 10 to the 39th exceeds a float and 10
    // to the 400th a double. The statements with a string argument fault in the call itself, with
    // an argument at hand that has to be released.
    const Testing::SScriptFault cases[] = {
        {"note(1 / zero)", "Divide by zero"},
        {"note(1 % uint(zero))", "Divide by zero"},
        {"note(1 % int64(zero))", "Divide by zero"},
        {"note(1 / uint64(zero))", "Divide by zero"},
        {"note(int(0x80000000) / (zero - 1))", "Overflow in integer division"},
        {"note(int64(0x8000000000000000) % (zero - 1))", "Overflow in integer division"},
        {"note(2 ** (zero + 31))", "Overflow in exponent operation"},
        {"note(int64(2) ** int64(zero + 63))", "Overflow in exponent operation"},
        {"note(10.0f ** float(zero + 39))", "Overflow in exponent operation"},
        {"note(10.0 ** (zero + 400))", "Overflow in exponent operation"},
        {"note(nothing.value)", "Null pointer access"},
        {"Node node; note(node.next.next.value)", "Null pointer access"},
        {"nothing.run(\"argument\")", "Null pointer access"},
        {"array<int>@ none; none.resize(1)", "Null pointer access"},
        {"Step@ step; step()", "Unbound function called"},
        {"elsewhere(\"argument\")", "Unbound function called"},
        {"array<int> empty; note(empty[zero])", "Index out of bounds"},
        {"string text; text.insert(5, \"x\"); note(text)", "Caught an exception from the application"},
    };
    for (const auto& [statement, exception] : cases) {
        // `local` gives the unwinding of `fail` an object to destroy. The fault is caught twice,
        // to show that the first one left the function usable, and then goes uncaught and ends the
        // run.
        const std::string script = std::string(R"(
            import void elsewhere(string) from "other"; funcdef void Step();
            class Node { int value; Node@ next; void run(string) {} }
            int zero = 0; Node@ nothing;
            void fail() { string local = "local"; )") +
                                   statement + R"(; note("went on"); }
            void main() {
                for (int round = 0; round < 2; round++) { try { fail(); } catch { note("caught " + round); } }
                fail(); note("went on");
            }
            void sound() { note(zero + 1); })";
        EXPECT_EQ(ExpectSameAsInterpreted(script, false), "caught 0 caught 1 " + std::string(exception) + " @5");

        // A run that ended in an exception must leave the rig fit for another: `sound` notes zero
        // + 1 on the same engine and context.
        CScriptRig rig;
        rig.BuildAndRun(script);
        EXPECT_EQ(rig.Run("sound"), "1 ") << statement;
    }
}

TEST(JitScripts, AStackOverflowInACallStopsTheCaller) {
    CScriptRig rig;
    rig.Engine().SetEngineProperty(asEP_MAX_CALL_STACK_SIZE, 50);
    // Notes come before the exception in the answer, so a caller that carried on after the failed
    // call would put "went on" in front and break the match.
    EXPECT_THAT(rig.BuildAndRun(R"(void down() { down(); note("went on"); } void main() { down(); })"),
                StartsWith("Stack overflow"));
}

TEST(JitScripts, RealDivisionByZeroAndNaNFollowTheProcessor) {
    // The expected text is written out here and not taken from the interpreter. A comparison with
    // NaN is unordered, for which x86 sets the carry flag as it does for less, and so `z / z < 0`
    // notes 1.
    EXPECT_EQ(CScriptRig().BuildAndRun("void main() { double z = 0; note(1 / z); note(z / z < 0); }"), "inf 1 ");
}

TEST(JitScripts, ImportsCallWhatTheyAreBoundTo) {
    CScriptRig rig;
    auto& other = rig.Build("int next(int n) { return n + 1; }", "other");
    auto& module = rig.Build(R"(
        import int next(int) from "other"; import void report(int) from "other";
        void main() { note(next(1)); } void viaApplication() { report(7); note(8); })");
    // The imports are bound after the module was built, so the generated code cannot have their
    // targets fixed in it. The indices follow the order of the import declarations.
    module.BindImportedFunction(0, other.GetFunctionByName("next"));
    // An import can also be bound to a function of the application: `report(7)` then ends up in
    // the rig's own `note`.
    module.BindImportedFunction(1, rig.Engine().GetGlobalFunctionByDecl("void note(int)"));
    EXPECT_EQ(rig.Run(), "2 ");
    // The call into the other module has to stay in generated code.
    EXPECT_EQ(rig.GetEntryCount(), 1);
    EXPECT_EQ(rig.Run("viaApplication"), "7 8 ");
}

TEST(JitScripts, LongLoopsAreEnteredOnce) {
    CScriptRig rig;
    // i % 4 is 3 in 250000 of the million rounds, and each adds 2, which makes 500000.
    EXPECT_EQ(rig.BuildAndRun(R"(void main() {
        array<int> counts(4);
        for (int i = 0; i < 1000000; i++) counts[i % 4] += 2;
        note(counts[3]); })"),
              "500000 ");
    EXPECT_EQ(rig.GetEntryCount(), 1);
    // Each entry has to carry an address inside one of this compiler's pages. A null or foreign
    // argument finds no page.
    for (const void* argument : CScriptRig::GetEntryArguments(rig.Function()))
        EXPECT_TRUE(rig.Compiler().FindPage(argument));
}

// A loop whose condition comes at its end goes back past the test of the context's flag at its head while the flag
// is lowered, so that a round takes no more jumps than one without a bound. Raised, the flag is looked at where the
// interpreter looks at it: at the head of the next round, or of whatever loop or call comes next once this one ended.
TEST(JitScripts, ALoopLooksAtARaisedFlagWhereTheInterpreterDoes) {
    ASSERT_TRUE(CContextAttention::Learn());
    constexpr const char* kScript = R"(
        void loops() {
            for (int i = 0; i < 6; i++)
                if (i == 2 || i == 5) attention = true;
            for (int i = 0; ; i++) {
                if (i == 1 || i == 3) attention = true;
                if (i == 3) break;
            }
        }
        void main() {
            loops();
            int count = 9;
            do { if (--count == 5) attention = true; } while (count > 3);
            note(count);
        })";
    // The plus turns the lambda into the plain function pointer that a cdecl callback needs.
    // Lowering the flag here makes each raise show up as one line; left raised, it would be seen
    // again at the next look.
    const auto onLine = +[](asIScriptContext* context, std::vector<int>* lines) {
        lines->push_back(context->GetLineNumber());
        CContextAttention::Lower(*context);
    };
    const auto run = [&](CScriptRig& rig) {
        // The script gets the very flag that the context's registers hold, under the name
        // `attention`, so that it can raise it by a plain assignment without a call. The engine
        // property and the global have to be in place before the build, as the compilation depends
        // on both.
        auto& flag = static_cast<asCContext&>(rig.Context()).m_regs.doProcessSuspend;
        rig.Engine().SetEngineProperty(asEP_BUILD_WITHOUT_LINE_CUES, true);
        rig.Engine().RegisterGlobalProperty("bool attention", &flag);
        std::vector<int> lines;
        rig.Context().SetLineCallback(asFunctionPtr(onLine), &lines, asCALL_CDECL);
        EXPECT_EQ(rig.BuildAndRun(kScript), "3 ");
        return lines;
    };

    CScriptRig interpreted(CScriptRig::kInterpreted);
    const std::vector<int> expected = run(interpreted);
    // As the run starts, at the next loop round or loop after each raise, and once more as the run ends.
    EXPECT_THAT(expected, ElementsAre(11, 3, 5, 5, 13, 13, 14));
    for (const uint32_t flags : {0u, uint32_t{kCoalesceSuspends}}) {
        CScriptRig rig(flags);
        EXPECT_EQ(run(rig), expected) << flags;
        // The compiler's own record of its jumps, which no address or immediate in the code can be taken for.
        const std::vector<const uint8_t*> targets = rig.Compiler().FindJumpBackTargets(rig.Function("loops"));
        std::set<const void*> jumpedBackTo;
        // Null arguments are passed over. Of the others, those count that a backward jump also
        // goes to, which have to be the heads of the two loops and no more.
        for (const void* entry : CScriptRig::GetEntryArguments(rig.Function("loops"))) {
            if (entry && std::ranges::find(targets, entry) != targets.end())
                jumpedBackTo.insert(entry);
        }
        EXPECT_EQ(jumpedBackTo.size(), 2u) << "the heads of both loops, flags " << flags;
    }
}

/// Raises the flag of the context that releases it last.
struct SRaiser {
    // The object starts with one reference, which passes to the caller, as a factory's result
    // does.
    static SRaiser* Make() { return new SRaiser; }
    void AddRef() { ++references; }
    // The last release needs a context that is running on this thread, since the active context is
    // used without a test. The script has to drop its handle while it runs.
    void Release() {
        if (--references > 0)
            return;
        CContextAttention::Raise(*asGetActiveContext());
        delete this;
    }
    int references = 1;
};

// Under a cue at each statement, the coalesced code tests the flag at the first statement after a call of any kind,
// after a join that untested code jumps to, and after an entry from the interpreter, which may have run anything.
// A compiled callee that raises the flag as it returns leaves it for its caller.
TEST(JitScripts, AFlagRaisedInACallIsLookedAtByTheNextStatement) {
    ASSERT_TRUE(CContextAttention::Learn());
    constexpr const char* kScript = R"(void raise() { attention = true; }
        funcdef void F();
        void main() {
            int k = 0;
            if (k == 0) { raise(); } else { k = 2; }
            k++;
            F@ f = raise;
            f();
            k++;
            Raiser@ raiser = Raiser();
            k++;
            @raiser = null;
            k++;
            @f = lift;
            f();
            k++;
            note(k);
        })";
    const auto onLine = +[](asIScriptContext* context, std::vector<int>* lines) {
        lines->push_back(context->GetLineNumber());
        CContextAttention::Lower(*context);
    };
    // The second set adds kInterpretCalls, and the lines have to be the same.
    for (const uint32_t flags : {uint32_t{kCoalesceSuspends}, uint32_t{kCoalesceSuspends | kInterpretCalls}}) {
        CScriptRig rig(flags);
        auto& flag = static_cast<asCContext&>(rig.Context()).m_regs.doProcessSuspend;
        rig.Engine().RegisterGlobalProperty("bool attention", &flag);
        AngelScriptEngine::RegisterCountedType<SRaiser>(rig.Engine(), "Raiser");
        rig.Engine().RegisterObjectBehaviour("Raiser", asBEHAVE_FACTORY, "Raiser@ f()", asFUNCTION(SRaiser::Make),
                                             asCALL_CDECL);
        // Raises the flag from the application's side, in a registered function that the script
        // reaches through a handle.
        const auto lift = +[] { CContextAttention::Raise(*asGetActiveContext()); };
        rig.Engine().RegisterGlobalFunction("void lift()", asFunctionPtr(lift), asCALL_CDECL);
        std::vector<int> lines;
        rig.Context().SetLineCallback(asFunctionPtr(onLine), &lines, asCALL_CDECL);
        EXPECT_EQ(rig.BuildAndRun(kScript), "5 ");
        // The run's start; the lines after the join, the handle's call, the release and the handle's call of a
        // registered function, which the interpreter makes; and the run's end.
        EXPECT_THAT(lines, ElementsAre(4, 6, 9, 13, 16, 18)) << flags;
    }
}

// Built without cues, as a skin's scripts are. An exception raises the flag, and the interpreter enters a catch block
// at the entry of its first statement, which the compiled code reaches in its own order from the end of the try block,
// right behind the test of a loop that the exception came before. Each round is looked at by the test of the loop
// around, which the entry's reset leaves written: without it no round would be, and such a loop would never stop for
// its bounds.
TEST(JitScripts, AFlagRaisedBeforeACatchIsLookedAtByTheLoopAround) {
    ASSERT_TRUE(CContextAttention::Learn());
    // Has to match the 10 in the loop condition of the script, which is a literal there.
    constexpr int kRounds = 10;
    // The array has one element, so `values[5]` throws in every round and the loop over `j` is
    // never reached. It is there for its test, which ends up right before the catch block. The
    // script never sets the flag itself: each raise comes from the exception.
    constexpr const char* kScript = R"(array<int> values(1);
        void main() {
            int rounds = 0;
            do {
                try {
                    values[5] = 1;
                    int j = 0;
                    do j++; while (j < 1);
                } catch {
                    rounds++;
                }
            } while (rounds < 10);
            note(rounds);
        })";
    const auto onLine = +[](asIScriptContext* context, std::vector<int>* lines) {
        lines->push_back(context->GetLineNumber());
        CContextAttention::Lower(*context);
    };
    // The expected lines are built by hand, so the interpreter is held to them as well.
    for (const auto flags : {CScriptRig::kInterpreted, CScriptRig::Flags(kCoalesceSuspends)}) {
        CScriptRig rig(flags);
        rig.Engine().SetEngineProperty(asEP_BUILD_WITHOUT_LINE_CUES, true);
        std::vector<int> lines;
        rig.Context().SetLineCallback(asFunctionPtr(onLine), &lines, asCALL_CDECL);
        EXPECT_EQ(rig.BuildAndRun(kScript), std::to_string(kRounds) + " ");
        // The run's start, a look in each round at the loop's test, which the library gives the catch's last line,
        // and the run's end.
        std::vector<int> expected(kRounds, 10);
        // With ten rounds this makes twelve lines: 3, ten times 10, and 13.
        expected.insert(expected.begin(), 3);
        expected.push_back(13);
        EXPECT_EQ(lines, expected) << "flags " << flags.value_or(-1);
    }
}

TEST(JitScripts, TheFrameworksEngineAttachesTheCompiler) {
    CASEngine engine;
    ASSERT_TRUE(engine.InitScriptEngine());
    // The squares of 1 to 4 add up to 30. Each one goes through `eval` on a text such as "3 * 3",
    // so script code that is compiled during the run takes part as well.
    ASSERT_TRUE(engine.AddScriptSection("skin", R"(int sum() {
        int total = 0;
        for (int i = 1; i <= 4; i++) { int64 square; eval(i + " * " + i).retrieve(square); total += int(square); }
        return total; })"));
    ASSERT_TRUE(engine.BuildModule());

    int result = 0;
    EXPECT_TRUE(engine.ExecuteString("return sum()", &result, asTYPEID_INT32));
    EXPECT_EQ(result, 30);
    // The cast holds only while the framework installs a CScriptJITCompiler, and the dereference
    // needs one to be installed. `sum` is the module's sole function and so has index 0; finding
    // its first entry in a page shows that this compiler made its code.
    const auto& compiler = static_cast<CScriptJITCompiler&>(*engine.GetEngine()->GetJITCompiler());
    EXPECT_TRUE(compiler.FindPage(CScriptRig::GetEntryArguments(*engine.GetModule()->GetFunctionByIndex(0)).at(0)));
}

/// Asks the system to read a path there. The emulator keeps all addresses reserved, so `msync` would not tell.
bool IsMapped(const void* address) {
    // The kernel reads the bytes there as a file name. It answers EFAULT when it cannot read the
    // address; any other error, or a success, means that memory is there. What the bytes spell
    // does not matter, and errno counts only after a failure.
    return access(static_cast<const char*>(address), F_OK) == 0 || errno != EFAULT;
}

TEST(JitPages, ALargeFunctionRunsAcrossPagesThatGoWithIt) {
    std::string script = "void main() { int64 sum = 0; int64 three = 3; for (int i = 0; i < 2; i++) {\n";
    // Three thousand statements, each with a 64-bit division and remainder, make the function too
    // large for one page.
    for (int line = 0; line < 3000; ++line)
        script += "sum += sum / three % three + 1;\n";
    script += "} note(sum); }";

    CScriptRig rig;
    EXPECT_EQ(rig.BuildAndRun(script), CScriptRig(CScriptRig::kInterpreted).BuildAndRun(script));
    // Passing from page to page must not need the interpreter.
    EXPECT_EQ(rig.GetEntryCount(), 1);
    const auto entries = CScriptRig::GetEntryArguments(rig.Function());
    const JitCodePage* last = rig.Compiler().FindPage(entries.back());
    const JitCodePage* middle = rig.Compiler().FindPage(entries[entries.size() / 2]);
    // Both pages are used below, so a missing one has to stop the test here. The comparisons show
    // that the code crosses from one page to another before its middle entry and again after it.
    ASSERT_TRUE(last && middle && last != middle && middle != rig.Compiler().FindPage(entries.front()));
    EXPECT_EQ(last->GetCapacity(), 256u * 1024);

    // The addresses are copied before the module is discarded, since the pages go with it and must
    // not be asked afterwards.
    uint8_t* const addresses[] = {middle->GetAddress(), last->GetAddress()};
    EXPECT_THAT(addresses, Each(Truly(IsMapped)));
    rig.Engine().DiscardModule("main");
    EXPECT_THAT(addresses, Each(Not(Truly(IsMapped))));
}

TEST(JitPages, CallersFollowACalleeThatIsCompiledAgain) {
    // Every module that declares a shared function has it compiled anew.
    constexpr const char* kShared = "shared int answer() { return 42; }";
    CScriptRig rig;
    rig.Build(kShared + std::string("void main() { note(answer()); }"));
    // Closes the pages written so far, so that `main` sits in a final page before `answer` is
    // compiled again.
    rig.Compiler().FinalizePages();
    // Looks the function up anew at each call, so it reports the page of the current code and not
    // that of an earlier compilation.
    const auto pageOf = [&](const char* name) {
        return rig.Compiler().FindPage(CScriptRig::GetEntryArguments(rig.Function(name)).at(0));
    };

    rig.Build(kShared + std::string("void unused() {}"), "second");
    rig.Build(kShared + std::string("void unused() {}"), "third");
    // `main` still runs from its final page, while the code of `answer` is newer and lies in an
    // open one. The call therefore has to reach the new code without `main` being compiled again,
    // and without a detour through the interpreter.
    EXPECT_TRUE(pageOf("main")->IsFinal());
    EXPECT_FALSE(pageOf("answer")->IsFinal());
    EXPECT_EQ(rig.Run(), "42 ");
    EXPECT_EQ(rig.GetEntryCount(), 1);
}

} // namespace
} // namespace Quarx::AngelScriptEngine::Jit
