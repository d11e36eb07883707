#pragma once

#include "foundation/geometry/Geometry.h"
#include "platform/graphics/DrawContext.h"
#include "platform/graphics/NativeImage.h"

namespace Quarx::Graphics {

class CSharedNativeRecord;

struct SPixelFormat {
    Platform::EPixelFormat format = Platform::EPixelFormat::None;
    size_t rowBytes = 0;
};

/// The layout that a request for a depth gets: 1 is served as 8 and 24 as 32, and rows are padded to four bytes.
/// Depths other than 1, 8, 16, 24 and 32 have no format.
SPixelFormat GetPixelFormat(int bitsPerPixel, const Core::C2DSize& size);

/// A context over new, zeroed memory. The caller owns both; see `DestroyBitmapContext`. Null for an unknown depth and
/// for a size that is empty or too large.
[[nodiscard]] Platform::CDrawContext* CreateBitmapContext(const Core::C2DSize& size, int bitsPerPixel);

/// The same with the origin at the top left and y growing downward.
[[nodiscard]] Platform::CDrawContext* CreateFlippedBitmapContext(const Core::C2DSize& size, int bitsPerPixel);

/// Frees the memory of a context made above and gives one reference back. Null is ignored.
void DestroyBitmapContext(Platform::CDrawContext* context);

/// These answer null or zero for a null context and for one that is not a bitmap context.
Platform::SPixelBuffer GetBitmapContextPixels(const Platform::CDrawContext* context);
void* GetBitmapContextData(const Platform::CDrawContext* context);
Core::C2DSize GetBitmapContextSize(const Platform::CDrawContext* context);
int GetBitmapContextBitsPerPixel(const Platform::CDrawContext* context);
Platform::CDrawContext* AsBitmapContext(Platform::CDrawContext* context);

/// (0, 0) for null.
Core::C2DSize GetLayerSize(const Platform::CNativeLayer* layer);

/// An image, owned by the caller, that reads the context's memory; null unless it is a bitmap context.
/// With `transfer` the call takes over the caller's reference on the context, and the image frees the memory unless
/// a callback is given. Without it the memory must outlive the image.
[[nodiscard]] Platform::CNativeImage* CreateBitmapContextImage(Platform::CDrawContext* context, bool transfer,
                                                               Platform::CNativeImage::ReleaseCallback release,
                                                               void* info);

/// An image, owned by the caller, that counts as one more holder of a bitmap's record. Null for an empty bitmap.
[[nodiscard]] Platform::CNativeImage* CreateSharedBitmapImage(CSharedNativeRecord& record);

/// Lets go of a bitmap's record. The last holder frees the pixel memory, provided that the record still owns it.
void ReleaseBitmapRecord(CSharedNativeRecord& record);

/// The release callbacks of images that own their memory, and of those whose `info` is a bitmap's record.
void ReleaseImagePixels(void* info, const void* data, size_t length);
void ReleaseSharedImagePixels(void* info, const void* data, size_t length);

} // namespace Quarx::Graphics
