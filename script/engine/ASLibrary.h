#pragma once

#include <memory>

// The script library's types, for headers that only name them.
namespace AngelScript {
class asIJITCompiler;
class asIScriptContext;
class asIScriptEngine;
class asIScriptFunction;
class asIScriptModule;
class asITypeInfo;
class CScriptAny;
class CScriptBuilder;
struct asSMessageInfo;
} // namespace AngelScript

namespace Quarx::AngelScriptEngine {

struct SFunctionReleaser {
    void operator()(AngelScript::asIScriptFunction* function) const;
};

/// One reference to a script function.
using FunctionPtr = std::unique_ptr<AngelScript::asIScriptFunction, SFunctionReleaser>;

inline constexpr const char* kIndexOutOfBounds = "Index out of bounds";

/// Raises an exception in the script that called the running native function. Does nothing outside a script, or when
/// the running call raised one already.
void RaiseScriptException(const char* text);

} // namespace Quarx::AngelScriptEngine
