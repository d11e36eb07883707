#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Quarx::Platform {

/// Pixel layouts in memory. Each value is the number of bits of one pixel; words are little-endian.
enum class EPixelFormat {
    None = 0,
    Gray8 = 8,
    Rgb555 = 16, ///< one word: bit 15 unused, then five bits each of red, green and blue
    Bgr24 = 24,  ///< the bytes blue, green, red
    Argb32 = 32, ///< one word 0xAARRGGBB, the colour premultiplied by alpha
};

/// Whether a bitmap or image can have the size: sides from 1 to 32767, and less than 2 GiB at four bytes a pixel.
bool IsDrawableSize(int width, int height);

/// A view of somebody else's pixel memory, top row first.
struct SPixelBuffer {
    std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    std::size_t rowBytes = 0;
    EPixelFormat format = EPixelFormat::None;

    int GetBitsPerPixel() const { return static_cast<int>(format); }
    std::size_t GetLength() const { return rowBytes * static_cast<std::size_t>(height); }

    std::uint8_t* At(int x, int y) const {
        return data + rowBytes * static_cast<std::size_t>(y) + x * (GetBitsPerPixel() / 8);
    }

    /// The view of a part, which must lie inside.
    SPixelBuffer GetPart(int x, int y, int partWidth, int partHeight) const {
        return {At(x, y), partWidth, partHeight, rowBytes, format};
    }

    /// Whether there is memory and the sides, format and row length agree and can be drawn with.
    bool IsValid() const;
};

/// Sizes the words for an `Argb32` picture and returns the view of them.
SPixelBuffer ViewWords(std::vector<std::uint32_t>& words, int width, int height);

/// Copies pixels between two buffers of one size. Formats without alpha read as opaque and drop it when written.
void ConvertPixels(const SPixelBuffer& from, const SPixelBuffer& to);

/// The `Argb32` word of a colour that is not yet multiplied by its alpha; quotients are truncated.
constexpr std::uint32_t Premultiply(std::uint32_t alpha, std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return alpha << 24 | (red * alpha / 255) << 16 | (green * alpha / 255) << 8 | (blue * alpha / 255);
}

} // namespace Quarx::Platform
