/*
 * Reads layout options along one axis and turns float amounts into whole pixels, with
 * TruncateToPixels as the one place where a computed float is cast to int.
 */
#include "gui/layout/LayoutMath.h"

#include <algorithm>
#include <cmath>

namespace Quarx::Layout::Private {

EAlignment GetAlignment(EAxis axis, const CLayoutOptions& options) {
    return axis == EAxis::kHorizontal ? EAlignment(options.GetHAlign()) : EAlignment(options.GetVAlign());
}

std::optional<int> GetExplicitPosition(EAxis axis, const CLayoutOptions& options) {
    if (axis == EAxis::kHorizontal)
        return options.HasHPosition() ? std::optional(options.GetHPosition()) : std::nullopt;
    return options.HasVPosition() ? std::optional(options.GetVPosition()) : std::nullopt;
}

float GetRelativeExtent(EAxis axis, const ILayoutOptions& options) {
    return axis == EAxis::kHorizontal ? options.GetRelativeWidth() : options.GetRelativeHeight();
}

int GetLeadingSpace(EAlignment alignment, int freeSpace) {
    if (alignment == EAlignment::kCenter)
        return freeSpace / 2;
    return alignment == EAlignment::kEnd ? freeSpace : 0;
}

int TruncateToPixels(float pixels) {
    // A float holds every integer up to this bound exactly, and the clamped value fits an int.
    constexpr float kMaxDouble = 1 << 24;
    // NaN is tested first because clamping would let it through to the cast, which is undefined
    // for it.
    return std::isnan(pixels) ? 0 : static_cast<int>(std::clamp(pixels, -kMaxDouble, kMaxDouble));
}

int RoundToPixels(float pixels) {
    return TruncateToPixels(std::round(pixels));
}

CFlexDealer::CFlexDealer(int freeSpace, float totalFlex)
    : m_unit(totalFlex == 0 ? 0 : static_cast<float>(freeSpace) / totalFlex) {
}

int CFlexDealer::Deal(float flex) {
    if (flex == 0)
        return 0;
    // Free space 10 over three takers of flex 1 gives 3, 4 and 3: the carry runs 0.33, -0.33, 0.
    const float exact = m_carry + flex * m_unit;
    const int share = RoundToPixels(exact);
    m_carry = exact - static_cast<float>(share);
    return share;
}

} // namespace Quarx::Layout::Private
