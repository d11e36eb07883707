/*
 * Checks, describes and converts pixel memory in several layouts. Conversion goes through the
 * `Argb32` word as a common form: one function widens a pixel to it and another narrows it again,
 * so a new format needs no code for each pairing.
 */
#include "platform/graphics/PixelBuffer.h"

#include <cstring>

namespace Quarx::Platform {

namespace {

constexpr int kMaxBitmapSide = 32767;
constexpr std::size_t kMaxBitmapBytes = INT32_MAX;
constexpr std::uint32_t kOpaque = 0xFF000000;

// Repeats the top three bits at the bottom so that the full range is reached: 31 becomes 255, 16
// becomes 132 and 0 stays 0.
std::uint32_t WidenFiveBits(std::uint32_t field) {
    field &= 0x1F;
    return field << 3 | field >> 2;
}

std::uint32_t ReadPixel(const std::uint8_t* pixel, EPixelFormat format) {
    if (format == EPixelFormat::Gray8)
        return kOpaque | pixel[0] * 0x010101u;
    std::uint32_t word = 0;
    // Fills the low bytes of a zeroed word, and works for pixels at unaligned addresses.
    std::memcpy(&word, pixel, static_cast<std::size_t>(format) / 8);
    if (format == EPixelFormat::Rgb555)
        return kOpaque | WidenFiveBits(word >> 10) << 16 | WidenFiveBits(word >> 5) << 8 | WidenFiveBits(word);
    return format == EPixelFormat::Bgr24 ? kOpaque | word : word;
}

// The colour is stored as it stands, still premultiplied: half-transparent white, 0x80808080, ends
// up as mid grey in a format without alpha.
void WritePixel(std::uint8_t* pixel, EPixelFormat format, std::uint32_t word) {
    const std::uint32_t red = word >> 16 & 0xFF;
    const std::uint32_t green = word >> 8 & 0xFF;
    const std::uint32_t blue = word & 0xFF;
    if (format == EPixelFormat::Gray8)
        word = (77 * red + 150 * green + 29 * blue + 128) >> 8; // Luma; the weights add up to 256, so greys stay exact.
    else if (format == EPixelFormat::Rgb555)
        word = (red >> 3) << 10 | (green >> 3) << 5 | blue >> 3;
    std::memcpy(pixel, &word, static_cast<std::size_t>(format) / 8);
}

} // namespace

// The area counts as well as the sides: 32767 by 16384 is accepted, while 32767 by 16385 exceeds
// the 536870911 pixels allowed.
bool IsDrawableSize(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxBitmapSide && height <= kMaxBitmapSide &&
           static_cast<std::size_t>(width) * static_cast<std::size_t>(height) <= kMaxBitmapBytes / 4;
}

SPixelBuffer ViewWords(std::vector<std::uint32_t>& words, int width, int height) {
    // Words added here are zero, which is transparent. The view holds only until the vector is
    // resized again.
    words.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    return {reinterpret_cast<std::uint8_t*>(words.data()), width, height,
            static_cast<std::size_t>(width) * sizeof(std::uint32_t), EPixelFormat::Argb32};
}

bool SPixelBuffer::IsValid() const {
    if (!data || !IsDrawableSize(width, height) || format == EPixelFormat::None)
        return false;
    const bool rowsAligned = format != EPixelFormat::Argb32 || rowBytes % sizeof(std::uint32_t) == 0;
    // Rows may be longer than their pixels need, but not shorter.
    return rowsAligned && rowBytes >= static_cast<std::size_t>(width * GetBitsPerPixel() / 8);
}

void ConvertPixels(const SPixelBuffer& from, const SPixelBuffer& to) {
    for (int y = 0; y < from.height; ++y)
        for (int x = 0; x < from.width; ++x)
            WritePixel(to.At(x, y), to.format, ReadPixel(from.At(x, y), from.format));
}

} // namespace Quarx::Platform
