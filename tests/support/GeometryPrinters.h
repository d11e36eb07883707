/*
 * GoogleTest finds these overloads through the namespace of their argument, so they must stay in
 * that of the geometry types.
 */
#pragma once

#include "foundation/geometry/Geometry.h"

#include <ostream>

// Readable geometry in the messages of failed expectations.
namespace Quarx::Core {

inline void PrintTo(const C2DPoint& point, std::ostream* out) {
    *out << '(' << point.x << ", " << point.y << ')';
}

inline void PrintTo(const C2DSize& size, std::ostream* out) {
    *out << size.width << " x " << size.height;
}

// Size comes first: "30 x 20 at (5, 7)".
inline void PrintTo(const C2DRectangle& rectangle, std::ostream* out) {
    PrintTo(rectangle.size, out);
    *out << " at ";
    PrintTo(rectangle.origin, out);
}

} // namespace Quarx::Core
