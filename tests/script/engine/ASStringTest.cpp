// The script string of the engine against the library's own add-on: within the bounds they answer alike; past them,
// ours refuses before it works.

#include "script/engine/ASEngine.h"
#include "script/engine/ASNativeWork.h"

#include "foundation/system/MemMessageLog.h"
#include "tests/script/ScriptFault.h"
#include "tests/script/engine/ReferenceAddOns.h"

#include <angelscript.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

namespace Quarx::AngelScriptEngine {
namespace {

using namespace AngelScript;
using namespace testing;
using CoreUtilities::CMemMessageLog;

using ScriptStrings = Testing::ScriptAddOns;

// Both engines build and run the same function text, and the two answers are compared as strings.
// A body therefore glues many results into one text, so that a single differing result fails the
// comparison, and the failure prints the body.
TEST_F(ScriptStrings, AnswerAsTheLibrarysAddOnDoes) {
    Testing::CReferenceAddOns reference;
    // The bodies also pass a string to its own method. In the one with insert and erase, "hello"
    // becomes "heXYllo", then "heXYlloheXYllo" once it is inserted into itself, then
    // "hYlloheXYllo" when two characters go from index 1, and erase(5) leaves "hYllo".
    const char* const bodies[] = {
        // operators and conversions
        R"(string s = "ab"; s += "cd"; s = s + 1.5 + "x" + 2 + true; return s + -3 + 4000000000;)",
        R"(string s; s = 3.14159265; s += 1e20; s += float(0.1); s += -0.0; s += 1.0/0; return s + " " + (0.0/0 != 1);)",
        R"(return (1 + ("" + 2.5)) + (uint64(18446744073709551615) + "") + (int64(-9223372036854775807 - 1) + "");)",
        R"(string s = false; s += 7; s = 12345678901.0 + s; return s;)",
        R"(return "" + ("a" < "b") + ("b" < "a") + ("a" == "a") + ("abc".opCmp("abd")) + ("b".opCmp("a")) + "".isEmpty();)",
        // methods
        R"(string s = "hello world"; s[0] = 72; return s + s.length() + s.substr(6) + s.substr(3, 2) + "|" + s.substr(20) + "|" + s.substr(2, 0);)",
        R"(string s = "hello"; s.insert(2, "XY"); s.insert(0, s); s.erase(1, 2); s.erase(5); return s;)",
        R"(string s = "abc"; s.resize(6); s.resize(2); return s + s.length();)",
        R"(string s = "abcabc"; return "" + s.findFirst("bc") + s.findFirst("bc", 2) + s.findFirst("x") + s.findFirst("") + s.findFirst("", 6) + s.findFirst("", 7) + s.findFirst("c", 99);)",
        R"(string s = "abcabc"; return "" + s.findLast("bc") + s.findLast("bc", 3) + s.findLast("x") + s.findLast("") + s.findLast("", 2) + s.findLast("abcabcd") + s.findLast("a", -5);)",
        R"(string s = "abcabc"; return "" + s.findFirstOf("cb") + s.findFirstOf("cb", 3) + s.findFirstNotOf("ab") + s.findFirstOf("x") + s.findFirstOf("a", 9);)",
        R"(string s = "abcabc"; return "" + s.findLastOf("ab") + s.findLastOf("ab", 2) + s.findLastNotOf("c") + s.findLastOf("x") + "".findLastOf("a") + s.findLastNotOf("abc");)",
        // formats
        R"(return formatInt(42) + "|" + formatInt(-42, "l", 6) + "|" + formatInt(42, "0", 6) + "|" + formatInt(42, "+") + "|" + formatInt(255, "H", 4) + "|" + formatInt(255, "h0", 4) + "|" + formatInt(7, " ");)",
        R"(return formatUInt(18446744073709551615) + "|" + formatUInt(42, "l0", 5) + "|" + formatUInt(3054, "h");)",
        R"(return formatFloat(3.14159) + "|" + formatFloat(-2.5, "", 8, 2) + "|" + formatFloat(1234.5, "e", 0, 3) + "|" + formatFloat(1234.5, "E+", 12, 1) + "|" + formatFloat(0.5, "0l", 6, 1);)",
        // mathematics
        R"(float x = 0.5f; return "" + cos(x) + sin(x) + tan(x) + acos(x) + asin(x) + atan(x) + atan2(x, 2) + cosh(x) + sinh(x) + tanh(x);)",
        R"(float x = 2.5f; return "" + log(x) + log10(x) + pow(x, 3) + sqrt(x) + ceil(x) + abs(-x) + floor(x) + fraction(-x) + fraction(x);)",
        R"(return "" + fpToIEEE(1.5f) + fpFromIEEE(uint(1069547520)) + fpToIEEE(1.5) + fpFromIEEE(uint64(4609434218613702656)) + closeTo(1.0f, 1.000001f) + closeTo(0.0, 1e-11) + closeTo(1.0, 1.1) + closeTo(0.0f, 0.5f, 1.0f);)",
        // any
        R"(any a; a.store("text"); string s; int64 i = 0; double d = 0; bool got = a.retrieve(s); any b(5); any c(2.5);
           any e = b; return s + got + a.retrieve(i) + b.retrieve(i) + i + c.retrieve(d) + d + e.retrieve(i) + i + b.retrieve(s);)",
        R"(array<any@> list = {any(1), any("two"), null}; string s; list[1].retrieve(s); return s + list.length() + (list[2] is null);)",
        // parsing
        R"(uint n = 0; int64 a = parseInt("  12"); int64 b = parseInt("-0012x", 10, n); return "" + a + b + n + parseInt("fF", 16) + parseInt("12", 8) + parseInt("+9") + parseInt("99999999999999999999");)",
        R"(uint n = 0; uint64 a = parseUInt("123abc", 10, n); return "" + a + n + parseUInt("-1") + parseUInt("ffffffffffffffff", 16);)",
        R"(uint n = 0; double a = parseFloat("1.5e3z", n); return "" + a + n + parseFloat("abc") + parseFloat(" -0.25") + parseFloat("inf");)",
    };
    // The expected text is worked out by the library during the test, so the printed form of
    // floats, infinities and large integers need not be spelled out by hand.
    for (const char* body : bodies)
        EXPECT_EQ(Run(body), reference.Run(body)) << body;
}

/// The declarations that scripts see of a type: its behaviours, factories and methods, or of the global functions.
std::set<std::string> Declarations(asIScriptEngine& library, const char* typeName) {
    // A sorted set makes the comparison independent of the order of registration, and the caller's
    // set difference needs sorted input.
    std::set<std::string> declarations;
    // A null name selects the global functions, which belong to no type.
    if (!typeName) {
        // The three flags ask for the object's name, leave out the namespace and include parameter
        // names, so a renamed parameter counts as a difference too.
        for (asUINT index = 0; index < library.GetGlobalFunctionCount(); ++index)
            declarations.insert(library.GetGlobalFunctionByIndex(index)->GetDeclaration(true, false, true));
        return declarations;
    }
    asITypeInfo* const type = library.GetTypeInfoByName(typeName);
    // If just one engine knows the type, its empty set makes each entry of the other engine's set
    // come out as a difference.
    if (!type)
        return declarations;
    // The flags tell how a type is held and copied. They also give a registered type at least one
    // entry, which tells it apart from an unknown one.
    declarations.insert("flags " + std::to_string(type->GetFlags()));
    for (asUINT index = 0; index < type->GetBehaviourCount(); ++index) {
        asEBehaviours behaviour{};
        const asIScriptFunction* const function = type->GetBehaviourByIndex(index, &behaviour);
        // The behaviour's number goes in front, since the same declaration registered for another
        // behaviour would otherwise look equal.
        declarations.insert(std::to_string(behaviour) + " " + function->GetDeclaration(true, false, true));
    }
    for (asUINT index = 0; index < type->GetFactoryCount(); ++index) {
        const asIScriptFunction* const factory = type->GetFactoryByIndex(index);
        // Whether a factory is explicit decides if scripts may convert through it without asking,
        // so it becomes part of the entry.
        declarations.insert(std::string(factory->GetDeclaration(true, false, true)) +
                            (factory->IsExplicit() ? " explicit" : ""));
    }
    for (asUINT index = 0; index < type->GetMethodCount(); ++index)
        declarations.insert(type->GetMethodByIndex(index)->GetDeclaration(true, false, true));
    return declarations;
}

// Our registrations keep every name, declaration and flag that scripts know from the library's add-ons.
TEST_F(ScriptStrings, TypesAndFunctionsAreDeclaredAsTheLibrarysAddOnsDeclareThem) {
    Testing::CReferenceAddOns reference;
    // This comes before the first lookup, since GetTypeInfoByName finds just the types registered
    // by then.
    m_engine.RegisterEveryAddOn();
    for (const char* type : {"string", "array", "any", "dictionaryValue", "dictionary", "ref"}) {
        const std::set<std::string> ours = Declarations(*m_engine.GetEngine(), type);
        const std::set<std::string> theirs = Declarations(reference.Library(), type);
        std::vector<std::string> different;
        // The symmetric difference collects entries found on one side alone, so a declaration that
        // is missing and one that is extra both fail, and a changed one appears twice, in its two
        // forms.
        std::set_symmetric_difference(ours.begin(), ours.end(), theirs.begin(), theirs.end(),
                                      std::back_inserter(different));
        EXPECT_THAT(different, IsEmpty()) << type;
    }
    // Global functions are compared in one direction: the engine may have more of them than the
    // library's add-ons, but must have each of theirs.
    const std::set<std::string> ours = Declarations(*m_engine.GetEngine(), nullptr);
    for (const std::string& function : Declarations(reference.Library(), nullptr))
        EXPECT_TRUE(ours.contains(function)) << function;
}

// Each would make a string of gigabytes in one call, or write past the end of one.
TEST_F(ScriptStrings, CallsThatWouldPassABoundAreRefusedBeforeTheyWork) {
    // Two rules are told apart by their texts. Width and precision are each checked against
    // 16777216, and numbers that pass can still give a result longer than 16 MiB, which is also
    // 16777216 characters.
    const std::string tooLong = "exception The result would be longer than 16 MiB";
    const std::string tooWide = "exception A format's width and precision may be at most 16777216 and 16777216";
    // Several numbers sit just past a bound or turn negative in signed 32 bits: 4294967266 would
    // read as -30, and 100000 + 4294867246 as -50. With a precision of 16777215, -1.5 needs three
    // more characters for "-1.", 16777218 in all. Doubling "x" reaches exactly 16777216 after 24
    // rounds, which is allowed, and the 25th is refused.
    const struct {
        const char* body;
        std::string answer;
    } cases[] = {
        {R"(return formatFloat(1.5, "", 100000, 4294867246);)", tooWide},
        {R"(return formatFloat(1.5, "", 4294967266, 0);)", tooWide},
        {R"(return formatFloat(1.5, "", 0, 2147483647);)", tooWide},
        {R"(return formatFloat(1e308, "", 0, 16777216);)", tooLong},
        {R"(return formatFloat(-1.5, "", 0, 16777215);)", tooLong},
        {R"(return formatInt(1, "", 4294967266);)", tooWide},
        {R"(return formatInt(1, "l0+", 2147483647);)", tooWide},
        {R"(return formatUInt(1, "h", 4294967295);)", tooWide},
        {R"(return formatInt(1, "", 16777217).length() + "";)", tooWide},
        {R"(string s; s.resize(2147483647); return s;)", tooLong},
        {R"(string s; s.resize(4294967295); return s;)", tooLong},
        {R"(string s = "x"; s.resize(16777216); s += "y"; return s;)", tooLong},
        {R"(string s = "x"; s.resize(16777216); s.insert(0, "y"); return s;)", tooLong},
        {R"(string s = "x"; s.resize(16777216); return s + 1;)", tooLong},
        {R"(string s = "x"; s.resize(16777216); return 1.5 + s;)", tooLong},
        {R"(string s = "x"; s.resize(16777216); string t = s; t += s; return t;)", tooLong},
        {R"(string s = "x"; s.resize(16777216); s += true; return s;)", tooLong},
        {R"(string s = "x"; for (int i = 0; i < 30; i++) s += s; return s;)", tooLong},
        // No loop or call between, so nothing but the functions themselves look at the bounds.
        {R"(string s = "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"; s += s; s += s; s += s; s += s; s += s; s += s; s += s;
            s += s; s += s; s += s; s += s; s += s; s += s; s += s; s += s; s += s; s += s; s += s; s += s; s += s;
            s += s; s += s; s += s; s += s; s += s; s += s; return s;)",
         tooLong},
        {R"(string s = "x"; return s[1] + "";)", "exception Out of range"},
        {R"(string s = "x"; s.insert(2, "y"); return s;)", "exception Out of range"},
        {R"(string s = "x"; s.erase(2); return s;)", "exception Out of range"},
    };
    for (const auto& [body, answer] : cases)
        EXPECT_EQ(Run(body), answer) << body;
    // Each piece of a split takes memory, refused once for all of them.
    EXPECT_EQ(
        Run(R"(string s = ","; for (int i = 0; i < 24; i++) s += s; array<string> kept = s.split(","); return "split";)"),
        "exception Out of memory");
    // The string of 2^24 commas is itself within the bound, but splitting it would give 16777217
    // pieces. Run clears the log before it executes, so the one message counted here comes from
    // that split.
    EXPECT_EQ(m_log.GetMessages().size(), 1u);
    // The largest permitted sizes still work. The first length is the full width, 16777216; the
    // second is "1." plus 16777200 digits, 16777202. The two numbers are joined without a space.
    EXPECT_EQ(Run(R"(return formatInt(1, "", 16777216).length() + "" + formatFloat(1.5, "", 16, 16777200).length();)"),
              "1677721616777202");
}

// A search counts each comparison of the needle as its length, so that the run's bounds act inside one call.
TEST_F(ScriptStrings, LongSearchesCountTheirWork) {
    constexpr std::uint64_t kHayLength = 1 << 16;
    constexpr std::uint64_t kNeedleLength = 1 << 10;
    // The needle's first character is found at every place of the hay, and its last never.
    constexpr std::uint64_t kChecks = (kHayLength - kNeedleLength) * kNeedleLength / kMaxNativeWorkBetweenChecks;
    // The searches enter from both ends and with a given start. Starting at 1 leaves 65536 - 1024
    // = 64512 places to try, the number that kChecks is built on. 1 << 20 lies beyond the hay's
    // end, so findLast still has to try each place.
    const char* const searches[] = {"findFirst(needle)", "findFirst(needle, 1)", "findLast(needle)",
                                    "findLast(needle, 1 << 20)", "split(needle).length()"};
    for (const char* search : searches) {
        // Sixteen doublings make 65536 times "a". The needle is 1023 times "a" followed by "b",
        // character 98, so a comparison from the front fails only at its last character.
        const std::string body = "string hay = \"a\"; for (int i = 0; i < 16; i++) hay += hay;"
                                 "string needle = hay.substr(0, 1 << 10); needle[needle.length() - 1] = 98;"
                                 "return \"\" + hay." +
                                 std::string(search) + ";";
        // The counter is read before and after, because checks made by earlier runs are in it
        // already.
        const std::uint64_t before = CountBoundChecks();
        // A failed find answers -1, while a split that finds no separator answers one piece, the
        // whole hay.
        EXPECT_THAT(Run(body), AnyOf("-1", "1")) << search;
        // One check fewer is accepted, as the work need not end exactly where a check falls due.
        EXPECT_GE(CountBoundChecks() - before, kChecks - 1) << search;
    }
}

// One call compared about 4 x 10^12 characters, and the run's bound never acted inside it.
TEST_F(ScriptStrings, LongSearchesStopWithTheirRun) {
    // This replaces the 60 seconds that SetUp gave, so that a search has to be stopped early for
    // the test to pass.
    m_engine.SetTimeBudget(100);
    // The last place where the needle fits is 4194304 - 2097152 = 2097152, so a start of 3000000
    // lies inside the hay yet rules out no place.
    const char* const searches[] = {"findFirst(needle)", "findFirst(needle, 1)", "findLast(needle)",
                                    "findLast(needle, 3000000)"};
    for (const char* search : searches) {
        // The hay has 2^22 characters and the needle 2^21, which leaves 2^21 + 1 places with up to
        // 2^21 comparisons at each. Building the two takes just a few doublings and one copy, so
        // the time goes into the search.
        const std::string body = "string hay = \"a\"; for (int i = 0; i < 22; i++) hay += hay;"
                                 "string needle = hay.substr(0, 1 << 21); needle[needle.length() - 1] = 98;"
                                 "return \"\" + hay." +
                                 std::string(search) + ";";
        // The answer starts with "error" and not "exception", because Run keeps apart the two
        // kinds of message that a failed run logs.
        EXPECT_EQ(Run(body), "error Script aborted: it ran for longer than 100 ms") << search;
    }
    // The same search inside a split.
    EXPECT_EQ(Run(R"(string hay = "a"; for (int i = 0; i < 22; i++) hay += hay; string needle = hay.substr(0, 1 << 21);
                     needle[needle.length() - 1] = 98; return "" + hay.split(needle).length();)"),
              "error Script aborted: it ran for longer than 100 ms");
    // The generous budget comes back first, as the last case has to finish. There the needle
    // starts right after the 1048576 characters of the resized hay, and the search must still
    // answer that exact index.
    m_engine.SetTimeBudget(60000);
    EXPECT_EQ(Run(R"(string hay = "xxab"; hay.resize(1 << 20); hay += "needle"; return "" + hay.findFirst("needle");)"),
              "1048576");
}

} // namespace
} // namespace Quarx::AngelScriptEngine
