/*
 * Gives scripts the value type `string`, held as a std::string, with operators, searches and
 * functions that format and parse numbers. Functions that may lengthen a string in place go
 * through ChangeString, which checks the bounds, makes the change and recounts the heap block;
 * non-empty results that are new strings leave through CountedString. The memory budget is told of
 * a string by the address of its heap block, so that address is read before a change and reported
 * after it. RegisterScriptString hands the tables to the library and has to run before scripts
 * that use strings are compiled.
 */
#include "script/engine/ASString.h"

#include "foundation/core/ClassicLocale.h"
#include "script/engine/ASEngine.h"
#include "script/engine/ASMemoryBudget.h"
#include "script/engine/ASNativeTable.h"
#include "script/engine/ASNativeWork.h"
#include "script/engine/ScriptBounds.h"

#include <angelscript.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

namespace Quarx::AngelScriptEngine {

using namespace AngelScript;

namespace {

constexpr const char* kOutOfRange = "Out of range";

/// The most that a string whose length grows to `length` may take from the heap, as the standard string grows.
std::size_t GrownBytes(const std::string& text, std::size_t length) {
    // Text that fits the present capacity moves to no new block, so it asks for nothing.
    if (length <= text.capacity())
        return 0;
    // Growth takes at least double the capacity, and one more byte for the terminator. From a
    // capacity of 15 to a length of 20 that is max(20, 30) + 1 = 31 bytes; to a length of 100 it
    // is 101.
    return std::max(length, 2 * text.capacity()) + 1;
}

// Null for a text that the string object holds within itself. The address serves the budget as the
// name of the block, so a null here means that there is nothing to count.
const void* HeapBlock(const std::string& text) {
    return HeapBytes(text) > 0 ? text.data() : nullptr;
}

/// After each change of a string, with the work that made it.
void Recount(const void* before, const std::string& text) {
    // The work is the whole length after the change, even where a single character was appended,
    // since the change may have copied all of it.
    CountRunWork(text.size());
    const void* const after = HeapBlock(text);
    // Skipped when the text was inside the object before and still is. With only `before` set the
    // block is gone, with only `after` set it is new, and with both it was resized, replaced or
    // kept.
    if (before || after)
        CArrayMemory::RecountNative(before, after, HeapBytes(text));
}

/// Changes the string to one of `length` characters, unless that passes a bound: then the string stays as it was.
template <class Change>
void ChangeString(std::string& text, std::size_t length, Change&& change) {
    // The length is checked before the memory, so a length past both bounds is reported as too
    // long.
    if (length > kMaxScriptStringLength) {
        RaiseScriptException(StringTooLongMessage());
        return;
    }
    // These three are read before the change, which may free the block. Afterwards `block` is just
    // an address to report and must not be read through.
    const std::size_t before = HeapBytes(text);
    const std::size_t grown = GrownBytes(text, length);
    const void* const block = HeapBlock(text);
    // Asks for the difference alone, as the present block is counted already. A change within the
    // capacity has `grown` at 0 and skips the question, so shortening a string is never refused
    // for memory.
    if (grown > before && !CArrayMemory::FitsNative(block, grown - before)) {
        RaiseScriptException(kOutOfMemory);
        return;
    }
    // `change` must leave the string at the `length` that was checked above; nothing checks it
    // again.
    change();
    Recount(block, text);
}

// Constant strings belong to the module that compiled them, not to a run.
class CStringFactory final : public asIStringFactory {
public:
    // Each constant is a string of its own on the heap, with no sharing between equal ones, so
    // each needs its own call of ReleaseStringConstant. The length is passed on because a constant
    // may contain zero characters.
    const void* GetStringConstant(const char* data, asUINT length) override { return new std::string(data, length); }
    int ReleaseStringConstant(const void* text) override {
        delete static_cast<const std::string*>(text);
        return asSUCCESS;
    }
    // Either pointer may be null: the library can ask for the length first, then call again with a
    // buffer of that size. The copy gets no terminator.
    int GetRawStringData(const void* text, char* data, asUINT* length) const override {
        const auto& string = *static_cast<const std::string*>(text);
        if (length)
            *length = static_cast<asUINT>(string.size());
        if (data)
            std::memcpy(data, string.data(), string.size());
        return asSUCCESS;
    }
};

// The library keeps the pointer to the factory that it is given, so the object has to outlive the
// script engine.
CStringFactory factory;

// The texts of numbers, as a stream in the "C" locale writes them.
std::string NumberText(double value) {
    // Enough for six significant digits with a sign, a point and an exponent, so the result of
    // to_chars needs no check. 0.5 gives "0.5" and 1234567 gives "1.23457e+06".
    std::array<char, 32> digits{};
    const auto result =
        std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::general, 6);
    return {digits.data(), result.ptr};
}
std::string NumberText(float value) {
    return NumberText(static_cast<double>(value));
}
std::string NumberText(asINT64 value) {
    return std::to_string(value);
}
std::string NumberText(asQWORD value) {
    return std::to_string(value);
}
std::string NumberText(bool value) {
    return value ? "true" : "false";
}

// The library supplies raw memory of the registered size, and the string is built in it.
void Construct(std::string* place) {
    new (place) std::string();
}

void CopyConstruct(const std::string& other, std::string* place) {
    // An empty string is built first, so that a copy refused by ChangeString still leaves a valid
    // object for Destruct. Assigning to raw memory would be undefined.
    new (place) std::string();
    ChangeString(*place, other.size(), [&] { *place = other; });
}

void Destruct(std::string* text) {
    // The block is taken off the budget while its address can still be read, before the destructor
    // frees it.
    if (const void* const block = HeapBlock(*text))
        CArrayMemory::RecountNative(block, nullptr, 0);
    text->~basic_string();
}

std::string& Assign(const std::string& other, std::string& text) {
    // Assigning a string to itself changes nothing, and so counts no work.
    if (&other != &text)
        ChangeString(text, other.size(), [&] { text = other; });
    return text;
}

std::string& AddAssign(const std::string& other, std::string& text) {
    // The string may be appended to itself: the length is then twice its own, and the standard
    // string handles the shared text.
    ChangeString(text, text.size() + other.size(), [&] { text += other; });
    return text;
}

// The object comes last by the calling convention, so in a script's `a + b`, `text` is a and
// `other` is b. That is why the sum is written in the reverse order of the parameters.
std::string Add(const std::string& other, const std::string& text) {
    // Asked before the sum is built, so that a refused length is never allocated. CountedString
    // then checks the bytes that the result really took.
    if (!MayMakeString(text.size() + other.size()))
        return {};
    return CountedString(text + other);
}

// NumberText is chosen by `Number`, and the text then takes the same checked path as a string from
// a script. `Number` has to be one of the types that NumberText overloads exactly, or the choice
// could be ambiguous.
template <class Number>
std::string& AssignNumber(Number value, std::string& text) {
    const std::string number = NumberText(value);
    return Assign(number, text);
}

template <class Number>
std::string& AddAssignNumber(Number value, std::string& text) {
    const std::string number = NumberText(value);
    return AddAssign(number, text);
}

template <class Number>
std::string AddNumber(Number value, const std::string& text) {
    return Add(NumberText(value), text);
}

// For a number on the left of the operator: 5 + "a" gives "5a", where AddNumber gives "a5" for "a"
// + 5.
template <class Number>
std::string AddToNumber(Number value, const std::string& text) {
    const std::string number = NumberText(value);
    if (!MayMakeString(text.size() + number.size()))
        return {};
    return CountedString(number + text);
}

bool Equals(const std::string& other, const std::string& text) {
    // A comparison looks at no more characters than the shorter text has. The work is counted in
    // full even where the texts differ early.
    CountRunWork(std::min(text.size(), other.size()));
    return text == other;
}

int Compare(const std::string& other, const std::string& text) {
    CountRunWork(std::min(text.size(), other.size()));
    const int order = text.compare(other);
    // Reduced to -1, 0 or 1, since the standard promises only the sign of `order`.
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

asUINT Length(const std::string& text) {
    return static_cast<asUINT>(text.size());
}

bool IsEmpty(const std::string& text) {
    return text.empty();
}

void Resize(asUINT length, std::string& text) {
    // A longer string is filled up with zero characters, and a shorter one loses its end.
    ChangeString(text, length, [&] { text.resize(length); });
}

char& CharacterAt(asUINT index, std::string& text) {
    // A reference has to be returned even after the exception, so it refers to this spare
    // character of the thread instead of memory outside the text.
    static thread_local char outside = 0;
    // An index equal to the length is out of range too, although the standard string has a
    // terminator there.
    if (index >= text.size()) {
        RaiseScriptException(kOutOfRange);
        return outside;
    }
    return text[index];
}

std::string Substring(asUINT start, int count, const std::string& text) {
    // A start at or past the end gives an empty string without an exception, unlike Insert and
    // Erase. Of "abcdef", start 2 and count 3 give "cde"; a count below zero, or one past the end,
    // takes all the rest, "cdef".
    if (start >= text.size() || count == 0)
        return {};
    const std::size_t length = count < 0 ? std::string::npos : static_cast<std::size_t>(count);
    return CountedString(text.substr(start, length));
}

void Insert(asUINT position, const std::string& other, std::string& text) {
    // A position equal to the length is allowed and appends.
    if (position > text.size()) {
        RaiseScriptException(kOutOfRange);
        return;
    }
    // A string inserted into itself is copied first, so that the piece stays still while the text
    // moves. Otherwise `piece` refers to the argument and `inserted` stays empty.
    const std::string inserted = &other == &text ? other : std::string();
    const std::string& piece = &other == &text ? inserted : other;
    ChangeString(text, text.size() + piece.size(), [&] { text.insert(position, piece); });
}

void Erase(asUINT position, int count, std::string& text) {
    if (position > text.size()) {
        RaiseScriptException(kOutOfRange);
        return;
    }
    const std::size_t length = count < 0 ? std::string::npos : static_cast<std::size_t>(count);
    // An erasure cannot lengthen the text, so it asks no bound and goes to Recount directly, with
    // the address read beforehand. A position equal to the length erases nothing.
    const void* const block = HeapBlock(text);
    text.erase(position, length);
    Recount(block, text);
}

/// A start of -1, or any other below zero, means from the end.
std::size_t FromEnd(int start) {
    // The largest value stands for the end; the callers cut it down with std::min to the last
    // place that can match.
    return start < 0 ? std::string::npos : static_cast<std::size_t>(start);
}

int FindFirst(const std::string& piece, asUINT start, const std::string& text) {
    CNativeWork work;
    const std::size_t found = FindCounted(text, piece, start, work);
    // -1 also answers a search that ended because `work` refused to go on, not just a piece that
    // is absent.
    return found == std::string::npos ? -1 : static_cast<int>(found);
}

int FindLast(const std::string& piece, int start, const std::string& text) {
    // Without this check the subtraction below would wrap for a piece longer than the text.
    if (piece.size() > text.size())
        return -1;
    // The last place where the whole piece still fits. For "abcabc", the piece "bc" and a start of
    // -1, it is min(npos, 6 - 2) = 4, where the piece is found at once. An empty piece is found at
    // that place itself.
    const std::size_t latest = std::min(FromEnd(start), text.size() - piece.size());
    if (piece.empty())
        return static_cast<int>(latest);
    CNativeWork work;
    // Counts down through 0 without an unsigned index falling below it: the test sees the value
    // before the decrement, so the body runs from `latest` to 0.
    for (std::size_t place = latest + 1; place-- > 0;) {
        if (text[place] != piece[0])
            continue;
        // The piece's length is charged before each comparison, so a text full of false starts
        // cannot run on without being counted.
        if (!work.Add(piece.size()))
            return -1;
        // The first character has matched already. A piece of one character compares zero bytes
        // here, which counts as equal.
        if (std::memcmp(text.data() + place + 1, piece.data() + 1, piece.size() - 1) == 0)
            return static_cast<int>(place);
    }
    return -1;
}

using CharacterSet = std::bitset<256>;

// With the set, each character of the text costs one lookup, however many characters are sought.
// The cast to unsigned keeps characters above 127 from becoming negative indices.
CharacterSet SetOf(const std::string& characters) {
    CharacterSet set;
    for (const char character : characters)
        set.set(static_cast<unsigned char>(character));
    return set;
}

// With `in` true it finds the first character in the set, with false the first one outside it. A
// start past the end gives -1. An empty set never matches with true, and matches at the start with
// false.
template <bool in>
int FindFirstOfSet(const std::string& characters, asUINT start, const std::string& text) {
    const CharacterSet set = SetOf(characters);
    for (std::size_t place = start; place < text.size(); ++place) {
        if (set.test(static_cast<unsigned char>(text[place])) == in)
            return static_cast<int>(place);
    }
    return -1;
}

template <bool in>
int FindLastOfSet(const std::string& characters, int start, const std::string& text) {
    // An empty text has no last index, and the size less one would wrap.
    if (text.empty())
        return -1;
    const CharacterSet set = SetOf(characters);
    // Goes down from the start, or from the last character if that is nearer. In "a1b2" with the
    // set "12" and a start of 2, 'b' fails and '1' answers 1.
    for (std::size_t place = std::min(FromEnd(start), text.size() - 1) + 1; place-- > 0;) {
        if (set.test(static_cast<unsigned char>(text[place])) == in)
            return static_cast<int>(place);
    }
    return -1;
}

// The formats: options "l" justifies left, "0" pads with zeros, "+" always signs, " " gives a space for a plus,
// "h" and "H" write hexadecimal digits, "e" and "E" an exponent.
std::string Flags(const std::string& options) {
    // Copies flags from a fixed list, never the options themselves, so a script's text cannot add
    // a conversion to the format. Each flag appears at most once and in the list's order: "0l0"
    // gives "%-0".
    std::string flags = "%";
    for (const auto& [option, flag] : {std::pair{'l', '-'}, {'+', '+'}, {' ', ' '}, {'0', '0'}}) {
        if (options.find(option) != std::string::npos)
            flags += flag;
    }
    return flags;
}

// Raises the exception itself, so a caller just returns an empty string. It has to come before the
// casts to int with which the callers pass width and precision.
bool WidthFits(asUINT width, asUINT precision) {
    if (width <= kMaxFormatWidth && precision <= kMaxFormatPrecision)
        return true;
    const std::string reason = "A format's width and precision may be at most " + std::to_string(kMaxFormatWidth) +
                               " and " + std::to_string(kMaxFormatPrecision);
    RaiseScriptException(reason.c_str());
    return false;
}

/// Prints twice, first to learn the length, so that nothing is written past the string.
template <class... Values>
std::string Print(const std::string& format, const Values&... values) {
    // Held through both passes, so that the decimal point, and with it the length, is the same in
    // each.
    const Core::CScopedClassicLocale locale;
    // The arguments are not checked against the format here, so callers must pass one int for each
    // `*` and a value of exactly the conversion's type.
    const int length = std::snprintf(nullptr, 0, format.c_str(), values...);
    // A negative length is an error of snprintf and is tested first, as the cast would make it a
    // huge size.
    if (length < 0 || !MayMakeString(static_cast<std::size_t>(length)))
        return {};
    std::string text(static_cast<std::size_t>(length), '\0');
    // The one more byte lets snprintf put its terminator where the string has its own.
    std::snprintf(text.data(), text.size() + 1, format.c_str(), values...);
    return CountedString(std::move(text));
}

// 'h' wins over 'H' when both are given. The hexadecimal forms keep the "ll" that the callers'
// 64-bit values need.
const char* IntegerConversion(const std::string& options, const char* decimal) {
    if (options.find('h') != std::string::npos)
        return "llx";
    if (options.find('H') != std::string::npos)
        return "llX";
    return decimal;
}

std::string FormatInt(asINT64 value, const std::string& options, asUINT width) {
    if (!WidthFits(width, 0))
        return {};
    // The `*` takes the width from the arguments. Options "0h" and width 8 make "%0*llx", which
    // writes 255 as "000000ff".
    const std::string format = Flags(options) + "*" + IntegerConversion(options, "lld");
    return Print(format, static_cast<int>(width), static_cast<long long>(value));
}

std::string FormatUInt(asQWORD value, const std::string& options, asUINT width) {
    if (!WidthFits(width, 0))
        return {};
    const std::string format = Flags(options) + "*" + IntegerConversion(options, "llu");
    // The cast matters: the library's 64-bit type may be another one on some platforms, while "ll"
    // reads a long long.
    return Print(format, static_cast<int>(width), static_cast<unsigned long long>(value));
}

std::string FormatFloat(double value, const std::string& options, asUINT width, asUINT precision) {
    if (!WidthFits(width, precision))
        return {};
    // 'e' wins over 'E', and without either the number is written in fixed form. With width 8 and
    // precision 2, 3.14159 becomes "3.14" after four spaces; with precision 0, 2.7 becomes "3".
    const char* const conversion = options.find('e') != std::string::npos   ? "e"
                                   : options.find('E') != std::string::npos ? "E"
                                                                            : "f";
    const std::string format = Flags(options) + "*.*" + conversion;
    return Print(format, static_cast<int>(width), static_cast<int>(precision), value);
}

int DigitValue(char character, asUINT base) {
    // 99 is above both bases, so a character that is no digit fails the test at the end, as 'a'
    // with its value 10 does in base 10.
    int value = 99;
    if (character >= '0' && character <= '9')
        value = character - '0';
    else if (character >= 'a' && character <= 'f')
        value = character - 'a' + 10;
    else if (character >= 'A' && character <= 'F')
        value = character - 'A' + 10;
    return value < static_cast<int>(base) ? value : -1;
}

/// Bases 10 and 16 only; the digits end at the first character that is not one, and the number wraps.
asQWORD ParseDigits(const std::string& text, asUINT base, bool takesSign, bool& negative, asUINT* byteCount) {
    negative = false;
    const char* place = text.c_str();
    // Another base reads nothing: the value and the count are both 0, with no exception.
    if (base != 10 && base != 16) {
        if (byteCount)
            *byteCount = 0;
        return 0;
    }
    // The sign is stepped over either way, so it is included in the byte count.
    if (takesSign && (*place == '-' || *place == '+'))
        negative = *place++ == '-';
    asQWORD value = 0;
    // DigitValue rejects the terminator, which ends the loop at the end of the text. "12x" in base
    // 10 goes 1, then 1 * 10 + 2 = 12, and stops at 'x' with a byte count of 2.
    for (int digit = DigitValue(*place, base); *place && digit >= 0; digit = DigitValue(*++place, base))
        value = value * base + static_cast<asQWORD>(digit);
    if (byteCount)
        *byteCount = static_cast<asUINT>(place - text.c_str());
    return value;
}

asINT64 ParseInt(const std::string& text, asUINT base, asUINT* byteCount) {
    bool negative = false;
    const asQWORD value = ParseDigits(text, base, true, negative, byteCount);
    // Negated while unsigned, where wrapping is defined, so even the lowest 64-bit value comes out
    // right: "-5" becomes 2^64 - 5, which the cast turns into -5.
    return static_cast<asINT64>(negative ? 0 - value : value);
}

asQWORD ParseUInt(const std::string& text, asUINT base, asUINT* byteCount) {
    bool negative = false;
    // Takes no sign, so "-5" stops at its first character and gives 0 with a byte count of 0.
    return ParseDigits(text, base, false, negative, byteCount);
}

double ParseFloat(const std::string& text, asUINT* byteCount) {
    // strtod follows the locale, and a decimal comma there would end "1.5" after the 1.
    const Core::CScopedClassicLocale locale;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // "1.5kg" counts 3 bytes. Leading spaces that strtod skips are counted too, but a text without
    // a number leaves `end` at its beginning and counts 0.
    if (byteCount)
        *byteCount = static_cast<asUINT>(end - text.c_str());
    return value;
}

// Pairs four declarations with the four functions for one number type. The declarations must name
// the script type that matches `Number`: the function pointers carry no type, so a mismatch would
// compile and pass the arguments wrongly.
template <class Number>
struct TNumberRows {
    static std::array<SNativeFunction, 4> Rows(const char* assign, const char* addAssign, const char* add,
                                               const char* addRight) {
        return {{
            {"string", assign, asFUNCTION(AssignNumber<Number>), asCALL_CDECL_OBJLAST},
            {"string", addAssign, asFUNCTION(AddAssignNumber<Number>), asCALL_CDECL_OBJLAST},
            {"string", add, asFUNCTION(AddNumber<Number>), asCALL_CDECL_OBJLAST},
            {"string", addRight, asFUNCTION(AddToNumber<Number>), asCALL_CDECL_OBJLAST},
        }};
    }
};

// Methods take the string as their last C++ parameter, as asCALL_CDECL_OBJLAST demands, with the
// declared parameters before it in order. Rows with a null type take no object and use
// asCALL_CDECL. The defaults stand in the declarations alone, so the C++ functions receive each
// argument.
const SNativeFunction kStringFunctions[] = {
    {"string", "string& opAssign(const string&in)", asFUNCTION(Assign), asCALL_CDECL_OBJLAST},
    {"string", "string& opAddAssign(const string&in)", asFUNCTION(AddAssign), asCALL_CDECL_OBJLAST},
    {"string", "bool opEquals(const string&in) const", asFUNCTION(Equals), asCALL_CDECL_OBJLAST},
    {"string", "int opCmp(const string&in) const", asFUNCTION(Compare), asCALL_CDECL_OBJLAST},
    {"string", "string opAdd(const string&in) const", asFUNCTION(Add), asCALL_CDECL_OBJLAST},
    {"string", "uint length() const", asFUNCTION(Length), asCALL_CDECL_OBJLAST},
    {"string", "void resize(uint)", asFUNCTION(Resize), asCALL_CDECL_OBJLAST},
    {"string", "bool isEmpty() const", asFUNCTION(IsEmpty), asCALL_CDECL_OBJLAST},
    {"string", "uint8& opIndex(uint)", asFUNCTION(CharacterAt), asCALL_CDECL_OBJLAST},
    {"string", "const uint8& opIndex(uint) const", asFUNCTION(CharacterAt), asCALL_CDECL_OBJLAST},
    {"string", "string substr(uint start = 0, int count = -1) const", asFUNCTION(Substring), asCALL_CDECL_OBJLAST},
    {"string", "int findFirst(const string&in, uint start = 0) const", asFUNCTION(FindFirst), asCALL_CDECL_OBJLAST},
    {"string", "int findFirstOf(const string&in, uint start = 0) const", asFUNCTION(FindFirstOfSet<true>),
     asCALL_CDECL_OBJLAST},
    {"string", "int findFirstNotOf(const string&in, uint start = 0) const", asFUNCTION(FindFirstOfSet<false>),
     asCALL_CDECL_OBJLAST},
    {"string", "int findLast(const string&in, int start = -1) const", asFUNCTION(FindLast), asCALL_CDECL_OBJLAST},
    {"string", "int findLastOf(const string&in, int start = -1) const", asFUNCTION(FindLastOfSet<true>),
     asCALL_CDECL_OBJLAST},
    {"string", "int findLastNotOf(const string&in, int start = -1) const", asFUNCTION(FindLastOfSet<false>),
     asCALL_CDECL_OBJLAST},
    {"string", "void insert(uint pos, const string&in other)", asFUNCTION(Insert), asCALL_CDECL_OBJLAST},
    {"string", "void erase(uint pos, int count = -1)", asFUNCTION(Erase), asCALL_CDECL_OBJLAST},
    {nullptr, "string formatInt(int64 val, const string&in options = \"\", uint width = 0)", asFUNCTION(FormatInt),
     asCALL_CDECL},
    {nullptr, "string formatUInt(uint64 val, const string&in options = \"\", uint width = 0)", asFUNCTION(FormatUInt),
     asCALL_CDECL},
    {nullptr, "string formatFloat(double val, const string&in options = \"\", uint width = 0, uint precision = 0)",
     asFUNCTION(FormatFloat), asCALL_CDECL},
    {nullptr, "int64 parseInt(const string&in, uint base = 10, uint&out byteCount = 0)", asFUNCTION(ParseInt),
     asCALL_CDECL},
    {nullptr, "uint64 parseUInt(const string&in, uint base = 10, uint&out byteCount = 0)", asFUNCTION(ParseUInt),
     asCALL_CDECL},
    {nullptr, "double parseFloat(const string&in, uint&out byteCount = 0)", asFUNCTION(ParseFloat), asCALL_CDECL},
};

// `opAdd` serves a string on the left and `opAdd_r` a number on the left, so "a" + 1.5 and 1.5 +
// "a" both find a row.
const auto kDoubleRows = TNumberRows<double>::Rows("string& opAssign(double)", "string& opAddAssign(double)",
                                                   "string opAdd(double) const", "string opAdd_r(double) const");
const auto kFloatRows = TNumberRows<float>::Rows("string& opAssign(float)", "string& opAddAssign(float)",
                                                 "string opAdd(float) const", "string opAdd_r(float) const");
const auto kIntegerRows = TNumberRows<asINT64>::Rows("string& opAssign(int64)", "string& opAddAssign(int64)",
                                                     "string opAdd(int64) const", "string opAdd_r(int64) const");
const auto kUnsignedRows = TNumberRows<asQWORD>::Rows("string& opAssign(uint64)", "string& opAddAssign(uint64)",
                                                      "string opAdd(uint64) const", "string opAdd_r(uint64) const");
const auto kBooleanRows = TNumberRows<bool>::Rows("string& opAssign(bool)", "string& opAddAssign(bool)",
                                                  "string opAdd(bool) const", "string opAdd_r(bool) const");

} // namespace

// Tells a short text from one on the heap by whether its data lies within the string object, so it
// needs no knowledge of how many characters the standard library keeps there. The added byte is
// the terminator's.
std::size_t HeapBytes(const std::string& text) {
    const auto* const inside = reinterpret_cast<const char*>(&text);
    const bool inPlace = text.data() >= inside && text.data() < inside + sizeof text;
    return inPlace ? 0 : text.capacity() + 1;
}

// Each place where the piece's first character stands costs the length of the piece.
std::size_t FindCounted(const std::string& text, const std::string& piece, std::size_t start, CNativeWork& work) {
    // The start is compared first, so that the subtraction after it cannot wrap.
    if (start > text.size() || piece.size() > text.size() - start)
        return std::string::npos;
    // An empty piece is found at the start, even when that is the end of the text.
    if (piece.empty())
        return start;
    const char* const first = text.data();
    // The last place where the whole piece fits; no comparison from there or before reads past the
    // text.
    const char* const last = first + (text.size() - piece.size());
    for (const char* place = first + start; place <= last; ++place) {
        // Jumps to the next place with the piece's first character. For "ab" in "aab", place 0
        // fails on its second character, the loop steps to 1, and that matches.
        place = static_cast<const char*>(std::memchr(place, piece[0], static_cast<std::size_t>(last - place) + 1));
        // Not found and out of work give the same answer. A caller that must tell them apart has
        // to ask `work`.
        if (!place || !work.Add(piece.size()))
            return std::string::npos;
        if (std::memcmp(place + 1, piece.data() + 1, piece.size() - 1) == 0)
            return static_cast<std::size_t>(place - first);
    }
    return std::string::npos;
}

const char* StringTooLongMessage() {
    // Built once and kept, so the returned pointer stays valid after the call. The shift by 20
    // turns bytes into whole MiB.
    static const std::string message =
        "The result would be longer than " + std::to_string(kMaxScriptStringLength >> 20) + " MiB";
    return message.c_str();
}

// For a string that does not exist yet. It raises the exception itself, and it neither reserves
// nor counts anything: the finished string still has to go through CountedString.
bool MayMakeString(std::size_t length) {
    if (length > kMaxScriptStringLength) {
        RaiseScriptException(StringTooLongMessage());
        return false;
    }
    // Reckons as if an empty string grew to the length, so a text that fits inside the object asks
    // for 0 bytes.
    if (!CArrayMemory::Fits(GrownBytes(std::string(), length))) {
        RaiseScriptException(kOutOfMemory);
        return false;
    }
    return true;
}

// For results handed to the script, whose Destruct later takes the block off the budget. A string
// kept or dropped on the C++ side would stay counted.
std::string CountedString(std::string text) {
    // Checks the real capacity, which may differ from the estimate of MayMakeString; Substring
    // comes here without having asked at all.
    if (text.size() > kMaxScriptStringLength || !CArrayMemory::Fits(HeapBytes(text))) {
        RaiseScriptException(text.size() > kMaxScriptStringLength ? StringTooLongMessage() : kOutOfMemory);
        return {};
    }
    // Counted as new, with no earlier block. The return then moves the string, which keeps its
    // heap block and so the address just counted.
    Recount(nullptr, text);
    return text;
}

void RegisterScriptString(asIScriptEngine& library) {
    const SNativeBehaviour behaviours[] = {
        {asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(Construct)},
        {asBEHAVE_CONSTRUCT, "void f(const string&in)", asFUNCTION(CopyConstruct)},
        {asBEHAVE_DESTRUCT, "void f()", asFUNCTION(Destruct)},
    };
    // The type comes first, since the string factory and the number rows name it. Its size and
    // traits tell the library how much room a string needs and how native functions pass and
    // return it by value.
    RegisterNativeType(
        library, {"string", sizeof(std::string), static_cast<asQWORD>(asOBJ_VALUE | asGetTypeTraits<std::string>())},
        behaviours, kStringFunctions);
    library.RegisterStringFactory("string", &factory);
    for (const auto& rows : {kDoubleRows, kFloatRows, kIntegerRows, kUnsignedRows, kBooleanRows})
        RegisterNativeFunctions(library, rows);
}

} // namespace Quarx::AngelScriptEngine
