#pragma once

#include <cstdint>

namespace Quarx::Graphics {

template <class T>
struct TSegment {
    T x0;
    T y0;
    T x1;
    T y1;
};

/// A rectangle of pixels, all four edges included.
struct SClipBounds {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    bool IsEmpty() const { return right < left || bottom < top; }
    bool Contains(int64_t x, int64_t y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

/// Cuts the segment to the bounds, which must not be empty. False when nothing of it is left.
bool ClipSegment(TSegment<int64_t>& segment, const SClipBounds& bounds);

/// Takes any coordinates: infinities count as the largest finite values, and NaN as the largest positive one.
bool ClipSegment(TSegment<float>& segment, const SClipBounds& bounds);

} // namespace Quarx::Graphics
