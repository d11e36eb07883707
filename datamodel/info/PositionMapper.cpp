#include "datamodel/info/PositionMapper.h"

#include "datamodel/info/ParamType.h"

#include <cmath>

namespace Quarx::DataModel::Objects {

double CRangePositionMapper::Snap(double value) const {
    return SnapParamValue(value, m_minimum, m_maximum, m_type);
}

double CLinearPositionMapper::ValueToPosition(double value) const {
    const double scale = GetMax() != GetMin() ? 1.0 / (GetMax() - GetMin()) : 1.0;
    return (Snap(value) - GetMin()) * scale;
}

double CLinearPositionMapper::PositionToValue(double position) const {
    return Snap((GetMax() - GetMin()) * position + GetMin());
}

double CLogPositionMapper::ValueToPosition(double value) const {
    if (GetMin() == 0)
        return value == GetMax() ? 1.0 : 0.0;
    const double scale = GetMax() != GetMin() ? 1.0 / std::log(GetMax() / GetMin()) : 1.0;
    return std::log(Snap(value) / GetMin()) * scale;
}

double CLogPositionMapper::PositionToValue(double position) const {
    // A fractional power of a negative number is not defined, so a negative range is mirrored.
    const double sign = GetMin() < 0 && GetMax() < 0 ? -1.0 : 1.0;
    return Snap(sign * std::pow(sign * GetMax(), position) * std::pow(sign * GetMin(), 1.0 - position));
}

} // namespace Quarx::DataModel::Objects
