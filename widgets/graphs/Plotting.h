#pragma once

#include "foundation/geometry/Geometry.h"

#include <algorithm>
#include <cmath>
#include <concepts>

// From positions to pixels. Curves and skins may hold any number, so every conversion is bounded.
namespace Quarx::DataModel::GUIWidgets::Plotting {

/// More samples or lines than this along one axis would add nothing to see.
inline constexpr double kMaxSamples = 1 << 18;
/// Far outside any widget, and still safe to add to and to draw to.
inline constexpr double kMaxCoordinate = 1 << 20;

inline double Limit(double coordinate) {
    return std::isnan(coordinate) ? 0 : std::clamp(coordinate, -kMaxCoordinate, kMaxCoordinate);
}

/// Adds a half and cuts toward zero.
inline int ToPixel(double coordinate) {
    return static_cast<int>(Limit(coordinate) + 0.5);
}

/// Cuts toward zero into the range from 0 to the maximum.
inline int ToCount(double count, double maximum) {
    return count > 0 ? static_cast<int>(std::min(count, maximum)) : 0;
}

/// A whole pixel for C2DPoint, a fractional one for C2DFloatPoint.
template <class Point>
auto ToCoordinate(double coordinate) {
    if constexpr (std::same_as<Point, Core::C2DPoint>)
        return ToPixel(coordinate);
    else
        return static_cast<float>(Limit(coordinate));
}

/// The row of a position that runs from 0 at the bottom row to 1 at the top row.
template <class Point>
auto ToRow(double position, int height) {
    if constexpr (std::same_as<Point, Core::C2DPoint>)
        return height - 1 - ToPixel(position * (height - 1));
    else
        return ToCoordinate<Point>(height - 1 - position * (height - 1));
}

/// Where to start a walk of equal steps, forwards or backwards, from a finite origin across the positions 0 to 1:
/// at the origin, or, when zoom has put that far off, at a later step that is still well out of sight.
inline double SkipToView(double origin, double step) {
    const double edge = step > 0 ? -1 : 2;
    const double distance = edge - origin;
    return distance * step > 0 ? edge - std::fmod(distance, step) : origin;
}

} // namespace Quarx::DataModel::GUIWidgets::Plotting
