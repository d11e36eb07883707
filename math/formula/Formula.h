#pragma once

#include "math/Function.h"

// [any] Each function compiles a formula into a new object that the caller owns, or answers null for a formula that is
// null, malformed, beyond the limits of FormulaTree.h, or names something unknown.

namespace Quarx::Math {

[[nodiscard]] IConstant* CreateConstantFromFormula(const char* formula);
[[nodiscard]] IFunction* CreateFunctionFromFormula(const char* formula, const char* variableName);
[[nodiscard]] IBinaryFunction* CreateBinaryFunctionFromFormula(const char* formula, const char* xName,
                                                               const char* yName);

} // namespace Quarx::Math
