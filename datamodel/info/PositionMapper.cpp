#include "datamodel/info/PositionMapper.h"

#include "datamodel/info/ParamType.h"

#include <cmath>

namespace Quarx::DataModel::Objects {

namespace {

double GetLinearScale(double minimum, double maximum) {
    return maximum != minimum ? 1.0 / (maximum - minimum) : 1.0;
}

double GetLogScale(double minimum, double maximum) {
    return minimum != 0 && maximum != minimum ? 1.0 / std::log(maximum / minimum) : 1.0;
}

} // namespace

CRangePositionMapper::CRangePositionMapper(int type, double minimum, double maximum, ScaleRule scaleRule)
    : m_type(type), m_minimum(minimum), m_maximum(maximum), m_inverse(scaleRule(minimum, maximum)),
      m_scaleRule(scaleRule) {
}

void CRangePositionMapper::SetMin(double minimum) {
    m_minimum = minimum;
    m_inverse = m_scaleRule(m_minimum, m_maximum);
}

void CRangePositionMapper::SetMax(double maximum) {
    m_maximum = maximum;
    m_inverse = m_scaleRule(m_minimum, m_maximum);
}

double CRangePositionMapper::Snap(double value) const {
    return SnapParamValue(value, m_minimum, m_maximum, m_type);
}

CLinearPositionMapper::CLinearPositionMapper(int type, double minimum, double maximum)
    : CRangePositionMapper(type, minimum, maximum, GetLinearScale) {
}

double CLinearPositionMapper::ValueToPosition(double value) const {
    return (Snap(value) - GetMin()) * GetInverse();
}

double CLinearPositionMapper::PositionToValue(double position) const {
    return Snap((GetMax() - GetMin()) * position + GetMin());
}

CLogPositionMapper::CLogPositionMapper(int type, double minimum, double maximum)
    : CRangePositionMapper(type, minimum, maximum, GetLogScale) {
}

double CLogPositionMapper::ValueToPosition(double value) const {
    if (GetMin() == 0)
        return value == GetMax() ? 1.0 : 0.0;
    return std::log(Snap(value) / GetMin()) * GetInverse();
}

double CLogPositionMapper::PositionToValue(double position) const {
    // A fractional power of a negative number is not defined, so a negative range is mirrored.
    const double sign = GetMin() < 0 && GetMax() < 0 ? -1.0 : 1.0;
    return Snap(sign * std::pow(sign * GetMax(), position) * std::pow(sign * GetMin(), 1.0 - position));
}

} // namespace Quarx::DataModel::Objects
