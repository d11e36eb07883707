#pragma once

#include "script/jit/JitFlags.h"
#include "script/jit/JitFunctionCode.h"
#include "script/jit/JitInstruction.h"

namespace Quarx::AngelScriptEngine::Jit {

/// Writes the function's code from the page's first free byte on, and into further pages as needed. Sets the
/// arguments of the function's JitEntry instructions. Throws when it cannot go on.
JitFunctionCode TranslateFunction(asIScriptFunction& function, uint32_t flags, const JitLookUps& lookUps,
                                  JitCodePage::Ptr page);

} // namespace Quarx::AngelScriptEngine::Jit
