#pragma once

#include "datamodel/info/ParamType.h"

#include <span>

namespace Quarx::DataModel::Objects {

/// Spreads a parameter's range over the positions 0 to 1. Neither direction clamps.
class IParamPositionMapper {
public:
    virtual ~IParamPositionMapper() = default;

    virtual double ValueToPosition(double value) const = 0;
    virtual double PositionToValue(double position) const = 0;

    /// Replaces each value by its position, as `ValueToPosition` gives it, without a call for each.
    virtual void ValuesToPositions(std::span<double> values) const {
        for (double& value : values)
            value = ValueToPosition(value);
    }

    /// The caller owns the copy.
    virtual IParamPositionMapper* Clone() const = 0;
};

/// The type and range that the standard mappers work on, with the scale that each mapper derives from the range,
/// kept because a mapping is asked for once a sample of every curve drawn.
class CRangePositionMapper : public virtual IParamPositionMapper {
public:
    void SetType(int type) { m_type = type; }
    void SetMin(double minimum);
    void SetMax(double maximum);
    double GetMin() const { return m_minimum; }
    double GetMax() const { return m_maximum; }

protected:
    /// The scale is the mapper's own, so that the derived class fills it in once it is built.
    CRangePositionMapper(int type, double minimum, double maximum)
        : m_type(type), m_minimum(minimum), m_maximum(maximum) {}

    double Snap(double value) const;
    /// Whether `Snap` may change a value: only for a type of steps.
    bool Snaps() const { return IsDiscreteType(m_type); }
    double GetInverse() const { return m_inverse; }
    void UpdateInverse() { m_inverse = ComputeInverse(); }

private:
    /// The scale of the range, 1 where the mapper's own is not defined.
    virtual double ComputeInverse() const = 0;

    int m_type;
    double m_minimum;
    double m_maximum;
    double m_inverse = 1;
};

class CLinearPositionMapper : public CRangePositionMapper {
public:
    CLinearPositionMapper(int type, double minimum, double maximum);

    double ValueToPosition(double value) const override;
    double PositionToValue(double position) const override;
    void ValuesToPositions(std::span<double> values) const override;
    IParamPositionMapper* Clone() const override { return new CLinearPositionMapper(*this); }

private:
    double ComputeInverse() const override;
};

/// Equal distances are equal ratios. Both limits must have the same sign.
class CLogPositionMapper : public CRangePositionMapper {
public:
    CLogPositionMapper(int type, double minimum, double maximum);

    double ValueToPosition(double value) const override;
    double PositionToValue(double position) const override;
    IParamPositionMapper* Clone() const override { return new CLogPositionMapper(*this); }

private:
    double ComputeInverse() const override;
};

} // namespace Quarx::DataModel::Objects
