/*
 * Maps a value in steps: to a position in the source's range when normalized, through the curve,
 * mirrored if reversed, and back to a value of the target. The way back takes the same steps in
 * the opposite order with the inverse curve.
 */
#include "datamodel/links/ParamMapping.h"

#include "datamodel/Helpers.h"
#include "math/FunctionsLibrary.h"

namespace Quarx::DataModel::Objects {

void CParamMapping::SetReverse(bool reverse) {
    if (!StoreIfChanged(m_reverse, reverse))
        return;
    OnMappingChanged();
    m_reverseChangedEvent.Notify();
}

void CParamMapping::SetNormalized(bool normalized) {
    if (StoreIfChanged(m_normalized, normalized))
        OnMappingChanged();
}

void CParamMapping::SetResponseCurve(int code) {
    const ResponseCurve& response = GetResponseCurve(code);
    // Set before the curve, because setting the curve calls OnMappingChanged, which may already
    // map backwards.
    m_inverseCurve = response.inverse;
    SetResponseCurveFunction(response.curve, false);
}

void CParamMapping::SetResponseCurveFunction(const Math::IFunction* curve, bool owned) {
    m_curve.Set(curve, owned);
    OnMappingChanged();
}

double CParamMapping::MapValue(double value, const IConstParamInfo& from, const IConstParamInfo& to) const {
    // Normalized and reversed with a linear curve, 2 in 0 to 10 becomes 0.2, then 0.8, and 80 in 0
    // to 100.
    return FromPosition(Mirror(m_curve->Evaluate(ToPosition(value, from)), to), to);
}

double CParamMapping::UnmapValue(double value, const IConstParamInfo& from, const IConstParamInfo& to) const {
    return FromPosition(m_inverseCurve->Evaluate(Mirror(ToPosition(value, to), to)), from);
}

double CParamMapping::ToPosition(double value, const IConstParamInfo& info) const {
    return m_normalized ? Math::FunctionsLibrary::Normalize(value, info.GetMin(), info.GetMax()) : value;
}

double CParamMapping::FromPosition(double position, const IConstParamInfo& info) const {
    return m_normalized ? Math::FunctionsLibrary::Denormalize(position, info.GetMin(), info.GetMax()) : position;
}

double CParamMapping::Mirror(double position, const IConstParamInfo& info) const {
    if (!m_reverse)
        return position;
    // Plain values are mirrored about the middle of the range: 12 in 10 to 20 becomes 18.
    return m_normalized ? 1 - position : info.GetMax() - position + info.GetMin();
}

void CRelativeParamMapping::SetRelative(bool relative) {
    // Entering the mode leaves the target where it stands.
    if (StoreIfChanged(m_relative, relative) && !relative)
        OnMappingChanged();
}

} // namespace Quarx::DataModel::Objects
