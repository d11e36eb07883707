#pragma once

#include "script/engine/ASLibrary.h"

namespace Quarx::AngelScriptEngine {

/// The flag of a context that the script library tests at every loop and call (and statement, in code built with line
/// cues) before it calls the context's line callback: raised, the next of them calls it; lowered, they pass at the
/// cost of that test. Compiled code tests the same flag. The library raises it itself as it prepares a run and as an
/// execution ends, where a line callback is set; the engine lowers it again for an outermost run that nothing has
/// asked to look yet.
///
/// Where the library keeps the flag is learnt once, from what it hands a compiler of its functions. Should that fail,
/// the flag stays as the library sets it, raised while a line callback is set: every loop and call calls the callback.
class CContextAttention {
public:
    /// [any] Once before the others, after `asPrepareMultithread`. True when the flag can be reached.
    static bool Learn();

    /// [any] The next statement, loop or call of the context calls its line callback. Never blocks.
    static void Raise(AngelScript::asIScriptContext& context);
    /// [script] From the context's line callback: the statements after it pass by the callback until the flag
    /// is raised again. A suspension or an abort asked of the context is still acted on where the callback returns.
    static void Lower(AngelScript::asIScriptContext& context);
};

} // namespace Quarx::AngelScriptEngine
