/*
 * Does integer rectangle arithmetic on top of two wrapping helpers, `Sum` and `Difference`. Each
 * axis is treated as a half-open range from start to start + length, so the right and bottom edges
 * are always derived from origin and size, never stored. Operations that combine rectangles work
 * on edges and turn them back into origin and size, while normalising and cutting handle one axis
 * at a time.
 */
#include "foundation/geometry/Geometry.h"

#include <algorithm>

namespace Quarx::Core {
namespace {

// Coordinates come from skin files, so any value must be harmless: these wrap where int arithmetic is undefined.
int32_t Sum(int32_t a, int32_t b) {
    // Widening to 64 bits keeps the addition exact, and the cast then keeps the low 32 bits:
    // 2147483647 + 1 gives -2147483648.
    return static_cast<int32_t>(int64_t{a} + b);
}

int32_t Difference(int32_t a, int32_t b) {
    return static_cast<int32_t>(int64_t{a} - b);
}

// Edges that cross give a zero extent instead of a negative one: left 8 and right 5 become x 8,
// width 0. `Intersect` relies on this for disjoint input.
C2DRectangle FromEdges(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return {left, top, std::max(Difference(right, left), 0), std::max(Difference(bottom, top), 0)};
}

// The covered range stays the same: start 10 with length -4 becomes start 6 with length 4.
void NormalizeAxis(int32_t& start, int32_t& length) {
    if (length < 0) {
        start = Sum(start, length);
        length = Difference(0, length);
    }
}

// Trims one end of the range. For 10 to 30, a cut of 20 to 40 leaves 10 to 20, and a cut of 5 to
// 15 leaves 15 to 30. A cut of 15 to 20 changes nothing, since two pieces would remain.
void CutAxis(int32_t& start, int32_t& length, int32_t cutStart, int32_t cutEnd) {
    const int32_t end = Sum(start, length);
    if (cutStart > start) {
        // Without the second test, a cut that starts beyond the end would lengthen the range.
        if (cutEnd >= end && end > cutStart)
            length = Difference(cutStart, start);
    } else if (cutEnd > start) {
        start = cutEnd;
        // Turns negative when the cut reaches past the end; `Subtract` clamps it afterwards.
        length = Difference(end, cutEnd);
    }
}

} // namespace

C2DPoint& C2DPoint::operator+=(const C2DVector& vector) {
    x = Sum(x, vector.dx);
    y = Sum(y, vector.dy);
    return *this;
}

bool C2DPoint::IsInside(const C2DRectangle& rectangle) const {
    return x >= rectangle.origin.x && y >= rectangle.origin.y && x < rectangle.GetRight() && y < rectangle.GetBottom();
}

C2DVector::C2DVector(const C2DPoint& from, const C2DPoint& to)
    : dx(Difference(to.x, from.x)), dy(Difference(to.y, from.y)) {
}

C2DVector& C2DVector::Invert() {
    dx = Difference(0, dx);
    dy = Difference(0, dy);
    return *this;
}

// The added 1 makes the bottom-right corner part of the area: x from 3 to 7 gives width 5 and a
// right edge of 8.
C2DRectangle::C2DRectangle(const C2DPoint& topLeft, const C2DPoint& bottomRight)
    : origin(topLeft),
      size(Sum(Difference(bottomRight.x, topLeft.x), 1), Sum(Difference(bottomRight.y, topLeft.y), 1)) {
}

C2DRectangle& C2DRectangle::operator+=(const C2DVector& vector) {
    origin += vector;
    return *this;
}

int32_t C2DRectangle::GetRight() const {
    return Sum(origin.x, size.width);
}

int32_t C2DRectangle::GetBottom() const {
    return Sum(origin.y, size.height);
}

C2DRectangle& C2DRectangle::Normalize() {
    NormalizeAxis(origin.x, size.width);
    NormalizeAxis(origin.y, size.height);
    return *this;
}

C2DRectangle C2DRectangle::Intersect(const C2DRectangle& other) const {
    return FromEdges(std::max(origin.x, other.origin.x), std::max(origin.y, other.origin.y),
                     std::min(GetRight(), other.GetRight()), std::min(GetBottom(), other.GetBottom()));
}

C2DRectangle& C2DRectangle::Union(const C2DRectangle& other) {
    return *this = FromEdges(std::min(origin.x, other.origin.x), std::min(origin.y, other.origin.y),
                             std::max(GetRight(), other.GetRight()), std::max(GetBottom(), other.GetBottom()));
}

// An axis can be cut only if the other rectangle spans the whole of the other axis; otherwise the
// rest would not be a rectangle.
C2DRectangle& C2DRectangle::Subtract(const C2DRectangle& other) {
    if (other.origin.x <= origin.x && other.GetRight() >= GetRight())
        CutAxis(origin.y, size.height, other.origin.y, other.GetBottom());
    else if (other.origin.y <= origin.y && other.GetBottom() >= GetBottom())
        CutAxis(origin.x, size.width, other.origin.x, other.GetRight());
    // Runs even when nothing was cut, so a negative extent becomes 0 here too.
    size = {std::max(size.width, 0), std::max(size.height, 0)};
    return *this;
}

C2DSegment& C2DSegment::operator+=(const C2DVector& vector) {
    first += vector;
    second += vector;
    return *this;
}

C2DCircle& C2DCircle::operator+=(const C2DVector& vector) {
    centre += vector;
    return *this;
}

C2DRectangle C2DCircle::GetBoundingRectangle() const {
    const int32_t diameter = Sum(radius, radius);
    return {Difference(centre.x, radius), Difference(centre.y, radius), diameter, diameter};
}

} // namespace Quarx::Core
