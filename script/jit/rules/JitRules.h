#pragma once

#include "script/jit/JitWriter.h"

#include <span>

// What each instruction becomes. Generated code raises no exception itself: where an instruction would fail, it
// returns to the interpreter, which executes that instruction again.

namespace Quarx::AngelScriptEngine::Jit {

struct JitRule {
    using Translation = void (*)(JitWriter& code);

    asEBCInstr opcode;
    Translation translate;
};

using JitRules = std::span<const JitRule>;

JitRules GetDataRules();
JitRules GetArithmeticRules();
JitRules GetBranchRules();
JitRules GetCallRules();
JitRules GetObjectRules();

/// Translates the current instruction together with one or two that follow it. False, with nothing written, when
/// they form no group.
bool TranslateFusedGroup(JitWriter& code);

} // namespace Quarx::AngelScriptEngine::Jit
