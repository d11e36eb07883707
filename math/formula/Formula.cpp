/*
 * Compiles formula text with a builder that lives for one call, then releases the result to the
 * caller as a raw pointer, so a null from the builder stays null.
 */
#include "math/formula/Formula.h"

#include "math/formula/FormulaBuilder.h"

namespace Quarx::Math {

IConstant* CreateConstantFromFormula(const char* formula) {
    return CConstantFormulaBuilder().BuildFromFormula(formula).release();
}

IFunction* CreateFunctionFromFormula(const char* formula, const char* variableName) {
    return CFunctionFormulaBuilder(variableName).BuildFromFormula(formula).release();
}

IBinaryFunction* CreateBinaryFunctionFromFormula(const char* formula, const char* xName, const char* yName) {
    return CBinaryFunctionFormulaBuilder(xName, yName).BuildFromFormula(formula).release();
}

} // namespace Quarx::Math
