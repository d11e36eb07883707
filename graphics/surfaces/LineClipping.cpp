/*
 * Cuts line segments to a pixel rectangle in the Cohen-Sutherland way: each end gets a code of the
 * sides it lies beyond, and an outside end moves onto an edge until both are in or both lie beyond
 * one side. Integer segments use 128-bit products, and float segments with far or non-finite
 * coordinates are cut in double precision. A false result can leave the segment partly cut.
 */
#include "graphics/surfaces/LineClipping.h"

#include "graphics/GraphicsBounds.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Quarx::Graphics {

namespace {

enum EOutcode : unsigned { kBelow = 1, kAbove = 2, kRightOf = 4, kLeftOf = 8 };

/// Beyond this, single precision cannot place a cut to the pixel, and its products may overflow.
constexpr float kFarAway = 1 << 20;

template <class T>
unsigned GetOutcode(T x, T y, const SClipBounds& bounds) {
    return (y > static_cast<T>(bounds.bottom) ? kBelow : 0u) | (y < static_cast<T>(bounds.top) ? kAbove : 0u) |
           (x > static_cast<T>(bounds.right) ? kRightOf : 0u) | (x < static_cast<T>(bounds.left) ? kLeftOf : 0u);
}

/// `Product` holds the product of two coordinate differences.
template <class Product, class T>
bool Clip(TSegment<T>& segment, const SClipBounds& bounds) {
    for (int cuts = 0; cuts <= kMaxClipCuts; ++cuts) {
        const auto [x0, y0, x1, y1] = segment;
        const unsigned first = GetOutcode(x0, y0, bounds);
        const unsigned second = GetOutcode(x1, y1, bounds);
        if ((first | second) == 0)
            return true;
        if (first & second)
            return false;

        const unsigned code = first ? first : second;
        // References into the segment, while x0 to y1 stay copies from before this cut, as the
        // formulas below need.
        T& x = first ? segment.x0 : segment.x1;
        T& y = first ? segment.y0 : segment.y1;
        if (code & (kBelow | kAbove)) {
            y = static_cast<T>(code & kBelow ? bounds.bottom : bounds.top);
            // The ends share no side, so y1 differs from y0. In integers, with bounds 0 to 9, (0,
            // 0)-(20, 10) becomes (18, 9) at its second end, then (9, 4).
            x = x0 + static_cast<T>(static_cast<Product>(x1 - x0) * (y - y0) / (y1 - y0));
        } else {
            x = static_cast<T>(code & kRightOf ? bounds.right : bounds.left);
            y = y0 + static_cast<T>(static_cast<Product>(x - x0) * (y1 - y0) / (x1 - x0));
        }
    }
    return false;
}

double MakeFinite(float value) {
    return value <= FLT_MAX ? std::max(value, -FLT_MAX) : FLT_MAX;
}

// On success the two ends may come back exchanged.
bool ClipFarSegment(TSegment<float>& segment, const SClipBounds& bounds) {
    TSegment<double> wide{MakeFinite(segment.x0), MakeFinite(segment.y0), MakeFinite(segment.x1),
                          MakeFinite(segment.y1)};
    // Cuts are measured from the first end, so it must be the one whose digits matter.
    if (std::hypot(wide.x0, wide.y0) > std::hypot(wide.x1, wide.y1))
        wide = {wide.x1, wide.y1, wide.x0, wide.y0};
    if (!Clip<double>(wide, bounds))
        return false;
    segment = {static_cast<float>(wide.x0), static_cast<float>(wide.y0), static_cast<float>(wide.x1),
               static_cast<float>(wide.y1)};
    return true;
}

} // namespace

bool ClipSegment(TSegment<int64_t>& segment, const SClipBounds& bounds) {
    return Clip<__int128>(segment, bounds);
}

bool ClipSegment(TSegment<float>& segment, const SClipBounds& bounds) {
    const float reach = std::abs(segment.x0) + std::abs(segment.y0) + std::abs(segment.x1) + std::abs(segment.y1);
    // A NaN makes the sum NaN, which fails this test and so takes the far path.
    return reach < kFarAway ? Clip<float>(segment, bounds) : ClipFarSegment(segment, bounds);
}

} // namespace Quarx::Graphics
