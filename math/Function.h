#pragma once

#include "foundation/runtime/TypeInfo.h"
#include "foundation/serialization/Serializable.h"

#include <span>

// The three interfaces behind every number, curve and surface. Their objects take no locks and announce no change:
// any number of threads may evaluate one that nobody changes, and whoever holds one says when it was replaced.
// An argument outside a function's domain gives an infinity or a NaN, never an error.

namespace Quarx::Math {

class IConstant : public virtual Serialization::ITypeSerializable {
public:
    virtual double GetValue() const = 0;

    /// An independent copy, owned by the caller.
    virtual IConstant* Clone() const = 0;
};

/// A curve: y = f(x).
class IFunction : public virtual Serialization::ITypeSerializable {
public:
    virtual double Evaluate(double x) const = 0;

    /// Replaces each value by the function's value there, as `Evaluate` gives it, without a call for each.
    virtual void EvaluateAll(std::span<double> values) const {
        for (double& value : values)
            value = Evaluate(value);
    }

    /// An independent copy, owned by the caller.
    virtual IFunction* Clone() const = 0;

    /// Takes the parameters of `other` in place, as `Clone` would copy them, when this object's class can; answers
    /// whether it did, and otherwise leaves this object as it was. Memory grows only where `other` holds more.
    virtual bool CopyFrom(const IFunction& /*other*/) { return false; }
};

/// A surface: z = f(x, y).
class IBinaryFunction : public virtual Serialization::ITypeSerializable {
public:
    virtual double Evaluate(double x, double y) const = 0;

    /// An independent copy, owned by the caller.
    virtual IBinaryFunction* Clone() const = 0;
};

} // namespace Quarx::Math

QUARX_TYPE_INFO(Quarx::Math::IConstant, "IConstant", "{EAD44198-7EE3-4880-BC12-476597EF40AA}");
QUARX_TYPE_INFO(Quarx::Math::IFunction, "IFunction", "{EC7456EE-AA8C-421c-B49E-3E5CA6519665}");
QUARX_TYPE_INFO(Quarx::Math::IBinaryFunction, "IBinaryFunction", "{C3FE0CFA-7AAC-413b-B803-A9B885B86EE1}");
