#pragma once

#include "foundation/core/Iterator.h"
#include "math/Function.h"

#include <memory>

namespace Quarx::Math {

/// A formula whose unknown names are parameters: values (at first 0), functions of one argument (at first the identity)
/// and functions of two (at first the average). One name can be all three. Takes no locks: a caller that sets
/// parameters while another thread evaluates guards both.
template <class Interface>
class TIParametrizedFunction {
public:
    using NamesIterator = Containers::IConstValueIterator<const char*>;

    virtual ~TIParametrizedFunction() = default;

    /// The compiled formula, which stays owned by this object and follows the parameters.
    virtual const Interface* GetFunction() const = 0;

    /// Each sets every occurrence, and answers false when the formula has no such parameter. Functions are cloned.
    virtual bool SetParameter(const char* name, double value) = 0;
    virtual bool SetFunctionParameter(const char* name, const IFunction& function) = 0;
    virtual bool SetBinaryFunctionParameter(const char* name, const IBinaryFunction& function) = 0;

    /// Each name of the kind once, in no particular order. An iterator must not outlive this object.
    virtual std::unique_ptr<NamesIterator> GetParameters() const = 0;
    virtual std::unique_ptr<NamesIterator> GetFunctionParameters() const = 0;
    virtual std::unique_ptr<NamesIterator> GetBinaryFunctionParameters() const = 0;
};

// [any] Each answers a new object that the caller owns, or null for an invalid formula.

[[nodiscard]] TIParametrizedFunction<IConstant>* CreateParametrizedConstantFromFormula(const char* formula);
[[nodiscard]] TIParametrizedFunction<IFunction>* CreateParametrizedFunctionFromFormula(const char* formula,
                                                                                       const char* variableName);
[[nodiscard]] TIParametrizedFunction<IBinaryFunction>*
CreateParametrizedBinaryFunctionFromFormula(const char* formula, const char* xName, const char* yName);

} // namespace Quarx::Math
