#pragma once

#include "math/Function.h"
#include "math/history/SweptHistory.h"

namespace Quarx::Math {

/// The history of a number as a curve over seconds: 0 is the newest point and the past is negative.
class CSweptValues final : public virtual IFunction, public CSweptHistory {
public:
    /// Discards the history and makes room for at least that many points.
    void SetPointsCount(int count);

    /// The value before the history begins.
    void SetDefaultValue(double value) { m_defaultValue = value; }

    /// Records a point, over the oldest one when the ring is full; allocates nothing. False, with nothing changed, in
    /// an unsized ring or unless the time is later than the newest.
    bool AddValue(double time, double value);

    /// Discards the history and the ring.
    void Clear();

    double Evaluate(double x) const override;
    IFunction* Clone() const override { return new CSweptValues(*this); }
    const char* GetTypeId() const override;
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;

    /// An inconsistent document leaves the state of a new object.
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    double m_defaultValue = 0;
    std::vector<double> m_values;
};

} // namespace Quarx::Math
