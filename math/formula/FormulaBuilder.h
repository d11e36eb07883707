#pragma once

#include "foundation/core/CharString.h"
#include "math/algebra/Combinations.h"
#include "math/algebra/Constants.h"
#include "math/formula/FormulaTree.h"

#include <memory>

namespace Quarx::Math {

/// Turns a formula into function objects, node for node, without folding anything. Every operation answers null for a
/// node that it cannot build.
template <class I, class Value, class Combination>
class TLocalFormulaBuilder {
public:
    using Interface = I;
    using StoredValue = Value;
    using Result = std::unique_ptr<I>;

    virtual ~TLocalFormulaBuilder() = default;

    Result BuildFromFormula(const char* formula);

protected:
    virtual Result BuildIdentifier(const char* name);
    Result BuildUnaryOperation(const CFormulaNode& node, std::unique_ptr<IFunction> function);
    Result BuildBinaryOperation(const CFormulaNode& node, std::unique_ptr<IBinaryFunction> function);

    /// The function that a call with one argument, or with two, names; null for an unknown name.
    virtual std::unique_ptr<IFunction> CreateCalledFunction(const char* name);
    virtual std::unique_ptr<IBinaryFunction> CreateCalledBinaryFunction(const char* name);

private:
    Result BuildNode(const CFormulaNode& node);
    Result BuildCall(const CFormulaNode& node);
};

using CConstantFormulaBuilder = TLocalFormulaBuilder<IConstant, CConstant, CConstantsCombination>;

class CFunctionFormulaBuilder : public TLocalFormulaBuilder<IFunction, CConstantFunction, CFunctionsCombination> {
public:
    explicit CFunctionFormulaBuilder(const char* variableName) : m_variableName(variableName) {}

protected:
    Result BuildIdentifier(const char* name) override;

private:
    Core::CCharString m_variableName;
};

class CBinaryFunctionFormulaBuilder
    : public TLocalFormulaBuilder<IBinaryFunction, CConstantBinaryFunction, CBinaryFunctionsCombination> {
public:
    CBinaryFunctionFormulaBuilder(const char* xName, const char* yName) : m_xName(xName), m_yName(yName) {}

protected:
    Result BuildIdentifier(const char* name) override;

private:
    Core::CCharString m_xName;
    Core::CCharString m_yName;
};

} // namespace Quarx::Math
