/*
 * Converts between a parameter's values and a widget's positions. A value is normalized to the
 * range, bent by the inverse curve, reversed, snapped to a step, then zoomed and shifted;
 * `PositionToValue` walks the same way back. A new info, or a change in it, leads to `Recompute`,
 * which caches the limits and reciprocals that the conversions read. The changed event tells a
 * viewer to compute its position again.
 */
#include "datamodel/controls/ParamViewerConfig.h"

#include "datamodel/Helpers.h"
#include "foundation/core/Numbers.h"
#include "math/Function.h"

#include <algorithm>
#include <cmath>

namespace Quarx::DataModel::Controls {

using Objects::kContinuousSteps;

template <class T>
void CParamViewerConfig::Change(T& setting, T value, Core::CEventProvider* ownEvent) {
    if (!StoreIfChanged(setting, value))
        return;
    if (ownEvent)
        ownEvent->Notify();
    m_changedEvent.Notify();
}

void CParamViewerConfig::SetParamInfo(const Objects::IConstParamInfo& info) {
    m_info = &info;
    m_infoListener = {info.GetChangedEvent(), [this] { Recompute(); }};
    Recompute();
    m_paramInfoChangedEvent.Notify();
}

void CParamViewerConfig::SetReverse(bool reverse) {
    Change(m_reverse, reverse, &m_reverseChangedEvent);
}

void CParamViewerConfig::SetResponseCurve(int code) {
    const ResponseCurve& response = GetResponseCurve(code);
    SetResponseFunctions(response.curve, response.inverse);
}

// The curve serves `PositionToValue` and the inverse serves the way to positions, so the two must
// undo each other. Neither may be null, as they are used unchecked.
void CParamViewerConfig::SetResponseFunctions(const Math::IFunction* curve, const Math::IFunction* inverse) {
    m_curve = curve;
    m_inverseCurve = inverse;
    m_changedEvent.Notify();
}

void CParamViewerConfig::SetLogScale(bool logarithmic) {
    Change(m_logarithmic, logarithmic);
}

void CParamViewerConfig::SetUsePositionMapper(bool use) {
    Change(m_usePositionMapper, use);
}

void CParamViewerConfig::SetZoom(double zoom) {
    // A refused zoom notifies too, so that whoever published it reads back the one that holds.
    if (!Differs(zoom, m_zoom))
        return;
    m_zoom = std::max(zoom, 1.0);
    m_zoomChangedEvent.Notify();
    m_changedEvent.Notify();
}

void CParamViewerConfig::SetZoomOffset(double offset) {
    Change(m_zoomOffset, offset, &m_zoomOffsetChangedEvent);
}

void CParamViewerConfig::SetZoomSteps(bool zoomSteps) {
    Change(m_zoomSteps, zoomSteps);
}

void CParamViewerConfig::SetZoomStepsBase(int base) {
    Change(m_zoomStepsBase, base);
}

void CParamViewerConfig::SetZoomStepsMax(int maximum) {
    Change(m_zoomStepsMax, maximum);
}

void CParamViewerConfig::SetStepsCount(int count) {
    const int previous = m_stepsCount;
    ApplyStepsCount(count);
    if (m_stepsCount != previous)
        m_changedEvent.Notify();
}

// Fires no event. A type other than real takes its own count in place of a negative or larger one;
// 0 becomes 1.
void CParamViewerConfig::ApplyStepsCount(int count) {
    const int typeCount = GetTypeStepsCount();
    if (m_info->GetType() != Objects::kParamTypeReal && (count < 0 || count > typeCount))
        count = typeCount;
    m_stepsCount = count == 0 ? 1 : std::max(count, kContinuousSteps);
}

int CParamViewerConfig::GetZoomedStepsCount() const {
    if (m_stepsCount <= 0)
        return m_stepsCount;
    // 11 steps have 10 intervals; divided by 4 they are 40, and so 41 steps.
    return Core::SaturateToInt(GetStepDivision() * (m_stepsCount - 1) + 1);
}

double CParamViewerConfig::GetVisibleStepsCount() const {
    if (m_stepsCount <= 0)
        return m_stepsCount;
    // A zoom of 4 shows a quarter of the intervals: 11 undivided steps give 10 / 4 + 1 = 3.5.
    return (m_stepsCount - 1) * GetStepDivision() / m_zoom + 1;
}

double CParamViewerConfig::GetDefaultPosition(bool clamp) const {
    return ValueToPosition(m_info->GetDefault(), clamp);
}

double CParamViewerConfig::GetMinPosition(bool clamp) const {
    // A reversed scale begins with the maximum, whose 1 becomes 1 - 1 = 0.
    return ValueToPosition(m_reverse ? m_maximum : m_minimum, clamp);
}

double CParamViewerConfig::GetMaxPosition(bool clamp) const {
    return ValueToPosition(m_reverse ? m_minimum : m_maximum, clamp);
}

double CParamViewerConfig::ValueToPosition(double value, bool clamp) const {
    return FromNormalized(Normalize(value), GetZoomShift(), clamp);
}

inline double CParamViewerConfig::FromNormalized(double normalized, double zoomShift, int snapIntervals,
                                                 bool clamp) const {
    return FromBent(m_inverseCurve->Evaluate(normalized), zoomShift, snapIntervals, clamp);
}

inline double CParamViewerConfig::FromBent(double bent, double zoomShift, int snapIntervals, bool clamp) const {
    // Without snapping, a zoom of 2 and a shift of 0.5 take 0.6 to 0.6 * 2 - 0.5 = 0.7, and 0.1 to
    // -0.3, which is out of view.
    const double position = SnapToIntervals(m_reverse ? 1 - bent : bent, snapIntervals) * m_zoom - zoomShift;
    if (!clamp)
        return position;
    // A NaN, such as the logarithm of a negative ratio, fails the comparison and gives 0.
    return position > 0 ? std::min(position, 1.0) : 0.0;
}

double CParamViewerConfig::FromNormalized(double normalized, double zoomShift, bool clamp) const {
    return FromNormalized(normalized, zoomShift, GetSnapIntervals(), clamp);
}

void CParamViewerConfig::ValuesToPositions(std::span<double> values, bool clamp) const {
    const double shift = GetZoomShift();
    const int snapIntervals = GetSnapIntervals();
    // Step by step over all the values, so that each step is one call and not one a value.
    if (m_usePositionMapper && !m_logarithmic) {
        m_info->GetPositionMapper().ValuesToPositions(values);
    } else {
        for (double& value : values)
            value = Normalize(value);
    }
    m_inverseCurve->EvaluateAll(values);
    for (double& value : values)
        value = FromBent(value, shift, snapIntervals, clamp);
}

double CParamViewerConfig::PositionToValue(double position) const {
    // The zoom is undone before snapping and the reversal after it, so that snapping falls on the
    // widget's side of the curve, as in `FromBent`.
    const double stepped = SnapToStep((position + GetZoomShift()) / m_zoom);
    const double value = Denormalize(m_curve->Evaluate(m_reverse ? 1 - stepped : stepped));
    return Objects::SnapParamValue(value, m_minimum, m_maximum, m_info->GetType());
}

void CParamViewerConfig::Recompute() {
    // A discrete type returns to its own count; a continuous one keeps a count that was chosen.
    const int typeCount = GetTypeStepsCount();
    ApplyStepsCount(typeCount == kContinuousSteps ? m_stepsCount : typeCount);

    m_minimum = m_info->GetMin();
    m_maximum = m_info->GetMax();
    // An empty range leaves 0, so that the linear scale answers 0 and does not divide by 0.
    m_inverseRange = m_maximum != m_minimum ? 1 / (m_maximum - m_minimum) : 0;
    // A minimum of 0 has no ratio. The 1 in its place makes the inverse below 0, where log(1)
    // would mean dividing by 0.
    m_rangeRatio = m_minimum != 0 ? m_maximum / m_minimum : 1;
    m_inverseLogRange = m_rangeRatio != 1 ? 1 / std::log(m_rangeRatio) : 0;
    m_changedEvent.Notify();
}

int CParamViewerConfig::GetTypeStepsCount() const {
    return Objects::GetDefaultStepsCount(m_info->GetType(), m_info->GetMin(), m_info->GetMax());
}

// How many parts zooming makes of one step. A zoom of 5.7 gives 5, or with base 2 the largest
// power within it, 4; a maximum of 3 cuts either to 3.
double CParamViewerConfig::GetStepDivision() const {
    if (!m_zoomSteps)
        return 1;
    double division = std::floor(m_zoom);
    // An infinite zoom would keep the loop running forever.
    if (m_zoomStepsBase > 1 && std::isfinite(m_zoom)) {
        // Multiplying up is exact, where a quotient of logarithms misses powers such as 1000.
        for (division = 1; division * m_zoomStepsBase <= m_zoom;)
            division *= m_zoomStepsBase;
    }
    if (m_zoomStepsMax != kNoLimit)
        division = std::min<double>(division, m_zoomStepsMax);
    return std::max(division, 1.0);
}

double CParamViewerConfig::SnapToStep(double position) const {
    return SnapToIntervals(position, GetSnapIntervals());
}

int CParamViewerConfig::GetSnapIntervals() const {
    // One interval fewer than steps; a single step has 0, which pins the position to 0.
    return m_stepsCount == kContinuousSteps ? kNoSnap : std::max(GetZoomedStepsCount() - 1, 0);
}

double CParamViewerConfig::SnapToIntervals(double position, int intervals) {
    if (intervals == kNoSnap)
        return position;
    // Rounds to the nearest interval: 0.4 of 4 intervals is 1.6, plus 0.5 cut to 2, which gives
    // 0.5.
    return intervals == 0 ? 0 : std::trunc(position * intervals + 0.5) / intervals;
}

double CParamViewerConfig::Normalize(double value) const {
    // Takes precedence over the mapper. From 20 to 20000 the ratio is 1000, so 200 gives log(10) /
    // log(1000) = 1/3.
    if (m_logarithmic)
        return m_minimum != 0 ? std::log(value / m_minimum) * m_inverseLogRange : 0;
    if (m_usePositionMapper)
        return m_info->GetPositionMapper().ValueToPosition(value);
    return (value - m_minimum) * m_inverseRange;
}

double CParamViewerConfig::Denormalize(double normalized) const {
    // Undoes the logarithm of `Normalize`: 20 * 1000^(1/3) = 200. With a minimum of 0 the product
    // stays 0.
    if (m_logarithmic)
        return m_minimum * std::pow(m_rangeRatio, normalized);
    if (m_usePositionMapper)
        return m_info->GetPositionMapper().PositionToValue(normalized);
    return m_minimum + normalized * (m_maximum - m_minimum);
}

} // namespace Quarx::DataModel::Controls
