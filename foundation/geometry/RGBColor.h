/*
 * Defines a colour as three plain bytes, black by default, and has the compiler confirm that no
 * padding is added.
 */
#pragma once

#include <cstdint>

namespace Quarx::Graphics {

/// An opaque colour of three bytes.
struct CRGBColor {
    constexpr CRGBColor() = default;
    constexpr CRGBColor(uint8_t red, uint8_t green, uint8_t blue) : red(red), green(green), blue(blue) {}

    bool operator==(const CRGBColor&) const = default;

    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
};

static_assert(sizeof(CRGBColor) == 3);

} // namespace Quarx::Graphics
