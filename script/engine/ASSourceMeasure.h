#pragma once

#include "script/engine/ScriptBounds.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Quarx::AngelScriptEngine {

/// [any] How deep a script's text nests and how much it declares, measured on its tokens before the script library sees
/// it. Comments, strings and character literals count for nothing.
class CScriptSourceMeasure {
public:
    struct SMeasure {
        /// Empty when the text is within the bounds; otherwise the first bound that it passed, and where. A place
        /// counts rows and columns from 1.
        std::string passedBound;
        int row = 0;
        int column = 0;
        /// At the top of the text and in its classes, interfaces, namespaces and enums, up to where it stopped.
        std::size_t declarations = 0;
        /// What the library's compiler will do for the text, in units of about one token's work, up to where it
        /// stopped: each token, and each local variable that a declaration finds in its scope, which the library
        /// looks through one by one.
        std::size_t compileWork = 0;
    };

    /// `declarationsBefore`: what the sections of the same module already declared. `maxCompileWork`: the bound of
    /// `compileWork`, past which the measure stops as at the others.
    static SMeasure Measure(std::string_view text, std::size_t declarationsBefore = 0,
                            std::size_t maxCompileWork = static_cast<std::size_t>(-1));
};

} // namespace Quarx::AngelScriptEngine
