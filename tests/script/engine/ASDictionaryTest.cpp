// The engine's dictionaries against the library's own add-on: within the bounds they answer alike; each entry counts
// in the memory budget, and an insertion past it is refused before it works.

#include "tests/script/engine/ReferenceAddOns.h"

#include <gmock/gmock.h>

namespace Quarx::AngelScriptEngine {
namespace {

using namespace testing;
using ScriptDictionaries = Testing::ScriptAddOns;

constexpr const char* kShow = R"(
class Item { int key; Item() {} Item(int k) { key = k; } }
class Derived : Item { Derived() {} Derived(int k) { key = k; } }
enum Colour { red, green = 7 }
string show(const dictionary& d) {
    string s; array<string>@ keys = d.getKeys();
    keys.sortAsc();
    for (uint i = 0; i < keys.length(); i++) s += keys[i] + ",";
    return s + d.getSize() + d.isEmpty();
})";

TEST_F(ScriptDictionaries, AnswerAsTheLibrarysAddOnDoes) {
    Testing::CReferenceAddOns reference;
    const char* const bodies[] = {
        // list factory, keys and sizes
        R"(dictionary d = {{"b", 1}, {"a", "two"}, {"c", 2.5}, {"b", 3}}; return show(d) + int(d["b"]) + string(d["a"]) + double(d["c"]);)",
        R"(dictionary d = {{"h", @Item(4)}}; return show(d);)",
        R"(dictionary d = {{"v", Item(5)}}; return show(d);)",
        R"(dictionary d = {{"e", green}, {"t", true}, {"u", uint8(200)}, {"f", 1.5f}}; return show(d) + int(d["e"]) + int(d["t"]) + int(d["u"]) + double(d["f"]);)",
        R"(dictionary d = {{"n", null}}; return show(d);)",
        R"(dictionary d; return show(d) + d.exists("x") + d.delete("x");)",
        // set and get of every kind
        R"(dictionary d; d.set("i", 5); d.set("d", 2.5); d.set("s", "text"); int64 i; double x; string s; bool a = d.get("i", i); bool b = d.get("d", x); bool c = d.get("s", s); return "" + a + b + c + i + x + s;)",
        R"(dictionary d; d.set("i", 5); d.set("d", 2.75); int64 i = 9; double x = 9; int n = 9; bool b; float f; uint8 u; bool r = d.get("d", i) && d.get("i", x) && d.get("d", n) && d.get("i", b) && d.get("d", f) && d.get("i", u); return "" + r + i + x + n + b + f + u;)",
        R"(dictionary d; d.set("s", "text"); int64 i = 9; bool r = d.get("s", i); return "" + r + i;)",
        R"(dictionary d; d.set("s", "text"); double x = 9; bool r = d.get("s", x); return "" + r + x;)",
        R"(dictionary d; d.set("i", 5); string s = "old"; Item it(4); bool r = d.get("i", s) || d.get("i", it) || d.get("none", s); return "" + r + s + it.key;)",
        R"(dictionary d; d.set("b", true); d.set("n", -3); d.set("u", 4000000000); d.set("c", red); bool b; int8 n; uint u; int c = 9; d.get("b", b); d.get("n", n); d.get("u", u); d.get("c", c); return "" + b + n + u + c + int(d["n"]) + double(d["u"]);)",
        R"(dictionary d; d.set("x", 1); d.set("x", "now a string"); string s; return "" + d.get("x", s) + s + d.getSize();)",
        // handles, objects and casts
        R"(Item x(3); dictionary d; d.set("h", @x); d.set("v", x); x.key = 8; Item@ h; Item v; d.get("h", @h); d.get("v", v); return "" + h.key + v.key + (h is x);)",
        R"(Derived x(6); dictionary d; @d["h"] = x; Item@ i = cast<Item>(d["h"]); Derived@ k = cast<Derived>(d["h"]); Item@ j; bool got = d.get("h", @j); return "" + i.key + k.key + got + j.key;)",
        R"(Item x(6); dictionary d; @d["h"] = x; Derived@ k = cast<Derived>(d["h"]); Derived@ j; bool got = d.get("h", @j); return "" + (k is null) + got + (j is null);)",
        R"(dictionary d; @d["n"] = null; Item@ h = Item(1); bool got = d.get("n", @h); return "" + got + (h is null) + d.exists("n");)",
        R"(dictionary d; d["i"] = 7; Item@ h = Item(1); bool got = d.get("i", @h); return "" + got + (h is null) + h.key;)",
        R"(array<int> a = {1, 2}; dictionary d; d["a"] = a; @d["h"] = a; a.insertLast(3); array<int>@ v = cast<array<int>>(d["a"]); array<int>@ h = cast<array<int>>(d["h"]); return "" + v.length() + h.length();)",
        R"(dictionary d; d["s"] = "x"; array<int>@ h = cast<array<int>>(d["s"]); string s = string(d["s"]); return "" + (h is null) + s;)",
        // dictionaryValue
        R"(dictionaryValue v = 5; dictionaryValue w = v; v = 2.5; dictionaryValue s; s = "t"; w = s; return "" + int(v) + double(v) + string(w) + int64(s) + double(s);)",
        R"(dictionary d; d["a"] = 1; d["b"] = d["a"]; d["a"] = 2; dictionaryValue v = d["b"]; d["c"] = v; return show(d) + int(d["a"]) + int(d["b"]) + int(d["c"]);)",
        R"(Item x(2); dictionaryValue v; @v = x; dictionaryValue w; @w = v; x.key = 5; return "" + cast<Item>(v).key + cast<Item>(w).key;)",
        R"(dictionary d; int n = int(d["missing"]); return show(d) + n;)",
        R"(dictionary d = {{"a", 1}}; const dictionary@ c = d; return "" + int(c["a"]) + int(c["b"]);)",
        // copies, deletion
        R"(dictionary d = {{"a", 1}, {"b", "x"}}; dictionary e = {{"z", 0}}; e = d; d["a"] = 5; return show(e) + int(e["a"]) + string(e["b"]);)",
        R"(dictionary d = {{"a", 1}, {"b", 2}, {"c", 3}}; bool x = d.delete("b"); bool y = d.delete("b"); string s = show(d); d.deleteAll(); return s + x + y + show(d);)",
        R"(dictionary d; dictionary e = {{"k", 1}}; d["x"] = e; d.set("y", e); dictionary f; d.get("x", f); return show(d) + show(f);)",
        R"(dictionary d; d["e"]; int64 i = 9; double x = 9; bool r = d.get("e", i) || d.get("e", x); return "" + r + i + x;)",
        R"(dictionary d; d["e"]; string s = "old"; Item@ h = Item(1); bool r = d.get("e", s) || d.get("e", @h); return "" + r + s + (h is null);)",
        R"(dictionary d; d.set("", 1); d[""] = 2; return show(d) + int(d[""]);)",
    };
    for (const char* body : bodies)
        EXPECT_EQ(Run(body, kShow), reference.Run(body, kShow)) << body;
}

// The library destroys a list's buffer after the factory, and read the entries after a null from the wrong place.
TEST_F(ScriptDictionaries, ANullInAListLeavesTheEntriesAfterIt) {
    const struct {
        const char* body;
        const char* answer;
    } cases[] = {
        {R"(dictionary d = {{"e", null}, {"i", 3}, {"j", 4}}; return show(d) + int(d["j"]);)", "e,i,j,3false4"},
        {R"(dictionary d = {{"e", null}, {"s", "text"}, {"t", "more"}}; return show(d) + string(d["t"]);)",
         "e,s,t,3falsemore"},
        {R"(dictionary d = {{"a", 1}, {"e", null}, {"n", null}, {"s", "x"}, {"v", Item(2)}}; return show(d) + cast<Item>(d["v"]).key;)",
         "a,e,n,s,v,5false2"},
    };
    for (const auto& [body, answer] : cases) {
        // Made again and again, each time from a buffer of its own.
        const std::string repeated = std::string("string r; for (int i = 0; i < 3; i++) { r = f1(); } return r;");
        EXPECT_EQ(Run(repeated, std::string(kShow) + "\nstring f1() { " + body + " }"), answer) << body;
    }
}

// The library's add-on left a number that it could not get as it found it, and the library may give it a place of
// its own that nothing has written.
TEST_F(ScriptDictionaries, ANumberThatCannotBeGotIsZero) {
    const char* const bodies[] = {
        R"(dictionary d; int x = 9; bool r = d.get("none", x); return "" + r + x;)",
        R"(dictionary d; int64 x = 9; bool r = d.get("none", x); return "" + r + x;)",
        R"(dictionary d; double x = 9; bool r = d.get("none", x); return "" + r + x;)",
        R"(dictionary d; d.set("s", "text"); int8 x = 9; bool r = d.get("s", x); return "" + r + x;)",
        R"(dictionary d; d["e"]; float x = 9; bool r = d.get("e", x); return "" + r + x;)",
        R"(dictionaryValue v = "text"; int8 x = 9; v.opConv(x); return "false" + x;)",
    };
    for (const char* body : bodies)
        EXPECT_EQ(Run(body, kShow), "false0") << body;
}

// A copy of an object runs the script's own code, which dropped the value that the copy was made for, and the add-on
// then wrote to it.
TEST_F(ScriptDictionaries, AValueIsNotDroppedWhileACopyIsMadeForIt) {
    const char* const declarations = R"(
dictionary kept;
dictionary@ held = dictionary();
class Eraser {
    int n;
    Eraser& opAssign(const Eraser &in o) {
        n = o.n; kept.deleteAll(); kept.delete("a"); dictionary other; kept = other; @held = null; return this;
    }
})";
    const std::string refused = "exception The dictionary cannot drop a value while a copy is made for it";
    const struct {
        const char* body;
        std::string answer;
    } cases[] = {
        {R"(kept["a"] = 1; Eraser e; kept["a"] = e; return "" + kept.getSize();)", refused},
        {R"(Eraser e; kept.set("a", e); return "" + kept.getSize();)", refused},
        // Another dictionary's values may go; the run holds the one that it assigns to.
        {R"(Eraser e; dictionary d = {{"a", e}}; d["b"] = e; return "" + d.getSize();)", "2"},
        {R"(Eraser e; held["a"] = e; return "" + (held is null);)", "true"},
    };
    for (const auto& [body, answer] : cases)
        EXPECT_EQ(Run(body, declarations), answer) << body;
}

// The library's add-on emptied a dictionary assigned to itself, and refused a copy of a dictionary into one of its own
// values; this one keeps the first as it is and holds a copy, taken before the value changes, in the second.
TEST_F(ScriptDictionaries, ADictionaryKeepsItsEntriesInCopiesOfItself) {
    EXPECT_EQ(Run(R"(dictionary d = {{"a", 1}}; d = d; return show(d) + int(d["a"]);)", kShow), "a,1false1");
    EXPECT_EQ(
        Run(R"(dictionary@ d = {{"a", 1}}; d["self"] = d; dictionary@ e = cast<dictionary>(d["self"]); return "" + (e is d) + show(e) + show(d);)",
            kShow),
        "falsea,self,2falsea,self,2false");
}

} // namespace
} // namespace Quarx::AngelScriptEngine
