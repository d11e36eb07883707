#pragma once

#include "graphics/bitmaps/Bitmap.h"
#include "graphics/images/Image.h"

namespace Quarx::Graphics {

// The caller owns what these return.

/// The image with the grey level of the mask as its alpha. What the mask does not reach is transparent.
[[nodiscard]] ISharedImage* CreateMaskedImage(const IImage& image, const IImage& mask);

/// The same for bitmaps: a 32-bit bitmap of the first one's size. The colour's own alpha is dropped.
[[nodiscard]] ISharedBitmap* CombineColorAndMask(const IBitmap& color, const IBitmap& mask);

/// An 8-bit bitmap whose grey level is the image's alpha.
[[nodiscard]] ISharedBitmap* CreateAlphaMask(const IImage& image);

} // namespace Quarx::Graphics
