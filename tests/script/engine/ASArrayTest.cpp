// The engine's arrays against the library's own add-on: within the bounds they answer alike; their sorts and searches
// are safe with any comparison, and growth past the budget is refused before it works.

#include "tests/script/engine/ReferenceAddOns.h"

#include <gmock/gmock.h>

namespace Quarx::AngelScriptEngine {
namespace {

using namespace testing;
using ScriptArrays = Testing::ScriptAddOns;

// The overloads of `show` turn an array into text with a comma after each element, so that {1, 3}
// becomes "1,3," and a whole array can be compared as one string. Item compares and equals by
// `key` alone and leaves `id` out: Item(1, 0) equals Item(1, 5), which lets the cases tell
// equality of values from identity of objects. A null handle prints as "null", as reading its key
// would raise an exception.
constexpr const char* kShow = R"(
string show(const array<int>& a) { string s; for (uint i = 0; i < a.length(); i++) s += a[i] + ","; return s; }
string show(const array<string>& a) { string s; for (uint i = 0; i < a.length(); i++) s += a[i] + ","; return s; }
string show(const array<double>& a) { string s; for (uint i = 0; i < a.length(); i++) s += a[i] + ","; return s; }
class Item {
    int key; int id;
    Item() {}
    Item(int k, int i) { key = k; id = i; }
    int opCmp(const Item &in o) const { return key - o.key; }
    bool opEquals(const Item &in o) const { return key == o.key; }
}
string show(const array<Item>& a) { string s; for (uint i = 0; i < a.length(); i++) s += a[i].key + ","; return s; }
string show(const array<Item@>& a) {
    string s; for (uint i = 0; i < a.length(); i++) s += (a[i] is null ? "null" : "" + a[i].key) + ","; return s;
})";

// Both sides run the same body with the same declarations, and the reference supplies the expected
// answer. An exception comes back from `Run` as text too, so the bodies that go out of bounds also
// compare which exception is raised.
TEST_F(ScriptArrays, AnswerAsTheLibrarysAddOnDoes) {
    Testing::CReferenceAddOns reference;
    // Element types are chosen so that a comparison of the wrong width or sign shows. The uint
    // 4000000000 would be negative as an int and sort before 1, the uint8 200 would be negative as
    // an int8, and the int16 -5 would be 65535 - 4 as unsigned and come first when sorted down.
    // Counts such as 100 and 4294967295 reach past the end, and the latter also wraps when a start
    // above zero is added to it.
    const char* const bodies[] = {
        "array<int> a = {5, -3, 9, 0, 9, 1}; a.sortAsc(); string s = show(a); a.sortDesc(); return s + show(a);",
        "array<int> a = {5, -3, 9, 0, 9, 1}; a.sortAsc(1, 3); string s = show(a); a.sortDesc(4, 100); return s + "
        "show(a);",
        "array<double> a = {2.5, -1, 1e10, 0}; a.sortAsc(); array<uint8> b = {200, 3, 7}; b.sortDesc(); return show(a) "
        "+ b[0] + b[2];",
        R"(array<uint> b = {4000000000, 1}; b.sortAsc(); array<int16> c = {-5, 3}; c.sortDesc(); return b[0] + "," + c[0];)",
        R"(array<int> a = {3, 1, 2}; a.sortAsc(0, 4294967295); return show(a);)",
        R"(array<int> a = {3, 1, 2}; a.sort(function(x, y) { return x < y; }, 3); return show(a);)",
        R"(array<string> a = {"pear", "apple", "fig", "apple"}; a.sortAsc(); string s = show(a); a.sortDesc(); return s + show(a);)",
        R"(array<string> a = {"b", "a", "c"}; a.sort(function(x, y) { return x > y; }); return show(a);)",
        "array<int> a = {3, 1, 2}; a.sort(function(x, y) { return x < y; }, 1, 2); return show(a);",
        "array<Item> a = {Item(3, 0), Item(1, 1), Item(2, 2)}; a.sortAsc(); string s = show(a); a.sortDesc(); return s "
        "+ show(a) + a.find(Item(2, 9)) + a.find(1, Item(3, 9)) + a.find(Item(7, 0));",
        "array<Item@> a = {Item(3, 0), null, Item(1, 1)}; a.sortAsc(); string s = show(a); a.sortDesc(); return s + "
        "show(a);",
        R"(Item x(2, 0); array<Item@> a = {Item(3, 0), x, null}; return "" + a.find(Item(2, 5)) + a.findByRef(x) + a.findByRef(Item(2, 5)) + a.find(null);)",
        R"(array<string> a = {"x", "y", "x"}; return "" + a.find("x") + a.find(1, "x") + a.find(3, "x") + a.find("z") + a.findByRef(a[1]);)",
        R"(array<int> a = {1, 2, 3}; array<int> b = {1, 2, 3}; array<int> c = {1, 2}; return "" + (a == b) + (a == c) + (a != b);)",
        R"(array<Item> a = {Item(1, 0)}; array<Item> b = {Item(1, 5)}; array<Item> c = {Item(2, 0)}; return "" + (a == b) + (a == c);)",
        R"(array<int> a = {3, 1, 2}; a.sortAsc(0, 0); a.sortAsc(3, 0); string s = show(a); a.sortAsc(1, 5); return s;)",
        R"(array<int> a = {3, 1, 2}; a.sort(function(x, y) { return x < y; }, 2); a.sort(function(x, y) { return x < y; }, 1, 5); return show(a);)",
        R"(array<int> a = {3, 1, 2}; a.sortAsc(4, 4294967295); return show(a);)",
        R"(array<int> a; a.sortAsc(); a.sortDesc(0, 0); a.sortAsc(1, 0); return show(a);)",
        R"(array<int> a = {3, 1, 2}; a.sort(function(x, y) { return x < y; }, 4); return show(a);)",
        "array<int> a = {1, 2, 3}; a.insertAt(1, 9); a.insertAt(4, a); a.insertLast(7); a.removeAt(0); "
        "a.removeRange(1, 2); a.removeRange(5, 9); a.removeLast(); return show(a);",
        "array<int> a = {1, 2, 3}; array<int> b = a; b.resize(5); a.reverse(); a.reserve(100); return show(a) + "
        "show(b) + a.length() + a.isEmpty() + array<int>().isEmpty();",
        "array<array<int>> a = {{1}, {2, 3}}; a[1].insertLast(4); array<int> b(3, 7); return show(a[1]) + show(b) + "
        "a.length();",
        R"(array<int> a = {1}; a.removeAt(1); return "x";)",
        R"(array<int> a = {1}; return "" + a[5];)",
        R"(array<bool> a = {true, false}; array<int8> b = {-1, 2, 3}; array<int64> c = {1, 1099511627776};
           array<double> d = {0.5, 2}; array<string> e = {"p", "q"}; array<Item> f = {Item(4, 0), Item(5, 1)};
           array<Item@> g = {null, Item(6, 0)}; b[2] = 9; e[1] += "r"; f[0].key = 7; @g[0] = f[1];
           return "" + a[1] + b[0] + b[2] + c[1] + d[0] + e[1] + f[0].key + g[0].key + g[1].key;)",
        R"(array<int> a; return "" + a[0];)",
        R"(array<string> a = {"x"}; return a[1];)",
        R"(array<Item@> a(2); return "" + (a[1] is null) + a[2].key;)",
        R"(array<int> a; a.removeLast(); return "x";)",
        R"(array<int> a = {1}; a.insertAt(2, 5); return "x";)",
    };
    for (const char* body : bodies)
        EXPECT_EQ(Run(body, kShow), reference.Run(body, kShow)) << body;
}

// The library's own sort read past the array for a comparison that contradicts itself, and its arrays changed under
// its sorts and searches; these end with an answer or an exception, never a crash.
TEST_F(ScriptArrays, SortsAndSearchesAreSafeWithAnyComparison) {
    // The arrays are globals so that a comparison can reach the array being sorted. `opCmp`
    // answers -1 whichever way round it is asked, which no order satisfies. By `kind` it also
    // empties the array (1), sorts it again (2), replaces one of its handles (3) or appends to
    // `values` (4); `opEquals` removes an element. Each comparison of two Deep objects sorts a new
    // pair of them, so the nesting has no end of its own.
    const char* const declarations = R"(
array<Odd@> odd;
array<Odd> values;
int calls = 0;
class Odd {
    int key; int kind;
    Odd() {}
    Odd(int k, int c) { key = k; kind = c; }
    int opCmp(const Odd &in o) const {
        calls++;
        if (kind == 1) odd.resize(0);
        if (kind == 2) odd.sortAsc();
        if (kind == 3) @odd[calls % odd.length()] = Odd(calls, 0);
        if (kind == 4) values.insertLast(Odd());
        return kind == 5 ? 0 : -1;
    }
    bool opEquals(const Odd &in o) const { odd.removeLast(); return false; }
}
class Deep {
    int depth;
    array<Deep@> inner;
    Deep() {}
    int opCmp(const Deep &in o) const {
        array<Deep@> next = {Deep(), Deep()};
        next[0].depth = depth + 1;
        next.sortAsc();
        return 0;
    }
}
void fill(int count, int kind) {
    odd.resize(0);
    for (int i = 0; i < count; i++) odd.insertLast(Odd(i, kind));
})";
    // Changing the length and sorting again are both refused with this text; replacing a handle in
    // place, as kind 3 does, is allowed.
    const std::string locked = "exception The array cannot change while it is sorted or searched";
    // The answers are written out here instead of being taken from the reference. For the wrapping
    // range, 1 + 4294967295 is 0 in 32 bits; the right result keeps element 0 alone, so length 1
    // followed by value 1 reads "11", and the removal from 5 changes nothing. Cut to 32 bits,
    // 4000000000 would be -294967296 and sort before -5. With a NaN in the array just its length
    // is checked, as NaN has no place in an order.
    const struct {
        const char* body;
        std::string answer;
    } cases[] = {
        {R"(fill(5000, 0); odd.sortAsc(); odd.sortDesc(); return "" + odd.length() + (calls > 0);)", "5000true"},
        {R"(fill(5000, 0); odd.sort(function(a, b) { return true; }); return "" + odd.length();)", "5000"},
        {"fill(100, 1); odd.sortAsc(); return \"sorted\";", locked},
        {"fill(100, 2); odd.sortAsc(); return \"sorted\";", locked},
        {"fill(100, 4); values = {Odd(1, 4), Odd(2, 4)}; values.sortAsc(); return \"sorted\";", locked},
        {"fill(100, 0); odd.sort(function(a, b) { odd.insertLast(null); return true; }); return \"sorted\";", locked},
        {"fill(10, 0); odd.find(Odd()); return \"found\";", locked},
        {R"(fill(10, 0); array<Odd@> other = odd; return "" + (other == odd);)", locked},
        // Handles changed while the sort runs: each object is still held once.
        {R"(fill(200, 3); odd.sortAsc(); int nulls = 0; for (uint i = 0; i < odd.length(); i++) if (odd[i] is null) nulls++;
            return "" + odd.length() + "," + nulls;)",
         "200,0"},
        {"array<Deep@> a = {Deep(), Deep()}; a.sortAsc(); return \"sorted\";",
         "exception Sorts and searches of arrays are nested more than 16 deep in their comparisons"},
        {R"(array<Deep> a(2); return "" + a.find(Deep());)",
         "exception Sorts and searches of arrays are nested more than 16 deep in their comparisons"},
        // The library's own removal wrote past the array for a range whose end wraps.
        {R"(array<int> a = {1, 2, 3}; a.removeRange(1, 4294967295); a.removeRange(5, 1); return "" + a.length() + a[0];)",
         "11"},
        // All 64 bits of a number count, and NaN sorts without harm.
        {R"(array<int64> a = {int64(4000000000), -5, 2}; a.sortAsc(); array<double> d = {1, parseFloat("nan"), -1}; d.sortAsc();
            return a[0] + "," + a[1] + "," + a[2] + "," + d.length();)",
         "-5,2,4000000000,3"},
        {"array<Item> a(2); a.sortAsc(); return \"sorted\";",
         "exception Type 'Item' does not have a matching opCmp method"},
    };
    // The empty Item is added for the last case, which needs a class without `opCmp`; the one in
    // `kShow` has it, so `kShow` cannot be passed here.
    for (const auto& [body, answer] : cases) {
        EXPECT_EQ(Run(body, std::string(declarations) + "class Item {}"), answer) << body;
    }
}

// The library's array set each element of a refused insertion, logging a message for each.
TEST_F(ScriptArrays, GrowthPastTheBudgetIsRefusedOnceBeforeItWorks) {
    // An int takes 4 bytes, and the budget is 256 MiB, about 268 million bytes. In the first case
    // `a` and `b` hold 160 million, and the grown block of 40 million ints needs 160 million more
    // while the old one still exists: 320 million in all. In the case of long strings, 20
    // doublings make `s` a mebibyte, so the 200 elements of `a` fit and a second 200 do not.
    const char* const cases[] = {
        "array<int> a(30000000); array<int> b(10000000); a.insertAt(0, b); return \"inserted\";",
        "array<int> a(30000000); array<int> b(10000000); a.insertAt(a.length(), b); return \"inserted\";",
        "array<int> a(50000000); a.insertLast(1); a.resize(70000000); return \"resized\";",
        "array<int> a(50000000); array<int> b(10000000); b = a; return \"assigned\";",
        "array<string> a(5000000); a.resize(9000000); return \"resized\";",
        "array<int64> a; a.reserve(100000000); return \"reserved\";",
        "array<string> a(10000000); return \"made\";",
        // Each element of a copy past the budget was refused with a message of its own.
        "string s = \"x\"; for (int i = 0; i < 20; i++) s += s; array<string> a(200, s); array<string> b = a; return "
        "\"\";",
        "array<int> a(40000000); array<int> b(40000000, 7); return \"made\";",
    };
    for (const char* body : cases) {
        EXPECT_EQ(Run(body), "exception Out of memory") << body;
        // A count of one shows that the refusal came once for the whole operation and not once for
        // each element. The loop does not clear the log, so this relies on `Run` starting with an
        // empty one.
        EXPECT_EQ(m_log.GetMessages().size(), 1u) << body;
    }
    // An array of one element takes an insertion at 0 or at 1, its end; 2 is past that. A bad
    // position keeps its own message and is not reported as a lack of memory.
    EXPECT_EQ(Run("array<int> a = {1}; array<int> b = {2}; a.insertAt(2, b); return \"inserted\";"),
              "exception Index out of bounds");
    EXPECT_EQ(m_log.GetMessages().size(), 1u);
}

// The script library ends the process once a count of references to one object, type or function passes a million;
// the arrays refuse, before they work, what would add more than the bound to one of them.
TEST_F(ScriptArrays, ReferencesToOneThingAreRefusedPastTheBound) {
    // `foo` is the one object that many handles share, and `g` the one function. The accepted run
    // at the end has three times 30000 Foo objects and this one, 90001 in all; `c = d` must copy
    // into the objects that `c` already has, since 30000 new ones would pass 100000.
    const char* const declarations = "class Foo { int x; }\nfuncdef void F();\nvoid g() {}\nFoo foo;";
    // What is counted differs: the type for arrays of values, the object for handles to `foo`, the
    // function for handles to `g`. Two arrays of 60000 are each within the bound, but a copy
    // brings the count to 120000. In the last case the handles start as null and the loop makes
    // one array at a time, so the bound has to hold for single steps as well as for bulk
    // operations.
    const char* const cases[] = {
        "array<array<int>> a(1000001); return \"made\";",
        "array<Foo> a(1000001); return \"made\";",
        "array<Foo@> a(1000001, foo); return \"made\";",
        "array<F@> a(1000001, @g); return \"made\";",
        "array<Foo@> a(60000, foo); array<Foo@> b = a; return \"copied\";",
        "array<Foo@> a(60000, foo); a.insertAt(0, a); return \"inserted\";",
        "array<Foo> a(60000); array<Foo> b(30000); b = a; return \"copied\";",
        "array<Foo> a(60000); a.resize(100001); return \"resized\";",
        "array<Foo@> a(100000, foo); a.insertAt(7, foo); return \"inserted\";",
        "array<array<int>@> a(100001); for (uint i = 0; i < a.length(); i++) @a[i] = array<int>(); return \"made\";",
    };
    for (const char* body : cases) {
        EXPECT_EQ(Run(body, declarations), "exception Too many references to one object: more than 100000") << body;
        EXPECT_EQ(m_log.GetMessages().size(), 1u) << body;
    }
    // Many references to different objects, and copies that make no new ones, stay within the bound.
    EXPECT_EQ(Run("array<Foo@> a(30000); for (uint i = 0; i < a.length(); i++) @a[i] = Foo();\n"
                  "array<Foo@> b = a; array<Foo> c(30000); array<Foo> d(30000); c = d; return \"\" + b.length();",
                  declarations),
              "30000");
}

} // namespace
} // namespace Quarx::AngelScriptEngine
