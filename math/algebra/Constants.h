/*
 * Lets a fixed number stand wherever a constant, a function or a binary function is expected.
 * TStoredValue keeps and stores the number; the final classes return it and ignore any arguments.
 */
#pragma once

#include "math/Function.h"

namespace Quarx::Math {

/// One stored number behind one of the three function interfaces.
template <class Interface>
class TStoredValue : public virtual Interface {
public:
    explicit TStoredValue(double value = 0) : m_value(value) {}

    // Changes the object in place: whoever borrows it sees the new value, while clones made
    // earlier keep the old one.
    void SetValue(double value) { m_value = value; }

    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

protected:
    double m_value;
};

class CConstant final : public TStoredValue<IConstant> {
public:
    using TStoredValue::TStoredValue;

    double GetValue() const override { return m_value; }
    IConstant* Clone() const override { return new CConstant(*this); }
    const char* GetTypeId() const override;
};

class CConstantFunction final : public TStoredValue<IFunction> {
public:
    using TStoredValue::TStoredValue;

    double GetValue() const { return m_value; }
    // An exact comparison without tolerance: 0.0 equals -0.0, and a NaN does not even equal
    // itself.
    bool operator==(const CConstantFunction& other) const { return m_value == other.m_value; }

    double Evaluate(double) const override { return m_value; }
    IFunction* Clone() const override { return new CConstantFunction(*this); }
    const char* GetTypeId() const override;
};

class CConstantBinaryFunction final : public TStoredValue<IBinaryFunction> {
public:
    using TStoredValue::TStoredValue;

    double GetValue() const { return m_value; }

    double Evaluate(double, double) const override { return m_value; }
    IBinaryFunction* Clone() const override { return new CConstantBinaryFunction(*this); }
    const char* GetTypeId() const override;
};

} // namespace Quarx::Math
