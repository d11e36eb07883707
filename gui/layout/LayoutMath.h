#pragma once

#include "foundation/geometry/Geometry.h"
#include "gui/layout/LayoutOptions.h"

#include <algorithm>
#include <climits>
#include <optional>

// The arithmetic that groups and tables share. Rows and columns are one algorithm, written along an axis.
namespace Quarx::Layout::Private {

enum class EAxis { kHorizontal, kVertical };

inline constexpr EAxis kAxes[] = {EAxis::kHorizontal, EAxis::kVertical};

constexpr EAxis Across(EAxis axis) {
    return axis == EAxis::kHorizontal ? EAxis::kVertical : EAxis::kHorizontal;
}

inline int& Along(EAxis axis, Core::C2DSize& size) {
    return axis == EAxis::kHorizontal ? size.width : size.height;
}

inline int Along(EAxis axis, const Core::C2DSize& size) {
    return axis == EAxis::kHorizontal ? size.width : size.height;
}

inline int& Along(EAxis axis, Core::C2DPoint& point) {
    return axis == EAxis::kHorizontal ? point.x : point.y;
}

inline Core::C2DSize MakeSize(EAxis axis, int along, int across) {
    return axis == EAxis::kHorizontal ? Core::C2DSize(along, across) : Core::C2DSize(across, along);
}

/// Pixel arithmetic that stops at the ends of `int`, since margins, spacings and sizes come from skin files.
template <class... Terms>
constexpr int Sum(Terms... terms) {
    return static_cast<int>(
        std::clamp((0LL + ... + static_cast<long long>(terms)), (long long)INT_MIN, (long long)INT_MAX));
}

constexpr int Difference(int minuend, int subtrahend) {
    return Sum(minuend, -static_cast<long long>(subtrahend));
}

/// The values are those of both the horizontal and the vertical alignment.
enum class EAlignment { kStart = 0, kCenter = 1, kEnd = 2 };

EAlignment GetAlignment(EAxis axis, const CLayoutOptions& options);
std::optional<int> GetExplicitPosition(EAxis axis, const CLayoutOptions& options);
float GetRelativeExtent(EAxis axis, const ILayoutOptions& options);

/// How much of the free space comes before something so aligned.
int GetLeadingSpace(EAlignment alignment, int freeSpace);

/// Toward zero. Both conversions tolerate any float, since fractions and weights come from skin files.
int TruncateToPixels(float pixels);
/// To the nearest, halves away from zero.
int RoundToPixels(float pixels);

/// Deals out free space in whole pixels, carrying each rounding error to the next taker so that the shares add up.
class CFlexDealer {
public:
    CFlexDealer(int freeSpace, float totalFlex);

    int Deal(float flex);

private:
    float m_unit;
    float m_carry = 0;
};

} // namespace Quarx::Layout::Private
