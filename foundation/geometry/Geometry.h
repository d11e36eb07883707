#pragma once

#include <cstdint>

// Pixel geometry. The origin is the top-left corner and y grows downwards. Sums wrap around at 32 bits.
namespace Quarx::Core {

struct C2DRectangle;
struct C2DVector;

/// A position.
struct C2DPoint {
    constexpr C2DPoint() = default;
    constexpr C2DPoint(int32_t x, int32_t y) : x(x), y(y) {}

    bool operator==(const C2DPoint&) const = default;
    C2DPoint& operator+=(const C2DVector& vector);

    int32_t GetX() const { return x; }
    int32_t GetY() const { return y; }
    int32_t SetX(int32_t value) { return x = value; }
    int32_t SetY(int32_t value) { return y = value; }

    /// The left and top edges belong to the rectangle, the right and bottom edges do not.
    bool IsInside(const C2DRectangle& rectangle) const;

    int32_t x = 0;
    int32_t y = 0;
};

/// A displacement.
struct C2DVector {
    constexpr C2DVector() = default;
    constexpr C2DVector(int32_t dx, int32_t dy) : dx(dx), dy(dy) {}
    constexpr explicit C2DVector(const C2DPoint& to) : dx(to.x), dy(to.y) {}
    C2DVector(const C2DPoint& from, const C2DPoint& to);

    bool operator==(const C2DVector&) const = default;
    C2DVector& Invert();

    int32_t GetX() const { return dx; }
    int32_t GetY() const { return dy; }
    int32_t SetX(int32_t value) { return dx = value; }
    int32_t SetY(int32_t value) { return dy = value; }

    int32_t dx = 0;
    int32_t dy = 0;
};

/// An extent. Components may be negative: layout code reads -1 as "not set".
struct C2DSize {
    constexpr C2DSize() = default;
    constexpr C2DSize(int32_t width, int32_t height) : width(width), height(height) {}

    bool operator==(const C2DSize&) const = default;

    int32_t GetWidth() const { return width; }
    int32_t GetHeight() const { return height; }
    int32_t SetWidth(int32_t value) { return width = value; }
    int32_t SetHeight(int32_t value) { return height = value; }

    int32_t width = 0;
    int32_t height = 0;
};

/// The area from the origin, inclusive, to origin + size, exclusive.
struct C2DRectangle {
    constexpr C2DRectangle() = default;
    constexpr C2DRectangle(const C2DPoint& origin, const C2DSize& size) : origin(origin), size(size) {}
    constexpr C2DRectangle(int32_t x, int32_t y, int32_t width, int32_t height) : origin(x, y), size(width, height) {}
    /// Both corners are inside the rectangle.
    C2DRectangle(const C2DPoint& topLeft, const C2DPoint& bottomRight);

    bool operator==(const C2DRectangle&) const = default;
    C2DRectangle& operator+=(const C2DVector& vector);

    /// The first column and the first row beyond the rectangle.
    int32_t GetRight() const;
    int32_t GetBottom() const;
    bool IsEmpty() const { return size.width <= 0 || size.height <= 0; }

    /// Makes negative extents positive by moving the origin.
    C2DRectangle& Normalize();

    /// The common area. Disjoint rectangles give an empty one at the larger of the two origins.
    [[nodiscard]] C2DRectangle Intersect(const C2DRectangle& other) const;

    /// Grows to enclose the other rectangle, even an empty one.
    C2DRectangle& Union(const C2DRectangle& other);

    /// Cuts away the band that the other rectangle covers, provided that the rest is one rectangle again.
    C2DRectangle& Subtract(const C2DRectangle& other);

    C2DPoint origin;
    C2DSize size;
};

/// A position in fractional pixels.
struct C2DFloatPoint {
    constexpr C2DFloatPoint() = default;
    constexpr C2DFloatPoint(float x, float y) : x(x), y(y) {}

    bool operator==(const C2DFloatPoint&) const = default;

    float x = 0;
    float y = 0;
};

struct C2DSegment {
    constexpr C2DSegment(const C2DPoint& first, const C2DPoint& second) : first(first), second(second) {}

    C2DSegment& operator+=(const C2DVector& vector);

    C2DPoint first;
    C2DPoint second;
};

struct C2DCircle {
    constexpr C2DCircle(const C2DPoint& centre, int32_t radius) : centre(centre), radius(radius) {}

    C2DCircle& operator+=(const C2DVector& vector);
    C2DRectangle GetBoundingRectangle() const;

    C2DPoint centre;
    int32_t radius;
};

inline C2DPoint operator+(C2DPoint point, const C2DVector& vector) {
    return point += vector;
}

inline C2DRectangle operator+(C2DRectangle rectangle, const C2DVector& vector) {
    return rectangle += vector;
}

inline C2DVector operator-(C2DVector vector) {
    return vector.Invert();
}

} // namespace Quarx::Core
