#pragma once

#include "script/engine/ASLibrary.h"

#include <span>
#include <string_view>

namespace Quarx::AngelScriptEngine {

/// The library's add-ons, in the order that scripts expect: string, array, string utilities, math, file, handle,
/// `any`, dictionary. All but `ref` and dictionary are our own tables of functions (`SNativeFunction`), which check
/// their arguments before they work: `split` refuses an empty delimiter, `join`, `readString` and `readLine` a result
/// longer than a string may grow, and the file type opens only the places that the engine allows
/// (`OpenScriptFile`). A refusal is a script exception.
void RegisterGuardedAddOns(AngelScript::asIScriptEngine& library);

/// [main] String and array, which the framework's own types use: registered first.
void RegisterBaseAddOns(AngelScript::asIScriptEngine& library);

/// One of the other add-ons, which a script reaches only through its names: those of its types and global functions,
/// and of the methods that it adds to the string type.
struct SNamedAddOn {
    std::span<const std::string_view> names;
    void (*registerInto)(AngelScript::asIScriptEngine& library);
};

/// [any] The other add-ons, in the order in which they follow the base ones.
std::span<const SNamedAddOn> GetNamedAddOns();

} // namespace Quarx::AngelScriptEngine
