/*
 * Puts strings, arrays, files, math and the other add-ons into a script library, and bounds what a
 * script can make some of them do. Splitting and joining work out the size of their result before
 * they allocate it. The file functions check the lengths and integer widths that a script asks
 * for, and add up the bytes written in a counter kept with the library engine. A refusal raises a
 * script exception and returns null, 0, -1 or an empty string. The base types go in first, as the
 * other add-ons' declarations use them.
 */
#include "script/engine/ASAddOns.h"

#include "script/engine/ASAny.h"
#include "script/engine/ASArray.h"
#include "script/engine/ASDictionary.h"
#include "script/engine/ASEngine.h"
#include "script/engine/ASFileOpening.h"
#include "script/engine/ASHandle.h"
#include "script/engine/ASMath.h"
#include "script/engine/ASMemoryBudget.h"
#include "script/engine/ASNativeTable.h"
#include "script/engine/ASNativeWork.h"
#include "script/engine/ASRegistration.h"
#include "script/engine/ASString.h"

#include <angelscript.h>
#include <angelscript/scriptarray.h>
#include <angelscript/scriptfile.h>

#include <cstdint>
#include <string>
#include <utility>

namespace Quarx::AngelScriptEngine {

using namespace AngelScript;

namespace {

/// The pieces that the delimiter cuts the text into, counted once to size the array and its memory before it is made;
/// 0, with the run stopped, when that takes too long.
std::size_t CountPieces(const std::string& text, const std::string& delimiter, CNativeWork& work) {
    // Starts at 1, since a text without the delimiter is one piece. In `a,,b` the commas at 1 and
    // 2 raise it to 3, the empty piece between them included; an empty text also counts as one
    // piece.
    std::size_t count = 1;
    for (std::size_t start = 0;; ++count) {
        const std::size_t found = FindCounted(text, delimiter, start, work);
        if (work.Stopped())
            return 0;
        if (found == std::string::npos)
            return count;
        start = found + delimiter.size();
    }
}

// The text comes last because the function is registered as a method of `string` with the object
// as its last argument.
CScriptArray* Split(const std::string& delimiter, const std::string& text) {
    // An empty delimiter would not move the start forward, and the loops would never end.
    if (delimiter.empty()) {
        RaiseScriptException("Empty delimiter");
        return nullptr;
    }
    CNativeWork work;
    // With pointers of 8 bytes and strings of 32, the three pieces of `a,b,c` are reckoned below
    // as 3 * (8 + 32) + 5 + 3 = 128 bytes.
    const std::size_t count = CountPieces(text, delimiter, work);
    if (work.Stopped())
        return nullptr;
    // Each piece takes its place in the array, its string and its heap.
    if (!CArrayMemory::Fits(count * (sizeof(void*) + sizeof(std::string)) + text.size() + count)) {
        RaiseScriptException(kOutOfMemory);
        return nullptr;
    }
    // The function runs only when a script calls it, so there is an active context to lead to the
    // engine. The type is found because the array add-on was registered before.
    asITypeInfo* const type = asGetActiveContext()->GetEngine()->GetTypeInfoByDecl("array<string>");
    CScriptArray* const pieces = CScriptArray::Create(type);
    // Makes room for all pieces at once, so that the inserts below need not grow the array.
    pieces->Reserve(static_cast<asUINT>(count));
    for (std::size_t start = 0;;) {
        const std::size_t found = FindCounted(text, delimiter, start, work);
        // The search counts its work a second time and may be stopped here too. The array exists
        // by now, so it is returned as far as it is filled and the caller takes over its
        // reference.
        if (work.Stopped())
            return pieces;
        std::string piece = text.substr(start, found == std::string::npos ? std::string::npos : found - start);
        // The array is given an address and copies the string, so the local may go out of scope.
        pieces->InsertLast(&piece);
        if (found == std::string::npos)
            return pieces;
        start = found + delimiter.size();
    }
}

std::string Join(const CScriptArray& pieces, const std::string& delimiter) {
    const asUINT count = pieces.GetSize();
    // The check for 0 keeps the unsigned `count - 1` from wrapping round. Three pieces of 2
    // characters joined with `, ` need 2 * 2 + 6 = 10.
    std::size_t length = count > 0 ? delimiter.size() * (count - 1) : 0;
    for (asUINT index = 0; index < count; ++index)
        length += static_cast<const std::string*>(pieces.At(index))->size();
    if (length > kMaxScriptStringLength) {
        RaiseScriptException(StringTooLongMessage());
        return {};
    }
    // The number of pieces is added so that a long array of empty strings counts as work too.
    CountRunWork(length + count);
    std::string text;
    text.reserve(length);
    for (asUINT index = 0; index < count; ++index) {
        if (index > 0)
            text += delimiter;
        text += *static_cast<const std::string*>(pieces.At(index));
    }
    return text;
}

// A new `CScriptFile` starts with one reference, which the script's handle takes over.
CScriptFile* MakeFile() {
    return new CScriptFile();
}

/// Where the library keeps what an engine's scripts wrote, beside the engine's own user data.
constexpr asPWORD kWrittenBytesKey = 0x57726974;

struct SWrittenBytes {
    std::uint64_t bytes = 0;
};

// The library calls this when the engine is destroyed.
void FreeWrittenBytes(asIScriptEngine* library) {
    delete static_cast<SWrittenBytes*>(library->GetUserData(kWrittenBytesKey));
}

/// Counts the bytes for the running engine, or raises the script exception when they would pass its bound.
bool MayWrite(std::uint64_t bytes) {
    asIScriptContext* const context = asGetActiveContext();
    auto* const written =
        context ? static_cast<SWrittenBytes*>(context->GetEngine()->GetUserData(kWrittenBytesKey)) : nullptr;
    // Outside a script run, or in an engine without the file add-on, there is no counter and so no
    // bound.
    if (!written)
        return true;
    // Subtracting avoids an overflow that adding the two could cause. It cannot go below zero,
    // because the counter never passes the bound: if that were 100 with 90 written, 10 more would
    // pass and 11 would not.
    if (bytes > kMaxScriptWrittenBytes - written->bytes) {
        static const std::string refusal =
            "Scripts may write at most " + std::to_string(kMaxScriptWrittenBytes >> 20) + " MiB to files";
        RaiseScriptException(refusal.c_str());
        return false;
    }
    // Counted before the write and for the whole engine, so a write that fails still uses up its
    // share, and closing a file or opening another gives nothing back.
    written->bytes += bytes;
    return true;
}

constexpr asUINT kIntegerBytes = 8; ///< the widest integer that the add-on reads or writes

/// The add-on would read or write as many bytes as asked through an integer of eight: past them, its own stack.
bool IsIntegerWidth(asUINT bytes) {
    if (bytes <= kIntegerBytes)
        return true;
    static const std::string refusal = "An integer has at most " + std::to_string(kIntegerBytes) + " bytes";
    RaiseScriptException(refusal.c_str());
    return false;
}

// On refusal the exception is already raised, and -1 stands for the failed write. The other
// writers do the same.
int WriteString(CScriptFile& file, const std::string& text) {
    return MayWrite(text.size()) ? file.WriteString(text) : -1;
}

int WriteInt(CScriptFile& file, asINT64 value, asUINT bytes) {
    // The width is checked first, so that a refused width adds nothing to the counter.
    return IsIntegerWidth(bytes) && MayWrite(bytes) ? file.WriteInt(value, bytes) : -1;
}

int WriteUInt(CScriptFile& file, asQWORD value, asUINT bytes) {
    return IsIntegerWidth(bytes) && MayWrite(bytes) ? file.WriteUInt(value, bytes) : -1;
}

asINT64 ReadInt(CScriptFile& file, asUINT bytes) {
    return IsIntegerWidth(bytes) ? file.ReadInt(bytes) : 0;
}

asQWORD ReadUInt(CScriptFile& file, asUINT bytes) {
    return IsIntegerWidth(bytes) ? file.ReadUInt(bytes) : 0;
}

int WriteFloat(CScriptFile& file, float value) {
    return MayWrite(sizeof value) ? file.WriteFloat(value) : -1;
}

int WriteDouble(CScriptFile& file, double value) {
    return MayWrite(sizeof value) ? file.WriteDouble(value) : -1;
}

/// The add-on would make a string of the length asked for before it reads.
std::string ReadString(CScriptFile& file, asUINT length) {
    if (length > kMaxScriptStringLength) {
        RaiseScriptException(StringTooLongMessage());
        return {};
    }
    std::string text = file.ReadString(length);
    // Counts what was read, which near the end of the file is less than was asked for.
    CountRunWork(text.size());
    return text;
}

/// The add-on would read a line of any length; this one reads in pieces, up to the bound of a string, and past it
/// leaves the file where the line starts.
std::string ReadLine(CScriptFile& file) {
    constexpr unsigned kPiece = 4096;
    std::string line;
    const int lineStart = file.GetPos();
    for (;;) {
        const int start = file.GetPos();
        // Reading in pieces usually goes past the end of the line, so the position is put back
        // below.
        const std::string piece = file.ReadString(kPiece);
        const std::size_t newline = piece.find('\n');
        // The newline belongs to the line that is returned.
        const std::size_t taken = newline == std::string::npos ? piece.size() : newline + 1;
        if (line.size() + taken > kMaxScriptStringLength) {
            file.SetPos(lineStart);
            RaiseScriptException(StringTooLongMessage());
            return {};
        }
        line.append(piece, 0, taken);
        // If a piece starts at 1000 and its newline is at index 9, 10 characters are taken and the
        // next read starts at 1010.
        if (newline != std::string::npos)
            file.SetPos(start + static_cast<int>(taken));
        // A piece shorter than asked for means the end of the file, so a last line without a
        // newline is returned as well, and at the very end an empty string.
        if (newline != std::string::npos || piece.size() < kPiece)
            return CountedString(std::move(line));
    }
}

// An entry without a type name is a global function.
const SNativeFunction kUtilityFunctions[] = {
    {"string", "array<string>@ split(const string &in) const", asFUNCTION(Split), asCALL_CDECL_OBJLAST},
    {nullptr, "string join(const array<string> &in, const string &in)", asFUNCTION(Join), asCALL_CDECL},
};

// Entries that are functions take the file as their first argument; the others call the add-on's
// methods directly. Each writing entry must pass through `MayWrite`, or its bytes escape the
// bound.
const SNativeFunction kFileFunctions[] = {
    {"file", "int open(const string &in, const string &in)", asFUNCTION(OpenScriptFile), asCALL_CDECL_OBJFIRST},
    {"file", "string readString(uint)", asFUNCTION(ReadString), asCALL_CDECL_OBJFIRST},
    {"file", "string readLine()", asFUNCTION(ReadLine), asCALL_CDECL_OBJFIRST},
    {"file", "int close()", asMETHOD(CScriptFile, Close), asCALL_THISCALL},
    {"file", "int getSize() const", asMETHOD(CScriptFile, GetSize), asCALL_THISCALL},
    {"file", "bool isEndOfFile() const", asMETHOD(CScriptFile, IsEOF), asCALL_THISCALL},
    {"file", "int64 readInt(uint)", asFUNCTION(ReadInt), asCALL_CDECL_OBJFIRST},
    {"file", "uint64 readUInt(uint)", asFUNCTION(ReadUInt), asCALL_CDECL_OBJFIRST},
    {"file", "float readFloat()", asMETHOD(CScriptFile, ReadFloat), asCALL_THISCALL},
    {"file", "double readDouble()", asMETHOD(CScriptFile, ReadDouble), asCALL_THISCALL},
    {"file", "int writeString(const string &in)", asFUNCTION(WriteString), asCALL_CDECL_OBJFIRST},
    {"file", "int writeInt(int64, uint)", asFUNCTION(WriteInt), asCALL_CDECL_OBJFIRST},
    {"file", "int writeUInt(uint64, uint)", asFUNCTION(WriteUInt), asCALL_CDECL_OBJFIRST},
    {"file", "int writeFloat(float)", asFUNCTION(WriteFloat), asCALL_CDECL_OBJFIRST},
    {"file", "int writeDouble(double)", asFUNCTION(WriteDouble), asCALL_CDECL_OBJFIRST},
    {"file", "int getPos() const", asMETHOD(CScriptFile, GetPos), asCALL_THISCALL},
    {"file", "int setPos(int)", asMETHOD(CScriptFile, SetPos), asCALL_THISCALL},
    {"file", "int movePos(int)", asMETHOD(CScriptFile, MovePos), asCALL_THISCALL},
};

void RegisterFile(asIScriptEngine& library) {
    // The type must be known before its factory, functions and property can be added to it.
    RegisterCountedType<CScriptFile>(library, "file");
    // The engine owns the counter through the callback set next; without that it would leak.
    library.SetUserData(new SWrittenBytes, kWrittenBytesKey);
    library.SetEngineUserDataCleanupCallback(FreeWrittenBytes, kWrittenBytesKey);
    library.RegisterObjectBehaviour("file", asBEHAVE_FACTORY, "file @f()", asFUNCTION(MakeFile), asCALL_CDECL);
    RegisterNativeFunctions(library, kFileFunctions);
    library.RegisterObjectProperty("file", "bool mostSignificantByteFirst",
                                   asOFFSET(CScriptFile, mostSignificantByteFirst));
}

void RegisterUtilities(asIScriptEngine& library) {
    RegisterNativeFunctions(library, kUtilityFunctions);
}

// These lists go with the registration functions in the table below: a function added to
// `kUtilityFunctions` needs its name here as well.
constexpr std::string_view kUtilityNames[] = {"split", "join"};
constexpr std::string_view kMathNames[] = {"fpFromIEEE", "fpToIEEE", "closeTo", "cos",  "sin",  "tan",   "acos",
                                           "asin",       "atan",     "atan2",   "cosh", "sinh", "tanh",  "log",
                                           "log10",      "pow",      "sqrt",    "ceil", "abs",  "floor", "fraction"};
constexpr std::string_view kFileNames[] = {"file"};
constexpr std::string_view kHandleNames[] = {"ref"};
constexpr std::string_view kAnyNames[] = {"any"};
constexpr std::string_view kDictionaryNames[] = {"dictionary", "dictionaryValue"};

constexpr SNamedAddOn kNamedAddOns[] = {
    {kUtilityNames, RegisterUtilities}, {kMathNames, RegisterScriptMathFunctions},
    {kFileNames, RegisterFile},         {kHandleNames, RegisterScriptHandleType},
    {kAnyNames, RegisterScriptAnyType}, {kDictionaryNames, RegisterScriptDictionaryType},
};

} // namespace

void RegisterGuardedAddOns(asIScriptEngine& library) {
    // The base types come first because declarations such as `array<string>@ split(const string
    // &in) const` cannot be parsed without them.
    RegisterBaseAddOns(library);
    for (const SNamedAddOn& addOn : kNamedAddOns)
        addOn.registerInto(library);
}

// Whoever registers named add-ons one by one must call this before them.
void RegisterBaseAddOns(asIScriptEngine& library) {
    RegisterScriptString(library);
    RegisterScriptArrayType(library);
}

// The table is static, so the span stays valid for the whole run.
std::span<const SNamedAddOn> GetNamedAddOns() {
    return kNamedAddOns;
}

} // namespace Quarx::AngelScriptEngine
