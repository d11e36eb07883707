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

} // namespace
} // namespace Quarx::AngelScriptEngine
