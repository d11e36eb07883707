#pragma once

#include "foundation/geometry/Geometry.h"
#include "graphics/GraphicsBounds.h"
#include "platform/graphics/DrawContext.h"
#include "platform/graphics/NativeImage.h"

#include <cstdint>
#include <optional>

namespace Quarx::Graphics {

// A picture from a file, whatever its format, may have `kMaxImagePixels`: 64 MiB decoded, at four bytes a pixel. Its
// header is read first, so a larger one is refused before a pixel is decoded.

// The caller owns what these return. A file that is missing, damaged, foreign or too large gives null.
// `hasAlpha` may be null; it is false after a failure.

/// Files named ".png", in any case, go to `LoadPNGFile` and all others to `LoadNativeImageFile`.
/// An empty path gives null and leaves the flag alone.
[[nodiscard]] Platform::CNativeImage* LoadImageFile(const char* path, bool* hasAlpha);

/// A 32-bit bitmap context with the decoded pixels. The flag says whether any pixel is less than opaque.
[[nodiscard]] Platform::CDrawContext* LoadPNGFile(const char* path, bool* hasAlpha);

/// A 32-bit image from the system's decoders. The flag says whether the file has an alpha channel.
[[nodiscard]] Platform::CNativeImage* LoadNativeImageFile(const char* path, bool* hasAlpha);

/// An image that takes over the memory of the context, which is released. Null gives null.
[[nodiscard]] Platform::CNativeImage* CreateImageFromBitmapContext(Platform::CDrawContext* context);

/// The size that the file's header gives, found without decoding it, in the format that `LoadImageFile` would take
/// it; nothing when the file cannot be read or is not a picture.
std::optional<Core::C2DSize> ReadImageFileSize(const char* path);

/// Stores an optional result.
inline void SetOptionalFlag(bool* flag, bool value) {
    if (flag)
        *flag = value;
}

} // namespace Quarx::Graphics
