#include "script/engine/ASAddOns.h"

#include "script/engine/ASAny.h"
#include "script/engine/ASArray.h"
#include "script/engine/ASEngine.h"
#include "script/engine/ASMath.h"
#include "script/engine/ASRegistration.h"
#include "script/engine/ASString.h"

#include <angelscript.h>
#include <angelscript/scriptarray.h>
#include <angelscript/scriptdictionary.h>
#include <angelscript/scriptfile.h>
#include <angelscript/scripthandle.h>

#include <string>
#include <utility>

namespace Quarx::AngelScriptEngine {

using namespace AngelScript;

namespace {

CScriptArray* Split(const std::string& delimiter, const std::string& text) {
    if (delimiter.empty()) {
        RaiseScriptException("Empty delimiter");
        return nullptr;
    }
    asITypeInfo* const type = asGetActiveContext()->GetEngine()->GetTypeInfoByDecl("array<string>");
    CScriptArray* const pieces = CScriptArray::Create(type);
    std::size_t start = 0;
    for (;;) {
        const std::size_t found = text.find(delimiter, start);
        std::string piece = text.substr(start, found == std::string::npos ? std::string::npos : found - start);
        pieces->InsertLast(&piece);
        if (found == std::string::npos)
            return pieces;
        start = found + delimiter.size();
    }
}

std::string Join(const CScriptArray& pieces, const std::string& delimiter) {
    const asUINT count = pieces.GetSize();
    std::size_t length = count > 0 ? delimiter.size() * (count - 1) : 0;
    for (asUINT index = 0; index < count; ++index)
        length += static_cast<const std::string*>(pieces.At(index))->size();
    if (length > kMaxScriptStringLength) {
        RaiseScriptException(StringTooLongMessage());
        return {};
    }
    std::string text;
    text.reserve(length);
    for (asUINT index = 0; index < count; ++index) {
        if (index > 0)
            text += delimiter;
        text += *static_cast<const std::string*>(pieces.At(index));
    }
    return text;
}

CScriptFile* MakeFile() {
    return new CScriptFile();
}

/// Only a place that the engine allows, and there only a file: opening a pipe would wait for its writer.
int OpenFile(CScriptFile& file, const std::string& name, const std::string& mode) {
    asIScriptContext* const context = asGetActiveContext();
    CASEngine* const engine = context ? CASEngine::Of(*context->GetEngine()) : nullptr;
    const std::optional<std::string> place = engine ? engine->ResolveScriptFile(name) : std::nullopt;
    if (!place) {
        RaiseScriptException(("Cannot open '" + name + "': outside the folders that scripts may use").c_str());
        return -1;
    }
    return file.Open(*place, mode);
}

/// The add-on would make a string of the length asked for before it reads.
std::string ReadString(CScriptFile& file, asUINT length) {
    if (length > kMaxScriptStringLength) {
        RaiseScriptException(StringTooLongMessage());
        return {};
    }
    return file.ReadString(length);
}

void RegisterStringUtilities(asIScriptEngine& library) {
    library.RegisterObjectMethod("string", "array<string>@ split(const string &in) const", asFUNCTION(Split),
                                 asCALL_CDECL_OBJLAST);
    library.RegisterGlobalFunction("string join(const array<string> &in, const string &in)", asFUNCTION(Join),
                                   asCALL_CDECL);
}

void RegisterFile(asIScriptEngine& library) {
    RegisterCountedType<CScriptFile>(library, "file");
    library.RegisterObjectBehaviour("file", asBEHAVE_FACTORY, "file @f()", asFUNCTION(MakeFile), asCALL_CDECL);

    const SDeclaredFunction functions[] = {
        {"int open(const string &in, const string &in)", asFUNCTION(OpenFile)},
        {"string readString(uint)", asFUNCTION(ReadString)},
    };
    RegisterObjectMethods(library, "file", functions, asCALL_CDECL_OBJFIRST);

    const SDeclaredFunction methods[] = {
        {"int close()", asMETHOD(CScriptFile, Close)},
        {"int getSize() const", asMETHOD(CScriptFile, GetSize)},
        {"bool isEndOfFile() const", asMETHOD(CScriptFile, IsEOF)},
        {"string readLine()", asMETHOD(CScriptFile, ReadLine)},
        {"int64 readInt(uint)", asMETHOD(CScriptFile, ReadInt)},
        {"uint64 readUInt(uint)", asMETHOD(CScriptFile, ReadUInt)},
        {"float readFloat()", asMETHOD(CScriptFile, ReadFloat)},
        {"double readDouble()", asMETHOD(CScriptFile, ReadDouble)},
        {"int writeString(const string &in)", asMETHOD(CScriptFile, WriteString)},
        {"int writeInt(int64, uint)", asMETHOD(CScriptFile, WriteInt)},
        {"int writeUInt(uint64, uint)", asMETHOD(CScriptFile, WriteUInt)},
        {"int writeFloat(float)", asMETHOD(CScriptFile, WriteFloat)},
        {"int writeDouble(double)", asMETHOD(CScriptFile, WriteDouble)},
        {"int getPos() const", asMETHOD(CScriptFile, GetPos)},
        {"int setPos(int)", asMETHOD(CScriptFile, SetPos)},
        {"int movePos(int)", asMETHOD(CScriptFile, MovePos)},
    };
    RegisterObjectMethods(library, "file", methods, asCALL_THISCALL);
    library.RegisterObjectProperty("file", "bool mostSignificantByteFirst",
                                   asOFFSET(CScriptFile, mostSignificantByteFirst));
}

} // namespace

void RegisterGuardedAddOns(asIScriptEngine& library) {
    RegisterScriptString(library);
    RegisterScriptArrayType(library);
    RegisterStringUtilities(library);
    RegisterScriptMathFunctions(library);
    RegisterFile(library);
    RegisterScriptHandle(&library);
    RegisterScriptAnyType(library);
    RegisterScriptDictionary(&library);
}

} // namespace Quarx::AngelScriptEngine
