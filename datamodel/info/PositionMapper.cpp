/*
 * Turns parameter values into positions and back, over a linear or a logarithmic range. The
 * division or logarithm that the range needs is worked out once and stored as a scale, and each
 * change of a limit renews it. Values are snapped on the way in and on the way out, so both
 * directions agree on the steps of a discrete type.
 */
#include "datamodel/info/PositionMapper.h"

#include "datamodel/info/ParamType.h"

#include <cmath>

namespace Quarx::DataModel::Objects {

void CRangePositionMapper::SetMin(double minimum) {
    m_minimum = minimum;
    UpdateInverse();
}

void CRangePositionMapper::SetMax(double maximum) {
    m_maximum = maximum;
    UpdateInverse();
}

double CRangePositionMapper::Snap(double value) const {
    return SnapParamValue(value, m_minimum, m_maximum, m_type);
}

CLinearPositionMapper::CLinearPositionMapper(int type, double minimum, double maximum)
    : CRangePositionMapper(type, minimum, maximum) {
    UpdateInverse();
}

double CLinearPositionMapper::ComputeInverse() const {
    // A range of 20 to 120 gives 0.01, so 70 maps to 0.5. Equal limits would divide by zero.
    return GetMax() != GetMin() ? 1.0 / (GetMax() - GetMin()) : 1.0;
}

double CLinearPositionMapper::ValueToPosition(double value) const {
    return (Snap(value) - GetMin()) * GetInverse();
}

void CLinearPositionMapper::ValuesToPositions(std::span<double> values) const {
    const double minimum = GetMin();
    const double inverse = GetInverse();
    // A continuous value is its own snap: its loop calls nothing and is done a few values a step.
    if (!Snaps()) {
        for (double& value : values)
            value = (value - minimum) * inverse;
        return;
    }
    for (double& value : values)
        value = (Snap(value) - minimum) * inverse;
}

double CLinearPositionMapper::PositionToValue(double position) const {
    return Snap((GetMax() - GetMin()) * position + GetMin());
}

CLogPositionMapper::CLogPositionMapper(int type, double minimum, double maximum)
    : CRangePositionMapper(type, minimum, maximum) {
    UpdateInverse();
}

double CLogPositionMapper::ComputeInverse() const {
    return GetMin() != 0 && GetMax() != GetMin() ? 1.0 / std::log(GetMax() / GetMin()) : 1.0;
}

double CLogPositionMapper::ValueToPosition(double value) const {
    // A ratio to zero does not exist, so only the maximum itself maps to 1.
    if (GetMin() == 0)
        return value == GetMax() ? 1.0 : 0.0;
    return std::log(Snap(value) / GetMin()) * GetInverse();
}

double CLogPositionMapper::PositionToValue(double position) const {
    // A fractional power of a negative number is not defined, so a negative range is mirrored.
    const double sign = GetMin() < 0 && GetMax() < 0 ? -1.0 : 1.0;
    // A weighted geometric mean of the limits: 10 to 1000 at 0.5 gives 31.6 * 3.16, about 100.
    return Snap(sign * std::pow(sign * GetMax(), position) * std::pow(sign * GetMin(), 1.0 - position));
}

} // namespace Quarx::DataModel::Objects
