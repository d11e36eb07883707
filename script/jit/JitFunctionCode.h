#pragma once

#include "script/engine/ASLibrary.h"
#include "script/jit/JitCodePage.h"

#include <vector>

namespace Quarx::AngelScriptEngine::Jit {

/// A direct call of a script function. Its two immediates are 0 for as long as the callee has no code.
struct JitCallSite {
    const AngelScript::asIScriptFunction* callee;
    JitCodePage* page;
    uint8_t* entryImmediate;
    uint8_t* argumentImmediate;
};

/// All that was generated for one script function.
struct JitFunctionCode {
    const AngelScript::asIScriptFunction* function = nullptr;
    uint8_t* entry = nullptr;      ///< The prologue, which the library calls.
    uint8_t* firstEntry = nullptr; ///< The argument of the first JitEntry instruction.
    std::vector<JitCodePage::Ptr> pages;
    std::vector<std::unique_ptr<const uint8_t*[]>> switchTables;
    std::vector<JitCallSite> callSites;
    /// Where each jump back to an instruction leads, once for each such jump: the instruction's code, and past the
    /// test of a SUSPEND, where a loop's round goes on while the flag is lowered.
    std::vector<const uint8_t*> jumpedBackTo;
};

} // namespace Quarx::AngelScriptEngine::Jit
