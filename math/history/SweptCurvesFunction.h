#pragma once

#include "math/algebra/FunctionSlot.h"
#include "math/history/SweptHistory.h"

namespace Quarx::Math {

/// The history of a curve as a surface: x is in seconds, with 0 the newest curve and the past negative, and y is the
/// curves' own variable. It keeps clones of the curves that it is given.
class CSweptCurvesFunction final : public virtual IBinaryFunction, public CSweptHistory {
public:
    CSweptCurvesFunction();

    /// Discards the history and makes room for at least that many curves.
    void SetCurvesCount(int count);

    /// The curve before the history begins; at first the constant 0.
    void SetDefaultCurve(const IFunction& curve) { m_defaultCurve.Set(curve.Clone(), true); }

    /// Records a curve, over the oldest one when the ring is full. False, with nothing changed, in an unsized ring or
    /// unless the time is later than the newest.
    bool AddCurve(double time, const IFunction& curve);

    /// Discards the history and the ring.
    void Clear();

    double Evaluate(double x, double y) const override;
    IBinaryFunction* Clone() const override { return new CSweptCurvesFunction(*this); }
    const char* GetTypeId() const override;
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;

    /// An inconsistent document leaves the state of a new object.
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    bool HasEveryCurve() const;

    CFunctionSlot m_defaultCurve;
    std::vector<CFunctionSlot> m_curves;
};

} // namespace Quarx::Math
