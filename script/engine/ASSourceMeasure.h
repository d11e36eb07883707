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
    };

    /// `declarationsBefore`: what the sections of the same module already declared.
    static SMeasure Measure(std::string_view text, std::size_t declarationsBefore = 0);
};

} // namespace Quarx::AngelScriptEngine
