#pragma once

#include "platform/graphics/Counted.h"
#include "platform/graphics/PixelBuffer.h"

#include <cstdint>
#include <string_view>

namespace Quarx::Platform {

/// A picture that reads pixel memory without copying it.
class CNativeImage : public CCounted {
public:
    /// Told that an image no longer needs its memory.
    using ReleaseCallback = void (*)(void* info, const void* data, std::size_t length);

    /// The callback, which may be null, runs when the image is destroyed. An invalid buffer gives null and the
    /// callback never runs.
    static CNativeImage* Create(const SPixelBuffer& pixels, ReleaseCallback release, void* info);

    /// Decodes a file in any format that the system knows: `Argb32` when the file has an alpha channel, else
    /// `Bgr24`. Null for a file that is missing, foreign, damaged, or larger than `maxPixels` by its header.
    static CNativeImage* CreateFromFile(const char* path, std::int64_t maxPixels = INT64_MAX);

    /// The size that the header of a file in such a format gives, found without decoding the pixels; false when the
    /// bytes are no picture that the system knows.
    static bool ReadSize(std::string_view content, int& width, int& height);

    const SPixelBuffer& GetPixels() const { return m_pixels; }

    /// Whether every pixel is known to have full alpha. Drawn one to one at full alpha, such pixels are copied rather
    /// than blended, which gives the same result for less work.
    bool IsOpaque() const { return m_opaque; }
    /// For whoever made the image and saw that none of its pixels has less than full alpha, before it is shared.
    void MarkOpaque() { m_opaque = true; }

private:
    CNativeImage(const SPixelBuffer& pixels, ReleaseCallback release, void* info);
    ~CNativeImage() override;

    SPixelBuffer m_pixels;
    ReleaseCallback m_release;
    void* m_info;
    bool m_opaque = false;
};

} // namespace Quarx::Platform
