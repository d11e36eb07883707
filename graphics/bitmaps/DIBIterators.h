#pragma once

#include "foundation/geometry/RGBColor.h"
#include "platform/graphics/PixelBuffer.h"

#include <cstring>

namespace Quarx::Graphics {

/// Reading and writing a pixel of a format as one little-endian value. The four iterators below add `Pack` and
/// `Unpack`, between colours and values, and `Blend`, which moves a value towards the pen's by a weight of 0 to 255,
/// the given number of times over. `Blend` takes the pen's value as `ToInk` makes it.
template <Platform::EPixelFormat Format>
struct TDIBIteratorBase {
    static constexpr Platform::EPixelFormat kFormat = Format;
    static constexpr size_t kBytes = static_cast<size_t>(Format) / 8;

    static uint32_t Load(const uint8_t* pixel) {
        uint32_t value = 0;
        std::memcpy(&value, pixel, kBytes);
        return value;
    }

    static void Store(uint8_t* pixel, uint32_t value) { std::memcpy(pixel, &value, kBytes); }

    using Ink = uint32_t;
    static Ink ToInk(uint32_t pen) { return pen; }
};

/// Blends one bit field and leaves it in place. With the full weight a rising field stops one short of the pen's.
constexpr uint32_t BlendField(uint32_t old, uint32_t pen, int weight, int shift, uint32_t mask) {
    const auto from = static_cast<int>(old >> shift & mask);
    const auto to = static_cast<int>(pen >> shift & mask);
    return static_cast<uint32_t>(from + (weight * (to - from) >> 8)) << shift;
}

/// Blends the three colour fields, each of the given number of bits.
constexpr uint32_t BlendColor(uint32_t old, uint32_t pen, int weight, int bits) {
    const uint32_t mask = (1u << bits) - 1;
    return BlendField(old, pen, weight, 2 * bits, mask) | BlendField(old, pen, weight, bits, mask) |
           BlendField(old, pen, weight, 0, mask);
}

/// `BlendColor` of three 8-bit fields, two fields to a multiplication. A field's `from + (weight * (to - from) >> 8)`
/// is `(from * (256 - weight) + to * weight) >> 8`, which is never negative and never needs more than 16 bits.
constexpr uint32_t BlendBytes(uint32_t old, uint32_t pen, int weight) {
    constexpr uint32_t kRedAndBlue = 0xFF00FF;
    constexpr uint32_t kGreen = 0xFF00;
    const auto keep = static_cast<uint32_t>(256 - weight);
    const auto take = static_cast<uint32_t>(weight);
    const uint32_t redAndBlue = ((old & kRedAndBlue) * keep + (pen & kRedAndBlue) * take) >> 8 & kRedAndBlue;
    const uint32_t green = ((old & kGreen) * keep + (pen & kGreen) * take) >> 8 & kGreen;
    return redAndBlue | green;
}

/// The blend, the given number of times over.
template <int Times, class Value, class Blending>
constexpr Value Repeat(Value value, Blending blend) {
    for (int time = 0; time < Times; ++time)
        value = blend(value);
    return value;
}

constexpr uint8_t GetGrayLevel(const CRGBColor& color) {
    return static_cast<uint8_t>((color.red + 2 * color.green + color.blue) / 4);
}

struct CDIB8MonoIterator : TDIBIteratorBase<Platform::EPixelFormat::Gray8> {
    static uint32_t Pack(const CRGBColor& color) { return GetGrayLevel(color); }
    static CRGBColor Unpack(uint32_t value) { return CRGBColor(value, value, value); }
    template <int Times = 1>
    static uint32_t Blend(uint32_t old, Ink pen, int weight) {
        return Repeat<Times>(old, [=](uint32_t value) { return BlendField(value, pen, weight, 0, 0xFF); });
    }
};

struct CDIB16BGRIterator : TDIBIteratorBase<Platform::EPixelFormat::Rgb555> {
    static uint32_t Pack(const CRGBColor& color) {
        return (color.red >> 3) << 10 | (color.green >> 3) << 5 | color.blue >> 3;
    }

    /// The fields as they stand, from 0 to 31.
    static CRGBColor Unpack(uint32_t value) { return CRGBColor(value >> 10 & 0x1F, value >> 5 & 0x1F, value & 0x1F); }
    template <int Times = 1>
    static uint32_t Blend(uint32_t old, Ink pen, int weight) {
        return Repeat<Times>(old, [=](uint32_t value) { return BlendColor(value, pen, weight, 5); });
    }
};

struct CDIB24BGRIterator : TDIBIteratorBase<Platform::EPixelFormat::Bgr24> {
    static uint32_t Pack(const CRGBColor& color) { return color.red << 16 | color.green << 8 | color.blue; }
    static CRGBColor Unpack(uint32_t value) { return CRGBColor(value >> 16, value >> 8, value); }
    template <int Times = 1>
    static uint32_t Blend(uint32_t old, Ink pen, int weight) {
        return Repeat<Times>(old, [=](uint32_t value) { return BlendBytes(value, pen, weight); });
    }
};

struct CDIB32BGRIterator : TDIBIteratorBase<Platform::EPixelFormat::Argb32> {
    static uint32_t Pack(const CRGBColor& color) { return 0xFF000000 | CDIB24BGRIterator::Pack(color); }
    static CRGBColor Unpack(uint32_t value) { return CDIB24BGRIterator::Unpack(value); }
    static uint8_t GetAlpha(uint32_t value) { return static_cast<uint8_t>(value >> 24); }

    /// The pen's colour bytes in the lanes of `Spread`, and in place of its alpha the 256 that the blend of alpha
    /// weights.
    using Ink = uint64_t;
    static Ink ToInk(uint32_t pen) { return (Spread(pen) & ~kAlphaLane) | uint64_t{256} << 48; }

    /// Each colour byte as `BlendBytes` gives it, and alpha as `weight + ((255 - weight) * alpha >> 8)`, which is
    /// `(alpha * (255 - weight) + 256 * weight) >> 8`. The four bytes are worked out at once, each in a 16-bit lane
    /// of one word, where neither sum ever needs more than 16 bits.
    template <int Times = 1>
    static uint32_t Blend(uint32_t old, Ink ink, int weight) {
        constexpr uint64_t kLowBytes = 0x00FF00FF00FF00FF;
        const auto keep = static_cast<uint64_t>(256 - weight);
        const uint64_t take = ink * static_cast<uint64_t>(weight);
        const uint64_t lanes = Repeat<Times>(
            Spread(old), [=](uint64_t value) { return (value * keep - (value & kAlphaLane) + take) >> 8 & kLowBytes; });
        return static_cast<uint32_t>(lanes) | static_cast<uint32_t>(lanes >> 32) << 8;
    }

private:
    static constexpr uint64_t kAlphaLane = uint64_t{0xFF} << 48;

    /// Blue, red, green and alpha, each in the low byte of a 16-bit lane.
    static uint64_t Spread(uint32_t value) {
        return (value & 0xFF00FF) | static_cast<uint64_t>(value >> 8 & 0xFF00FF) << 32;
    }
};

/// A new `Class` over the iterator of the format; null when there is no format.
template <class Base, template <class> class Class, class Argument>
Base* CreateForFormat(Platform::EPixelFormat format, const Argument& argument) {
    switch (format) {
    case CDIB8MonoIterator::kFormat:
        return new Class<CDIB8MonoIterator>(argument);
    case CDIB16BGRIterator::kFormat:
        return new Class<CDIB16BGRIterator>(argument);
    case CDIB24BGRIterator::kFormat:
        return new Class<CDIB24BGRIterator>(argument);
    case CDIB32BGRIterator::kFormat:
        return new Class<CDIB32BGRIterator>(argument);
    default:
        return nullptr;
    }
}

} // namespace Quarx::Graphics
