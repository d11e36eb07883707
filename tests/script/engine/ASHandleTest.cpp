// The engine's `ref` against the library's own add-on: they answer alike, and a ref never holds what has no handle.

#include "tests/script/engine/ReferenceAddOns.h"

#include <gmock/gmock.h>

namespace Quarx::AngelScriptEngine {
namespace {

using ScriptHandles = Testing::ScriptAddOns;

constexpr const char* kTypes = R"(
class Item { int key; Item() {} Item(int k) { key = k; } }
class Derived : Item { Derived(int k) { key = k; } }
interface Shape {}
class Square : Shape {})";

TEST_F(ScriptHandles, AnswerAsTheLibrarysAddOnDoes) {
    Testing::CReferenceAddOns reference;
    const char* const bodies[] = {
        R"(Item x(3); ref r(@x); ref s(r); ref t; Item@ i = cast<Item>(s); return "" + (r is null) + (t is null) + (r is s) + (r == s) + (r == x) + (r == t) + i.key;)",
        R"(Derived x(4); ref r(x); Item@ i = cast<Item>(r); Derived@ d = cast<Derived>(r); Square@ q = cast<Square>(r); return "" + i.key + d.key + (q is null);)",
        R"(Item x(5); ref r(x); Derived@ d = cast<Derived>(r); @r = null; return "" + (d is null) + (r is null);)",
        R"(Square q; Shape@ s = q; ref r(s); Square@ back = cast<Square>(r); array<int> a = {1, 2}; ref ar(a); array<int>@ b = cast<array<int>>(ar); return "" + (back is q) + b.length() + (r != ar) + (r == s);)",
        R"(ref r; Item@ i = cast<Item>(r); return "" + (i is null);)",
        R"(ref r(Item(2)); ref s; @s = r; @r = null; Item@ i = cast<Item>(s); return "" + i.key + (r is null) + (s is null);)",
        R"(Item x(7); ref r; @r = x; ref s; @s = r; Item@ i = cast<Item>(s); return "" + i.key + (s == r);)",
    };
    for (const char* body : bodies)
        EXPECT_EQ(Run(body, kTypes), reference.Run(body, kTypes)) << body;
}

// The library's add-on took the address of a number for a handle.
TEST_F(ScriptHandles, ANumberGivesARefNoHandle) {
    EXPECT_EQ(Run(R"(int x = 1; ref r(x); Item@ i = cast<Item>(r); return "" + (r is null) + (i is null);)", kTypes),
              "truetrue");
}

// The script library ends the process once a count of references to one object or function passes a million; each
// type that holds a handle refuses one past the bound, as arrays do.
TEST_F(ScriptHandles, EveryHolderOfAHandleCountsItAgainstTheBound) {
    const char* const declarations = "class Foo { int x; }\nfuncdef void F();\nvoid g() {}\nFoo foo;";
    const char* const cases[] = {
        R"(dictionary d; for (int i = 0; i < 1000002; i++) d.set("" + i, @foo); return "set";)",
        R"(dictionary d; for (int i = 0; i < 1000002; i++) @d["" + i] = foo; return "set";)",
        R"(dictionary d; F@ f = g; for (int i = 0; i < 1000002; i++) d.set("" + i, @f); return "set";)",
        R"(dictionaryValue v; @v = foo; array<dictionaryValue> a(1000001, v); return "made";)",
        R"(array<any@> a; for (int i = 0; i < 1000001; i++) a.insertLast(any(@foo)); return "made";)",
        R"(any x(@foo); array<any> a(1000001, x); return "made";)",
        // Each holds a reference to the type of the handle that it holds too.
        R"(any@ d = any(); for (int i = 0; i < 1000001; i++) { any n(@d); @d = n; } return "made";)",
        R"(array<any@> a; for (int i = 0; i < 1000001; i++) { any y; y.store(@foo); a.insertLast(y); } return "made";)",
        R"(array<ref> a(1000001); for (uint i = 0; i < a.length(); i++) @a[i] = foo; return "made";)",
    };
    for (const char* body : cases) {
        EXPECT_EQ(Run(body, declarations), "exception Too many references to one object: more than 100000") << body;
        EXPECT_EQ(m_log.GetMessages().size(), 1u) << body;
    }
}

} // namespace
} // namespace Quarx::AngelScriptEngine
