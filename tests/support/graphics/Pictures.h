#pragma once

#include "graphics/bitmaps/Bitmap.h"
#include "graphics/images/Image.h"
#include "graphics/surfaces/DrawSurface.h"

#include <string>
#include <vector>

namespace Quarx::Testing {

/// Pixels as words 0xAARRGGBB, row after row from the top.
using Pixels = std::vector<uint32_t>;

/// Opaque pixels, and the pixel of a new bitmap.
inline constexpr uint32_t kBlack = 0xFF000000;
inline constexpr uint32_t kWhite = 0xFFFFFFFF;
inline constexpr uint32_t kRed = 0xFFFF0000;
inline constexpr uint32_t kGreen = 0xFF00FF00;
inline constexpr uint32_t kBlue = 0xFF0000FF;
inline constexpr uint32_t kClear = 0;

Graphics::CRGBColor ToColor(uint32_t pixel);

/// The premultiplied word of a pixel at any depth. Throws for a point outside the bitmap.
uint32_t ReadPixel(const Graphics::IBitmap& bitmap, int x, int y);
Pixels ReadPixels(const Graphics::IBitmap& bitmap);

/// The bounds of the pixels that differ from the background; all zero when there are none.
Core::C2DRectangle GetInkBounds(const Graphics::IBitmap& bitmap, uint32_t background = kClear);

/// One text a row and one character a pixel: '.' clear, 'K' black, 'W' white, 'R', 'G', 'B', and '?' for any other.
using Sketch = std::vector<std::string>;
Sketch ToSketch(const Graphics::IBitmap& bitmap);

/// An image of premultiplied pixels, or of a sketch.
std::unique_ptr<Graphics::ISharedImage> MakeImage(const Core::C2DSize& size, const Pixels& pixels);
std::unique_ptr<Graphics::ISharedImage> MakeImage(const Sketch& sketch);

/// Writes a PNG file with an alpha channel, or throws. `pixels` are not premultiplied.
void WritePNG(const std::string& path, const Core::C2DSize& size, const Pixels& pixels);
void WritePNG(const std::string& path, const Sketch& sketch);
void WritePNG(const std::string& path, const Graphics::IBitmap& bitmap);

/// A clear bitmap and a surface that draws into it.
struct CCanvas {
    CCanvas(int width, int height, int bitsPerPixel = 32);

    uint32_t At(int x, int y) const { return ReadPixel(bitmap, x, y); }
    Sketch GetSketch() const { return ToSketch(bitmap); }

    Graphics::CDIBBitmap bitmap;
    std::unique_ptr<Graphics::IDrawSurface> surface;
};

} // namespace Quarx::Testing
