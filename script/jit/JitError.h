#pragma once

#include <stdexcept>

namespace Quarx::AngelScriptEngine::Jit {

/// Abandons the compilation of one function, which is then interpreted. It never leaves `CompileFunction`.
class JitError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

} // namespace Quarx::AngelScriptEngine::Jit
