#pragma once

#include <angelscript.h>

#include <cstdint>
#include <vector>

namespace Quarx::AngelScriptEngine::Jit {

/// What the generated code may leave out or leave to the interpreter. Combine them with `|`.
enum EJitFlag : uint32_t {
    kNoSuspend = 0x01,         ///< Neither lines nor native calls look for a request to suspend.
    kNoFpuReset = 0x02,        ///< The x87 unit is not reset before native calls.
    kNoCallRecord = 0x04,      ///< The context is not told which native function runs, so it can raise no exception.
    kSimpleFree = 0x08,        ///< Plain memory is freed without telling the context where the script is.
    kInterpretSwitches = 0x10, ///< Switches go through the interpreter.
    kInterpretCalls = 0x20,    ///< Calls of script functions and returns from them go through the interpreter.
    kFastReferences = 0x40,    ///< Reference counting is done as under `kNoCallRecord` and `kNoSuspend`.
    /// A SUSPEND produces no code where straight code without a call leads to it from the last one that did.
    kCoalesceSuspends = 0x80,
};

/// Registered methods that only find something in their object, such as an element: they run no script, release,
/// assign and free nothing, and at most raise an exception or ask to suspend. A handle that a script holds only
/// across a call of one of them on its object goes uncounted.
using JitLookUps = std::vector<AngelScript::asFUNCTION_t>;

} // namespace Quarx::AngelScriptEngine::Jit
