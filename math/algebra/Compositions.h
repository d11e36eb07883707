#pragma once

#include "math/algebra/Member.h"

namespace Quarx::Math {

/// function(constant). A null member is the default of its kind.
class CConstantComposition final : public virtual IConstant {
public:
    CConstantComposition() : CConstantComposition(nullptr, nullptr, false) {}
    CConstantComposition(const IFunction* function, const IConstant* constant, bool owned)
        : m_function(function, owned), m_constant(constant, owned) {}

    double GetValue() const override { return m_function->Evaluate(m_constant->GetValue()); }
    IConstant* Clone() const override { return new CConstantComposition(*this); }
    const char* GetTypeId() const override;
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;

    /// Unlike its relatives, answers false when an undo difference leaves a member out.
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    TMember<IFunction> m_function;
    TMember<IConstant> m_constant;
};

/// function(binaryFunction(x, y)). A null member is the default of its kind.
class CBinaryFunctionComposition final : public virtual IBinaryFunction {
public:
    CBinaryFunctionComposition() : CBinaryFunctionComposition(nullptr, nullptr, false) {}
    CBinaryFunctionComposition(const IFunction* function, const IBinaryFunction* binaryFunction, bool owned)
        : m_function(function, owned), m_binaryFunction(binaryFunction, owned) {}

    double Evaluate(double x, double y) const override {
        return m_function->Evaluate(m_binaryFunction->Evaluate(x, y));
    }
    IBinaryFunction* Clone() const override { return new CBinaryFunctionComposition(*this); }
    const char* GetTypeId() const override;
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    TMember<IFunction> m_function;
    TMember<IBinaryFunction> m_binaryFunction;
};

} // namespace Quarx::Math
