/*
 * Keeps a set of pixels as a cairo region that the object owns, and converts between the region's
 * int rectangles and the callers' double ones. Rectangles on their way in pass through ToPixels,
 * which limits them before they are narrowed. A copy gets its own region, so changing one shape
 * leaves the other alone.
 */
#include "platform/graphics/NativeShape.h"

#include <cairo.h>

namespace Quarx::Platform {

namespace {

/// Keeps the corners and sides of every rectangle within an `int`.
constexpr double kReach = 1 << 29;

cairo_rectangle_int_t ToPixels(const SDrawRect& rect) {
    // Clipping comes first because converting a double beyond the range of an int is undefined.
    // The casts then drop fractions from position and size separately: x 1.7 with width 2.6
    // becomes 1 and 2.
    const SDrawRect area = rect.Intersect({-kReach, -kReach, 2 * kReach, 2 * kReach});
    return {static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.width),
            static_cast<int>(area.height)};
}

} // namespace

CNativeShape* CNativeShape::Create(const SDrawRect& rect) {
    auto* shape = new CNativeShape(cairo_region_create());
    // A rectangle without area adds nothing, so the result may be an empty shape but not null.
    shape->Unite(rect);
    return shape;
}

CNativeShape* CNativeShape::CreateCopy() const {
    return new CNativeShape(cairo_region_copy(m_region));
}

CNativeShape::~CNativeShape() {
    cairo_region_destroy(m_region);
}

bool CNativeShape::IsEmpty() const {
    return cairo_region_is_empty(m_region);
}

SDrawRect CNativeShape::GetBounds() const {
    if (IsEmpty())
        return {};
    cairo_rectangle_int_t bounds;
    cairo_region_get_extents(m_region, &bounds);
    return {static_cast<double>(bounds.x), static_cast<double>(bounds.y), static_cast<double>(bounds.width),
            static_cast<double>(bounds.height)};
}

int CNativeShape::GetRectangleCount() const {
    return cairo_region_num_rectangles(m_region);
}

SDrawRect CNativeShape::GetRectangle(int index) const {
    cairo_rectangle_int_t part;
    // The index runs from 0 to GetRectangleCount() - 1, and changing the shape can renumber the
    // rectangles.
    cairo_region_get_rectangle(m_region, index, &part);
    return {static_cast<double>(part.x), static_cast<double>(part.y), static_cast<double>(part.width),
            static_cast<double>(part.height)};
}

void CNativeShape::Unite(const SDrawRect& rect) {
    const cairo_rectangle_int_t pixels = ToPixels(rect);
    cairo_region_union_rectangle(m_region, &pixels);
}

void CNativeShape::Intersect(const SDrawRect& rect) {
    const cairo_rectangle_int_t pixels = ToPixels(rect);
    cairo_region_intersect_rectangle(m_region, &pixels);
}

void CNativeShape::Offset(int x, int y) {
    cairo_region_translate(m_region, x, y);
}

} // namespace Quarx::Platform
