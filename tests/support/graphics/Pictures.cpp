/*
 * Converts pictures between bitmaps, vectors of 32-bit words, letter sketches and PNG files. Whole
 * bitmaps are read through `ReadPixels`, on which the ink bounds, the sketches and the PNG writer
 * build, while a sketch goes through `GetSize` and `ToPixels` on its way to an image or a file.
 * Bitmaps and images hold premultiplied words but PNG files take straight ones, so the overload
 * that writes a bitmap converts them first.
 */
#include "tests/support/graphics/Pictures.h"

#include "graphics/bitmaps/BitmapContext.h"

#include <algorithm>
#include <png.h>
#include <stdexcept>

namespace Quarx::Testing {

using Core::C2DSize;
using Graphics::IBitmap;

namespace {

// Searched in both directions, so each letter and each word may stand here only once.
constexpr std::pair<char, uint32_t> kPalette[] = {{'.', kClear}, {'K', kBlack}, {'W', kWhite},
                                                  {'R', kRed},   {'G', kGreen}, {'B', kBlue}};

char ToLetter(uint32_t pixel) {
    const auto* found = std::ranges::find(kPalette, pixel, &std::pair<char, uint32_t>::second);
    return found != std::end(kPalette) ? found->first : '?';
}

uint32_t FromLetter(char letter) {
    const auto* found = std::ranges::find(kPalette, letter, &std::pair<char, uint32_t>::first);
    if (found == std::end(kPalette))
        throw std::invalid_argument("not a letter of a sketch");
    return found->second;
}

// The first row sets the width; a sketch without rows makes `at` throw.
C2DSize GetSize(const Sketch& sketch) {
    return {static_cast<int>(sketch.at(0).size()), static_cast<int>(sketch.size())};
}

Pixels ToPixels(const Sketch& sketch) {
    Pixels pixels;
    for (const std::string& row : sketch)
        std::ranges::transform(row, std::back_inserter(pixels), FromLetter);
    return pixels;
}

void RequireSize(const C2DSize& size, const Pixels& pixels) {
    // Widened before the multiplication, so that a large size cannot overflow an int.
    if (std::ssize(pixels) != int64_t{size.width} * size.height)
        throw std::invalid_argument("the pixels do not fill the size");
}

// Divides each colour channel by alpha, rounding up: 0x80400000 has alpha 128 and red 64, and (64
// * 255 + 127) / 128 gives 128, so the result is 0x80800000. A channel above alpha is capped at
// 255, and alpha 0 skips the division and yields 0.
uint32_t Unpremultiply(uint32_t pixel) {
    const uint32_t alpha = pixel >> 24;
    uint32_t straight = alpha << 24;
    for (int shift = 0; alpha > 0 && shift < 24; shift += 8)
        straight |= std::min(((pixel >> shift & 0xFF) * 255 + alpha - 1) / alpha, 255u) << shift;
    return straight;
}

} // namespace

Graphics::CRGBColor ToColor(uint32_t pixel) {
    return Graphics::CRGBColor(pixel >> 16, pixel >> 8, pixel);
}

uint32_t ReadPixel(const IBitmap& bitmap, int x, int y) {
    if (!Core::C2DPoint(x, y).IsInside({Core::C2DPoint(), bitmap.GetSize()}))
        throw std::out_of_range("the point is outside the bitmap");
    Pixels word;
    Platform::ConvertPixels(bitmap.GetNativeBitmap()->GetPixels().GetPart(x, y, 1, 1), Platform::ViewWords(word, 1, 1));
    return word[0];
}

Pixels ReadPixels(const IBitmap& bitmap) {
    const Platform::SPixelBuffer source = Graphics::GetBitmapContextPixels(bitmap.GetNativeBitmap());
    Pixels pixels;
    Platform::ConvertPixels(source, Platform::ViewWords(pixels, source.width, source.height));
    return pixels;
}

Core::C2DRectangle GetInkBounds(const IBitmap& bitmap, uint32_t background) {
    const Pixels pixels = ReadPixels(bitmap);
    const int width = bitmap.GetSize().width;
    Core::C2DRectangle bounds;
    for (int index = 0; index < std::ssize(pixels); ++index) {
        const Core::C2DRectangle pixel(index % width, index / width, 1, 1);
        // The first ink pixel replaces the empty rectangle, so the origin does not count as ink.
        // In a bitmap 4 wide, index 6 is the pixel at (2, 1).
        if (pixels[index] != background)
            bounds = bounds.IsEmpty() ? pixel : bounds.Union(pixel);
    }
    return bounds;
}

Sketch ToSketch(const IBitmap& bitmap) {
    const Pixels pixels = ReadPixels(bitmap);
    Sketch sketch(bitmap.GetSize().height);
    for (int index = 0; index < std::ssize(pixels); ++index)
        sketch[index / bitmap.GetSize().width] += ToLetter(pixels[index]);
    return sketch;
}

std::unique_ptr<Graphics::ISharedImage> MakeImage(const C2DSize& size, const Pixels& pixels) {
    RequireSize(size, pixels);
    Graphics::CDIBBitmap bitmap(size, 32);
    // One run of words fills the bitmap, which relies on 32 bits a pixel and rows without gaps.
    std::ranges::copy(pixels, static_cast<uint32_t*>(bitmap.GetPixels()));
    return std::unique_ptr<Graphics::ISharedImage>(bitmap.CreateImage());
}

std::unique_ptr<Graphics::ISharedImage> MakeImage(const Sketch& sketch) {
    return MakeImage(GetSize(sketch), ToPixels(sketch));
}

void WritePNG(const std::string& path, const C2DSize& size, const Pixels& pixels) {
    RequireSize(size, pixels);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = size.width;
    image.height = size.height;
    // libpng names the bytes in memory order: on a little-endian machine a word 0xAARRGGBB lies
    // there as B, G, R, A.
    image.format = PNG_FORMAT_BGRA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr))
        throw std::runtime_error(path + ": " + image.message);
}

// The palette is either opaque or wholly clear, so its words are the same premultiplied or
// straight.
void WritePNG(const std::string& path, const Sketch& sketch) {
    WritePNG(path, GetSize(sketch), ToPixels(sketch));
}

void WritePNG(const std::string& path, const IBitmap& bitmap) {
    Pixels pixels = ReadPixels(bitmap);
    std::ranges::transform(pixels, pixels.begin(), Unpremultiply);
    WritePNG(path, bitmap.GetSize(), pixels);
}

// The surface draws into the bitmap, whose earlier declaration makes it exist first and go last.
CCanvas::CCanvas(int width, int height, int bitsPerPixel)
    : bitmap({width, height}, bitsPerPixel), surface(bitmap.CreateDrawSurface()) {
}

} // namespace Quarx::Testing
