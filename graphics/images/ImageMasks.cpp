/*
 * Moves alpha between pictures and masks by working on rendered copies. Images are first drawn
 * into 32-bit bitmaps, after which the pixels are combined or split one by one. CreateMaskedImage
 * builds on CombineColorAndMask, which also takes bitmaps directly.
 */
#include "graphics/images/ImageMasks.h"

#include "graphics/bitmaps/BitmapContext.h"
#include "graphics/bitmaps/DIBIterators.h"
#include "graphics/bitmaps/RGBPixelAccess.h"

namespace Quarx::Graphics {

namespace {

std::unique_ptr<ISharedBitmap> Render(const IImage& image, const Core::C2DSize& size) {
    auto bitmap = std::make_unique<CDIBBitmap>(size, 32);
    DrawImageToBitmap(image, *bitmap, {});
    return bitmap;
}

} // namespace

ISharedImage* CreateMaskedImage(const IImage& image, const IImage& mask) {
    const Core::C2DSize size = image.GetSize();
    // The mask is rendered at the image's size, so a larger one is cut and a smaller one is not
    // stretched. Both renderings live until the end of this statement, long enough for the
    // combination.
    const std::unique_ptr<IBitmap> combined(CombineColorAndMask(*Render(image, size), *Render(mask, size)));
    return combined->CreateImage();
}

ISharedBitmap* CombineColorAndMask(const IBitmap& color, const IBitmap& mask) {
    auto* combined = new CDIBBitmap(color.GetSize(), 32);
    const Platform::SPixelBuffer pixels = GetBitmapContextPixels(combined->GetNativeBitmap());
    const std::unique_ptr<const IRGBPixelAccess> colors(color.CreatePixelAccess());
    const std::unique_ptr<const IRGBPixelAccess> levels(mask.CreatePixelAccess());
    // Stays inside both bitmaps: with a colour 100 wide and a mask 60 wide, columns 60 to 99 are
    // not written.
    const int width = std::min(pixels.width, mask.GetSize().width);
    const int height = std::min(pixels.height, mask.GetSize().height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto [red, green, blue] = colors->GetPixel({x, y});
            const uint8_t alpha = GetGrayLevel(levels->GetPixel({x, y}));
            // Colours are stored multiplied by alpha: red 200 under a mask level of 128 is kept as
            // about 100.
            CDIB32BGRIterator::Store(pixels.At(x, y), Platform::Premultiply(alpha, red, green, blue));
        }
    }
    return combined;
}

ISharedBitmap* CreateAlphaMask(const IImage& image) {
    const auto rendered = Render(image, image.GetSize());
    auto* mask = new CDIBBitmap(rendered->GetSize(), 8);
    const Platform::SPixelBuffer from = GetBitmapContextPixels(rendered->GetNativeBitmap());
    const Platform::SPixelBuffer to = GetBitmapContextPixels(mask->GetNativeBitmap());
    for (int y = 0; y < to.height; ++y)
        for (int x = 0; x < to.width; ++x)
            *to.At(x, y) = CDIB32BGRIterator::GetAlpha(CDIB32BGRIterator::Load(from.At(x, y)));
    return mask;
}

} // namespace Quarx::Graphics
