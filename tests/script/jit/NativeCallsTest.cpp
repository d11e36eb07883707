// Calls of registered functions, and the life of registered objects.

#include "script/engine/ASContextAttention.h"
#include "script/engine/ASRegistration.h"
#include "tests/script/jit/ScriptRig.h"

#include <gmock/gmock.h>

namespace Quarx::AngelScriptEngine::Jit {
namespace {

struct SCall {
    // Points into the code that made the call, which tells whether generated code called the
    // function or the library did.
    const void* returnAddress;
    // With the stack at a multiple of 16 before the call, the return address and the saved frame
    // pointer, 4 bytes each, move it down by 8, so the frame address leaves 8 modulo 16.
    bool aligned;
};
// Filled by the native functions themselves. Check() clears it before each script, so its size is
// the number of calls of one run.
std::vector<SCall> calls;

// The frame address lies beneath the return address and the saved frame pointer.
#define RECORD_CALL()                                                                                                  \
    calls.push_back({__builtin_return_address(0), reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) % 16 == 8})

// Gives each argument its own digits, so a lost or swapped argument shows in the result. For
// object 7 and the arguments 1, 2.5 and 3 the lower part is 700 + 10 + 2 = 712, and 3 << 32 adds
// 12884901888, which makes 12884902600.
template <class Result>
Result Digits(int object, int8_t a, double b, int64_t c) {
    const int64_t digits = (c << 32) + object * 100 + a * 10 + static_cast<int>(b);
    if constexpr (std::is_same_v<Result, std::string>)
        return std::to_string(digits) + " and enough text for the heap";
    else
        return static_cast<Result>(digits);
}

// The member gives this base a size, so that SBase does not start at the address of the whole
// object. A call that forgot the offset would read this 0 instead of the id 7.
struct SPadding {
    int unused = 0;
};

struct SBase {
    template <class Result>
    Result Method(int8_t a, double b, int64_t c) {
        RECORD_CALL();
        return Digits<Result>(id, a, b, c);
    }
    int id = 7;
};

/// The methods of its second base need an offset from the object's address.
struct SProbe : SPadding, SBase {};

template <class Result>
struct TConventions {
    // There is no object here, so the 7 is passed as a constant and the outcome equals that of the
    // calls with a probe.
    static Result Cdecl(int8_t a, double b, int64_t c) {
        RECORD_CALL();
        return Digits<Result>(7, a, b, c);
    }
    [[gnu::stdcall]] static Result Stdcall(int8_t a, double b, int64_t c) {
        RECORD_CALL();
        return Digits<Result>(7, a, b, c);
    }
    static Result ObjectFirst(SProbe& probe, int8_t a, double b, int64_t c) {
        RECORD_CALL();
        return Digits<Result>(probe.id, a, b, c);
    }
    static Result ObjectLast(int8_t a, double b, int64_t c, SProbe& probe) {
        RECORD_CALL();
        return Digits<Result>(probe.id, a, b, c);
    }

    // Registers one calculation under six calling conventions and runs each from a script, where
    // they must all give the same text.
    static void Check(const std::string& type, const std::string& expected) {
        // Declared before the rig, so it outlives the engine that holds its address.
        SProbe probe;
        CScriptRig rig;
        asIScriptEngine& engine = rig.Engine();
        const auto declare = [&](const char* name) { return type + " " + name + "(int8, double, int64)"; };
        // The method belongs to SBase. Converting the pointer to one of SProbe stores the offset
        // of that base in it, and this is the offset that the generated call has to apply.
        Result (SProbe::*const pointer)(int8_t, double, int64_t) = &SProbe::Method<Result>;
        const asSFuncPtr method = asSMethodPtr<sizeof pointer>::Convert(pointer);
        // Without reference counting the engine never tries to release the probe, which is a local
        // variable here.
        engine.RegisterObjectType("Probe", 0, asOBJ_REF | asOBJ_NOCOUNT);
        engine.RegisterGlobalProperty("Probe probe", &probe);
        engine.RegisterGlobalFunction(declare("plain").c_str(), asFunctionPtr(Cdecl), asCALL_CDECL);
        engine.RegisterGlobalFunction(declare("standard").c_str(), asFunctionPtr(Stdcall), asCALL_STDCALL);
        engine.RegisterGlobalFunction(declare("bound").c_str(), method, asCALL_THISCALL_ASGLOBAL, &probe);
        engine.RegisterObjectMethod("Probe", declare("method").c_str(), method, asCALL_THISCALL);
        engine.RegisterObjectMethod("Probe", declare("first").c_str(), asFunctionPtr(ObjectFirst),
                                    asCALL_CDECL_OBJFIRST);
        engine.RegisterObjectMethod("Probe", declare("last").c_str(), asFunctionPtr(ObjectLast), asCALL_CDECL_OBJLAST);

        for (const std::string name : {"plain", "standard", "bound", "probe.method", "probe.first", "probe.last"}) {
            SCOPED_TRACE(type + " " + name);
            calls.clear();
            // The loop makes two calls, so a call that left the stack or a register wrong can
            // disturb the second. The result's type selects the overload of note().
            const auto script = "void main() { for (int i = 0; i < 2; i++) note(" + name + "(1, 2.5, 3)); }";
            EXPECT_EQ(rig.BuildAndRun(script), expected + " " + expected + " ");
            EXPECT_EQ(calls.size(), 2u);
            for (const SCall& call : calls) {
                EXPECT_TRUE(call.aligned);
                // The return address must lie in a page of generated code. A call made through the
                // library would return into the library instead.
                EXPECT_TRUE(rig.Compiler().FindPage(call.returnAddress));
            }
        }
    }
};

TEST(JitNativeCalls, EveryConventionIsCalledDirectlyOnAnAlignedStack) {
    // The int result keeps the lower 32 bits, 712. Floats of this size lie 1024 apart, so
    // 12884902600 becomes 12884902912, which is 3 * 2^32 + 1024.
    TConventions<int32_t>::Check("int", "712");
    TConventions<int64_t>::Check("int64", "12884902600");
    TConventions<float>::Check("float", "12884902912");
    TConventions<double>::Check("double", "12884902600");
    TConventions<std::string>::Check("string", "12884902600 and enough text for the heap");
}

/// Counts the references to, and the live values of, the types that it registers.
struct SCounted {
    // Both counters are static and are set to zero by Register(), so one set of scripts has to be
    // finished before the next registration.
    static inline int references = 0;
    static inline int values = 0;

    // The new object starts with own = 1, and that reference, counted here, belongs to the caller.
    static SCounted* Make() {
        ++references;
        return new SCounted;
    }
    void AddRef() {
        ++references;
        ++own;
    }
    // The total is lowered for each release, while the object goes away only with its own last
    // reference. Both a leak and a surplus release therefore leave the total off zero.
    void Release() {
        --references;
        if (--own == 0)
            delete this;
    }
    // Adds no reference itself. The "@+" in its declaration makes the library count the returned
    // handle.
    static SCounted* PassOn(SCounted* counted) { return counted; }
    static void Ignore(SCounted*) {}
    // Returns a counted object although an exception is set, so the caller has to release the
    // result even though the script does not go on.
    static SCounted* MakeAndRaise() {
        asGetActiveContext()->SetException("raised");
        return Make();
    }

    struct SValue {
        SValue() { ++values; }
        // Copies count like other constructions, since each of them needs a destruction of its
        // own. Assignment leaves the number of live values alone.
        SValue(const SValue&) { ++values; }
        ~SValue() { --values; }
        SValue& operator=(const SValue&) = default;

        static void Construct(void* place) { new (place) SValue; }
        // Throws before a value exists, so nothing is counted and a destructor call for that place
        // would take the counter below zero.
        static void ConstructOrThrow(int, void*) { throw std::runtime_error("refused"); }
        static void Destruct(SValue& value) { std::destroy_at(&value); }
        static void Take(SValue) {}
        // The result is constructed after the exception is set, so it has to be destroyed although
        // the script never receives it.
        static SValue ReturnAndRaise() {
            asGetActiveContext()->SetException("raised");
            return {};
        }
        int content = 1; // the library takes a list element of zeros for one that was never constructed
    };

    static void Register(asIScriptEngine& engine) {
        references = values = 0;
        AngelScriptEngine::RegisterCountedType<SCounted>(engine, "Counted");
        engine.RegisterObjectBehaviour("Counted", asBEHAVE_FACTORY, "Counted@ f()", asFUNCTION(Make), asCALL_CDECL);
        engine.RegisterObjectMethod("Counted", "Counted@+ self()", asFUNCTION(PassOn), asCALL_CDECL_OBJLAST);
        engine.RegisterGlobalFunction("void ignore(Counted@+)", asFUNCTION(Ignore), asCALL_CDECL);
        engine.RegisterGlobalFunction("Counted@ makeAndRaise()", asFUNCTION(MakeAndRaise), asCALL_CDECL);

        engine.RegisterObjectType("Value", sizeof(SValue), asOBJ_VALUE | asGetTypeTraits<SValue>());
        const auto behaviour = [&](asEBehaviours kind, const char* declaration, const asSFuncPtr& function) {
            engine.RegisterObjectBehaviour("Value", kind, declaration, function, asCALL_CDECL_OBJLAST);
        };
        behaviour(asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(SValue::Construct));
        behaviour(asBEHAVE_CONSTRUCT, "void f(int)", asFUNCTION(SValue::ConstructOrThrow));
        behaviour(asBEHAVE_DESTRUCT, "void f()", asFUNCTION(SValue::Destruct));
        engine.RegisterObjectMethod("Value", "Value& opAssign(const Value &in)", asMETHOD(SValue, operator=),
                                    asCALL_THISCALL);
        engine.RegisterGlobalFunction("void take(Value)", asFUNCTION(SValue::Take), asCALL_CDECL);
        engine.RegisterGlobalFunction("Value returnAndRaise()", asFUNCTION(SValue::ReturnAndRaise), asCALL_CDECL);
    }

    int own = 1;
};

TEST(JitNativeCalls, EveryReferenceIsReleasedAndEveryValueDestroyed) {
    const struct {
        const char* statements;
        const char* outcome;
    } cases[] = {
        {"Counted@ a = Counted(); Counted@ b = a; @a = a; @b = Counted(); @a = null; @global = b; @global = null", ""},
        {"Base@ base = Holder(); Holder@ holder = cast<Holder>(base); @base = Base(); @holder = cast<Holder>(base)",
         ""},
        {"Counted c; array<Counted@> all = {c, Counted(), null}; Value v; array<Value> some = {v, v}", ""},
        {"Counted c; ignore(c); ignore(c.self()); Value v; take(v); byValue(v)", ""},
        {"Counted c; Counted@ d = makeAndRaise()", "raised @4"},
        {"Counted c; Value v = returnAndRaise()", "raised @4"},
        {"Counted c; Holder@ none; none.keep(c)", "Null pointer access @4"},
        {"Holder holder; holder.refuse()", "Caught an exception from the application @3"},
        {"try { Counted c; returnAndRaise(); } catch { note(1); } Counted d", "1 "},
    };
    for (const uint32_t flags : kFlagSets) {
        for (const auto& [statements, outcome] : cases) {
            SCOPED_TRACE(statements + (" under flags " + testing::PrintToString(flags)));
            CScriptRig rig(flags);
            SCounted::Register(rig.Engine());
            EXPECT_EQ(rig.BuildAndRun(std::string(R"(Counted@ global; void byValue(Value v) {}
                class Base {}
                class Holder : Base { Counted c; void keep(Counted@) {} void refuse() { byValue(Value(1)); } }
                void main() { )") + statements +
                                      "; }"),
                      outcome);
            // Objects that the garbage collector tracks may still hold references after the run,
            // so it has to finish before the counters are read.
            rig.Engine().GarbageCollect();
            EXPECT_EQ(SCounted::references, 0);
            EXPECT_EQ(SCounted::values, 0);
        }
    }
    // The exception thrown by ConstructOrThrow has passed through the script's frames and must
    // have reached a handler.
    EXPECT_EQ(std::uncaught_exceptions(), 0);
}

// Each record takes 3000 words, so three of them fill 9000 words of the frame.
struct SLargeRecord {
    int words[3000];
};

struct SHandle {
    // The engine knows Handle as a primitive of 8 bytes, so this plain int64 result is a complete
    // Handle.
    static int64_t Make(int64_t bits) { return bits; }
};

TEST(JitNativeCalls, PlainValuesAreCopiedWhole) {
    CScriptRig rig(kNoCallRecord);
    asIScriptEngine& engine = rig.Engine();
    engine.RegisterObjectType("Record", sizeof(SLargeRecord), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS);
    engine.RegisterObjectProperty("Record", "int first", 0);
    // The last member starts at byte 11996, so a copy that stopped short would lose its value
    // while the first member looked right.
    engine.RegisterObjectProperty("Record", "int last", sizeof(SLargeRecord) - sizeof(int));
    engine.RegisterObjectType("Handle", sizeof(int64_t), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_PRIMITIVE);
    engine.RegisterObjectProperty("Handle", "int64 bits", 0);
    engine.RegisterGlobalFunction("Handle makeHandle(int64)", asFUNCTION(SHandle::Make), asCALL_CDECL);

    // The records put the later variables beyond number 8192, and their copies need more than a page.
    EXPECT_EQ(rig.BuildAndRun(R"(void main() {
        Record a, b, c;
        int late = 5;
        a.first = 1; a.last = 2;
        b = a; c = b; a = c; b = a; c = b; a = c; b = a; c = b;
        note(c.first + c.last + late); note(makeHandle(0x100000002).bits); })"),
              "8 4294967298 ");
}

TEST(JitNativeCalls, ASuspendedScriptResumesAfterTheCallOrTheLine) {
    constexpr const char* kScript = R"(
        int inner(int n) { return pause(n) + 1; }
        void main() {
            for (int i = 0; i < 3; i++)
                note(inner(i) * 10 + pause(5));
        })";
    // Static, so that the lambda can count without a capture. With one it could not be turned into
    // the function pointer that the registration needs.
    static int pauses;
    const auto pause = +[](int value) {
        ++pauses;
        asGetActiveContext()->Suspend();
        return value;
    };
    const auto onLine = +[](asIScriptContext* context) { context->Suspend(); };

    for (const bool suspendsOnEveryLine : {false, true}) {
        // The first element belongs to the interpreted run and the second to the compiled one,
        // selected by flags.has_value(). Flags(0) is a value and therefore means compiled without
        // options, unlike kInterpreted.
        int suspensions[2] = {};
        for (const auto flags : {CScriptRig::kInterpreted, CScriptRig::Flags(0)}) {
            CScriptRig rig(flags);
            rig.Engine().RegisterGlobalFunction("int pause(int)", asFunctionPtr(pause), asCALL_CDECL);
            if (suspendsOnEveryLine)
                rig.Context().SetLineCallback(asFunctionPtr(onLine), nullptr, asCALL_CDECL);
            pauses = 0;
            // For i = 0 the inner call gives 1, so the note is 1 * 10 + 5 = 15, then 25 and 35.
            // Each round calls pause() twice, hence six pauses. A call repeated after resuming
            // would raise that number.
            EXPECT_EQ(rig.BuildAndRun(kScript), "15 25 35 ");
            EXPECT_EQ(pauses, 6);
            suspensions[flags.has_value()] = rig.GetSuspensionCount();
        }
        // JitEntry instructions keep the optimiser from dropping some of the line cues.
        EXPECT_GE(suspensions[1], suspensions[0]);
        // Each of the six calls of pause() has to stop the run at least once, and the line
        // callback may add more.
        EXPECT_GE(suspensions[0], 6);
    }
}

// The engine's line callback lowers the context's flag, which the library raises again for a native call that raised
// an exception or asked to suspend: the run ends or pauses right after that call.
TEST(JitNativeCalls, ACallsExceptionOrSuspensionActsWhileTheFlagIsLowered) {
    // The callback below depends on Lower(), so the test goes no further if Learn() does not
    // succeed.
    ASSERT_TRUE(CContextAttention::Learn());
    constexpr const char* kScript = R"(
        void main() {
            for (int i = 0; i < 6; i++) {
                note(pause(i));
                note(refuse(i));
            }
        })";
    // The loop reaches the odd values 1 and 3 before the exception, which makes two suspensions.
    const auto pause = +[](int value) {
        if (value % 2 == 1)
            asGetActiveContext()->Suspend();
        return value;
    };
    // Only 4 raises the exception, which ends the script before the last round, so the suspension
    // that pause(5) would ask for never happens.
    const auto refuse = +[](int value) {
        if (value == 4)
            asGetActiveContext()->SetException("refused");
        return value * 10;
    };
    const auto onLine = +[](asIScriptContext* context) { CContextAttention::Lower(*context); };

    for (const auto flags : {CScriptRig::kInterpreted, CScriptRig::Flags(kCoalesceSuspends), CScriptRig::Flags(0)}) {
        SCOPED_TRACE(flags ? testing::PrintToString(*flags) : "interpreted");
        CScriptRig rig(flags);
        rig.Engine().RegisterGlobalFunction("int pause(int)", asFunctionPtr(pause), asCALL_CDECL);
        rig.Engine().RegisterGlobalFunction("int refuse(int)", asFunctionPtr(refuse), asCALL_CDECL);
        rig.Context().SetLineCallback(asFunctionPtr(onLine), nullptr, asCALL_CDECL);
        EXPECT_EQ(rig.BuildAndRun(kScript), "0 0 1 10 2 20 3 30 4 refused @5");
        EXPECT_EQ(rig.GetSuspensionCount(), 2);
    }
}

/// Eight numbers that count their references, and whose index, a look-up, may ask to suspend. An index past the end
/// raises the script's exception.
struct SCells {
    static inline int live = 0;
    static inline int addedReferences = 0;
    static inline unsigned suspendAt = ~0u;

    static SCells* Make() { return new SCells; }
    SCells() { ++live; }
    ~SCells() { --live; }
    // The second counter is never lowered by a release, so it still shows a reference that was
    // added and dropped again within the run.
    void AddRef() {
        ++references;
        ++addedReferences;
    }
    void Release() {
        if (--references == 0)
            delete this;
    }
    // Asking to suspend does not stop the look-up: it still returns the address. An index past the
    // end returns null, but with the exception already set. The index is unsigned, so one
    // comparison covers the whole range.
    static int* At(unsigned index, SCells& cells) {
        if (index == suspendAt)
            asGetActiveContext()->Suspend();
        if (index >= std::size(cells.values)) {
            asGetActiveContext()->SetException("out of range");
            return nullptr;
        }
        return &cells.values[index];
    }

    /// A rig whose scripts have the global `Cells@ cells`, and whose compiler knows the index as a look-up.
    static std::unique_ptr<CScriptRig> MakeRig(CScriptRig::Flags flags, const char* script) {
        // Has to come before Build(), which creates the object for the global.
        live = 0;
        // The compiler is given the address of the native function itself, the same one that is
        // registered as opIndex below.
        auto rig = std::make_unique<CScriptRig>(flags, JitLookUps{asFUNCTION(At).ptr.f.func});
        asIScriptEngine& engine = rig->Engine();
        AngelScriptEngine::RegisterCountedType<SCells>(engine, "Cells");
        engine.RegisterObjectBehaviour("Cells", asBEHAVE_FACTORY, "Cells@ f()", asFUNCTION(Make), asCALL_CDECL);
        engine.RegisterObjectMethod("Cells", "int& opIndex(uint)", asFUNCTION(At), asCALL_CDECL_OBJLAST);
        rig->Build(std::string("Cells@ cells = Cells();\n") + script);
        // Reset after Build(), so that references added while the global was initialised do not
        // count towards the script's run.
        addedReferences = 0;
        suspendAt = ~0u;
        return rig;
    }
    // Refers to the global's own slot, so a test can replace the handle in it. Index 0 is right
    // because MakeRig() puts the declaration of cells before the rest of the script.
    static SCells*& Global(CScriptRig& rig) {
        return *static_cast<SCells**>(rig.Engine().GetModule("main")->GetAddressOfGlobalVar(0));
    }

    int references = 1;
    // Each value is ten times its index, so a read from a wrong cell shows in the outcome.
    int values[8] = {0, 10, 20, 30, 40, 50, 60, 70};
};

// A handle that the script holds across an index alone is not counted, with the interpreter's results and exceptions.
// Held across anything else, or once an index raised an exception, it is counted as the interpreter counts it, and
// every run ends with the object's own reference alone.
TEST(JitLookUps, AHandleHeldAcrossALookUpAloneIsNotCounted) {
    // In the first case each cell becomes its predecessor plus its index, from 0 up to 1 + 2 + ...
    // + 7 = 28. In the second, cell 2 goes from 20 to 25 and then 26. In the third, cells[1] / 10
    // is 1, so the 3 is written into cell 1 itself.
    const struct {
        const char* statements;
        const char* outcome;
        int addedReferences;
    } cases[] = {
        {"for (uint i = 1; i < 8; i++) cells[i] = cells[i - 1] + int(i); int last = cells[7]; note(last);", "28 ", 0},
        {"uint i = 2; cells[i] += 5; cells[i]++; int value = cells[i]; note(value);", "26 ", 0},
        {"cells[cells[1] / 10] = 3; int value = cells[1]; note(value);", "3 ", 0},
        {"note(cells[1]);", "10 ", 1},
        {"int sum = 0; for (uint i = 0; i < 9; i++) { sum += cells[i]; note(sum); }",
         "0 10 30 60 100 150 210 280 out of range @3", 1},
        // Without a line callback to lower it, the context's flag stays raised once the exception is caught.
        {"try { cells[3] = 1; cells[8] = 2; } catch { note(-1); } int value = cells[3]; note(value);", "-1 1 ", 2},
    };
    std::vector<CScriptRig::Flags> flagSets(std::begin(kFlagSets), std::end(kFlagSets));
    flagSets.push_back(kCoalesceSuspends);
    flagSets.push_back(CScriptRig::kInterpreted);
    for (const CScriptRig::Flags flags : flagSets) {
        for (const auto& [statements, outcome, addedReferences] : cases) {
            SCOPED_TRACE(statements + (" under flags " + (flags ? testing::PrintToString(*flags) : "interpreted")));
            const auto rig = SCells::MakeRig(flags, (std::string("void main() {\n") + statements + "\n}").c_str());
            EXPECT_EQ(rig->Run(), outcome);
            // The expected number describes generated code, so the interpreted run is checked for
            // its outcome and the final counts alone.
            if (flags) {
                EXPECT_EQ(SCells::addedReferences, addedReferences);
            }
            // The rig is still alive here, so the global's handle must be the one reference left,
            // and its object the one live object.
            EXPECT_EQ(SCells::Global(*rig)->references, 1);
            EXPECT_EQ(SCells::live, 1);
        }
    }
}

// While suspended in a look-up, the script holds the object as the interpreter does: dropping the global's handle
// then leaves it alive until the script is done with it.
TEST(JitLookUps, ASuspendedLookUpHoldsItsObject) {
    for (const auto flags : {CScriptRig::kInterpreted, CScriptRig::Flags(0), CScriptRig::Flags(kCoalesceSuspends)}) {
        SCOPED_TRACE(flags ? testing::PrintToString(*flags) : "interpreted");
        const auto rig = SCells::MakeRig(flags, "void main() { int value = cells[5]; note(value + 1); }");
        // Set after MakeRig(), which puts the value back to an index that no script uses.
        SCells::suspendAt = 5;
        asIScriptContext& context = rig->Context();
        // The context is driven by hand, because Run() would resume a suspended script at once and
        // leave no moment to look at the counts.
        context.Prepare(&rig->Function());
        ASSERT_EQ(context.Execute(), asEXECUTION_SUSPENDED);
        SCells*& global = SCells::Global(*rig);
        // One reference is the global's and the other is held by the suspended script.
        EXPECT_EQ(global->references, 2);
        // The slot is emptied before the release, so the engine does not release the same handle
        // again when it destroys the global.
        std::exchange(global, nullptr)->Release();
        EXPECT_EQ(SCells::live, 1);

        EXPECT_EQ(context.Execute(), asEXECUTION_FINISHED);
        // The script's reference was the last one, so finishing the statement must destroy the
        // object.
        EXPECT_EQ(SCells::live, 0);
        context.Unprepare();
    }
}

} // namespace
} // namespace Quarx::AngelScriptEngine::Jit
