#pragma once

#include "script/engine/ASLibrary.h"

#include <cstddef>

namespace Quarx::AngelScriptEngine {

/// [script] The references that the library counts for a function, a type (one for each of its objects) or a script
/// object. It tells a count only as it changes it.
template <class Counted>
int CountReferences(const Counted& counted) {
    const int count = counted.AddRef();
    counted.Release();
    return count - 1;
}

/// [script] Whether the function, and a delegate's object when that is a script object, can take one more
/// reference within `kMaxScriptReferences`. Raises the script exception that names the bound when not.
bool MakeRoomForReference(const AngelScript::asIScriptFunction& function);

/// [script] Whether `count` more objects of the type fit within `kMaxScriptReferences`: each object of a script class
/// or of an array type holds a reference to its type. Raises the script exception that names the bound when not.
bool MakeRoomForObjects(const AngelScript::asITypeInfo& type, std::size_t count);

/// [script] Whether the object of a handle of the type (null for none) can take `count` more references within
/// `kMaxScriptReferences`. Only the references that the library counts with its limit are looked at: those of
/// script objects and functions. Raises the script exception that names the bound when not.
bool MakeRoomForHandles(const AngelScript::asITypeInfo& type, const void* object, std::size_t count);

/// [script] Whether a value of `?` of the type (the address of a handle, for a handle) can be held once more: a
/// handle takes a reference to its object, a copy of an object one to its type. Numbers and null handles take none.
/// Raises the script exception that names the bound when not.
bool MakeRoomToHold(AngelScript::asIScriptEngine& library, const void* value, int typeId);

/// [any] Whether the library counts the references of objects of the type against its limit.
bool CountsHandleReferences(const AngelScript::asITypeInfo& type);

} // namespace Quarx::AngelScriptEngine
