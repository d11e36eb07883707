/*
 * Forwards evaluation to a function object that can be exchanged while the proxy itself stays
 * where it is. An object that holds a proxy keeps the same pointer, and the next Evaluate uses
 * whatever SetFunction put in last. The template keeps the target and its serialization, and the
 * two final classes add evaluation for one and for two variables.
 */
#pragma once

#include "math/algebra/Member.h"

namespace Quarx::Math {

/// Stands in for a function that can be replaced. Without one it is the identity, or the average of two variables.
template <class Interface>
class TProxy : public virtual Interface {
public:
    explicit TProxy(const Interface* function = nullptr, bool owned = false) : m_function(function, owned) {}

    // With `owned` false, something else must keep the function alive for as long as it is set
    // here.
    void SetFunction(const Interface* function, bool owned) { m_function.Set(function, owned); }

    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

protected:
    TMember<Interface> m_function;
};

class CFunctionProxy final : public TProxy<IFunction> {
public:
    using TProxy::TProxy;

    double Evaluate(double x) const override { return m_function->Evaluate(x); }
    IFunction* Clone() const override { return new CFunctionProxy(*this); }
    const char* GetTypeId() const override;
};

class CBinaryFunctionProxy final : public TProxy<IBinaryFunction> {
public:
    using TProxy::TProxy;

    double Evaluate(double x, double y) const override { return m_function->Evaluate(x, y); }
    IBinaryFunction* Clone() const override { return new CBinaryFunctionProxy(*this); }
    const char* GetTypeId() const override;
};

} // namespace Quarx::Math
