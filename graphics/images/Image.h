#pragma once

#include "foundation/geometry/Geometry.h"
#include "platform/graphics/NativeImage.h"

namespace Quarx::Graphics {

class CSharedNativeRecord;
class IBitmap;

/// [main] A picture that can only be drawn.
class IImage {
public:
    virtual ~IImage() = default;

    /// May be null; the image then has the size (0, 0) and draws nothing.
    virtual const Platform::CNativeImage* GetNativeImage() const = 0;
    virtual Core::C2DSize GetSize() const = 0;
    virtual int GetBitsPerPixel() const = 0;
};

class ISharedImage : public virtual IImage {
public:
    /// A new handle on the same picture, owned by the caller.
    [[nodiscard]] virtual ISharedImage* Share() const = 0;
    virtual int GetShareCount() const = 0;
};

/// A handle on a native image. The last handle releases it.
class CImage : public virtual IImage {
public:
    /// Takes over the caller's reference.
    explicit CImage(Platform::CNativeImage* image);
    explicit CImage(CSharedNativeRecord& record);
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;
    ~CImage() override;

    const Platform::CNativeImage* GetNativeImage() const override;
    Core::C2DSize GetSize() const override;
    int GetBitsPerPixel() const override;

protected:
    CSharedNativeRecord& GetRecord() const { return m_record; }

private:
    CSharedNativeRecord& m_record;
};

class CSharedImage : public CImage, public virtual ISharedImage {
public:
    using CImage::CImage;

    ISharedImage* Share() const override;
    int GetShareCount() const override;
};

/// Zero for null.
Core::C2DSize GetNativeImageSize(const Platform::CNativeImage* image);
int GetNativeImageBitsPerPixel(const Platform::CNativeImage* image);

/// Draws the whole image, unscaled, over what the bitmap holds.
void DrawImageToBitmap(const IImage& image, IBitmap& bitmap, const Core::C2DPoint& position);
void DrawImageToBitmapAlpha(const IImage& image, IBitmap& bitmap, const Core::C2DPoint& position, uint8_t opacity);

} // namespace Quarx::Graphics
