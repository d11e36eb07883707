#pragma once

#include "math/Function.h"
#include "math/FunctionsLibrary.h"

namespace Quarx::Math {

/// A library function of one variable as a persistent object. It has no state, so it is stored as its class id alone.
template <double (*F)(double)>
class TFunction final : public virtual IFunction {
public:
    /// [any] The shared instance, which is never deleted: borrow it or clone it.
    static IFunction& GetInstance();

    double Evaluate(double x) const override;
    void EvaluateAll(std::span<double> values) const override;
    IFunction* Clone() const override;
    const char* GetTypeId() const override;
    bool SerializeTo(Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerializeFrom(const Serialization::IReadDataStream&) override { return true; }
};

/// The same for a library function of two variables.
template <double (*F)(double, double)>
class TBinaryFunction final : public IBinaryFunction {
public:
    static IBinaryFunction& GetInstance();

    double Evaluate(double x, double y) const override;
    IBinaryFunction* Clone() const override;
    const char* GetTypeId() const override;
    bool SerializeTo(Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerializeFrom(const Serialization::IReadDataStream&) override { return true; }
};

} // namespace Quarx::Math
