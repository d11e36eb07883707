#pragma once

namespace Quarx::DataModel::Objects {

/// Spreads a parameter's range over the positions 0 to 1. Neither direction clamps.
class IParamPositionMapper {
public:
    virtual ~IParamPositionMapper() = default;

    virtual double ValueToPosition(double value) const = 0;
    virtual double PositionToValue(double position) const = 0;

    /// The caller owns the copy.
    virtual IParamPositionMapper* Clone() const = 0;
};

/// The type and range that the standard mappers work on.
class CRangePositionMapper : public virtual IParamPositionMapper {
public:
    CRangePositionMapper(int type, double minimum, double maximum)
        : m_type(type), m_minimum(minimum), m_maximum(maximum) {}

    void SetType(int type) { m_type = type; }
    void SetMin(double minimum) { m_minimum = minimum; }
    void SetMax(double maximum) { m_maximum = maximum; }
    double GetMin() const { return m_minimum; }
    double GetMax() const { return m_maximum; }

protected:
    double Snap(double value) const;

private:
    int m_type;
    double m_minimum;
    double m_maximum;
};

class CLinearPositionMapper : public CRangePositionMapper {
public:
    using CRangePositionMapper::CRangePositionMapper;

    double ValueToPosition(double value) const override;
    double PositionToValue(double position) const override;
    IParamPositionMapper* Clone() const override { return new CLinearPositionMapper(*this); }
};

/// Equal distances are equal ratios. Both limits must have the same sign.
class CLogPositionMapper : public CRangePositionMapper {
public:
    using CRangePositionMapper::CRangePositionMapper;

    double ValueToPosition(double value) const override;
    double PositionToValue(double position) const override;
    IParamPositionMapper* Clone() const override { return new CLogPositionMapper(*this); }
};

} // namespace Quarx::DataModel::Objects
