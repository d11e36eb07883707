#pragma once

#include "script/proxies/ASProxyKinds.h"

#include <string>
#include <string_view>

// The declarations through which scripts see the proxies, all in the script namespace "Qx".
//
// After one refused declaration the library builds no script any more. So whatever comes from a skin is checked
// first, and what would be refused is left out.

namespace Quarx::AppEngineAngelScript {

/// Registers the kind's type, after those of its base kinds, unless it is there; for a collection, the base type.
void RegisterProxyKind(AngelScript::asIScriptEngine& engine, EProxyKind kind);
/// Registers the types of the kinds whose names (`Param`, `CallbackFunc`, ...) stand as words in the text, with their
/// base kinds, that are not there yet. A class, a member or a global of a kind registers its kind's type first, so a
/// script reaches the type of a kind that no exposed object has only by naming it.
void RegisterProxyTypesNamedIn(AngelScript::asIScriptEngine& engine, std::string_view text);

/// Registers a new class that has the kind's methods and converts to the kind's own type, for an object with
/// sub-objects. A collection's class gets index operators when an element type is named.
void RegisterProxyClass(AngelScript::asIScriptEngine& engine, EProxyKind kind, const std::string& className,
                        const std::string& elementType);

/// Declares the proxy that lies `offset` bytes behind the class's own as its property. False when it was left out.
bool RegisterProxyMember(AngelScript::asIScriptEngine& engine, const std::string& className, const std::string& type,
                         const std::string& name, size_t offset);

/// Declares a global variable. False when it was left out.
bool RegisterProxyGlobal(AngelScript::asIScriptEngine& engine, const std::string& type, const std::string& name,
                         void* proxy);

} // namespace Quarx::AppEngineAngelScript
