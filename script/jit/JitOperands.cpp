/*
 * Turns an argument's position among those of its kind into the 64-bit register that carries it.
 */
#include "script/jit/JitOperands.h"

#include "script/jit/JitError.h"

namespace Quarx::AngelScriptEngine::Jit {

JitRegister JitConvention64::IntegerArgument(unsigned index) {
    constexpr uint8_t kCodes[kIntegerArgumentCount] = {7, 6, 2, 1, 8, 9};
    if (index >= kIntegerArgumentCount)
        throw JitError("Integer64 argument index out of bounds");
    return {kCodes[index], 64};
}

JitRegister JitConvention64::FloatArgument(unsigned index) {
    if (index >= kFloatArgumentCount)
        throw JitError("Float64 argument index out of bounds");
    // These codes run on without gaps, so index 2 gives 16 + 2 = 18.
    return {static_cast<uint8_t>(kFloatResult.code + index), 64};
}

} // namespace Quarx::AngelScriptEngine::Jit
