/*
 * Lets several handles use one native image through a counted record: a handle made from a native
 * image starts a record, one made from a record adds a reference, and each destructor gives one
 * reference back. Size and depth are not cached but asked of the native image through free
 * functions that accept null. Drawing into a bitmap goes through a surface created for that one
 * call.
 */
#include "graphics/images/Image.h"

#include "graphics/SharedNativeRecord.h"
#include "graphics/bitmaps/Bitmap.h"
#include "graphics/surfaces/DrawSurface.h"

namespace Quarx::Graphics {

CImage::CImage(Platform::CNativeImage* image) : m_record(*new CSharedNativeRecord(image)) {
}

CImage::CImage(CSharedNativeRecord& record) : m_record(record.AddRef()) {
}

CImage::~CImage() {
    m_record.Release();
}

const Platform::CNativeImage* CImage::GetNativeImage() const {
    return m_record.GetNative<Platform::CNativeImage>();
}

Core::C2DSize CImage::GetSize() const {
    return GetNativeImageSize(GetNativeImage());
}

int CImage::GetBitsPerPixel() const {
    return GetNativeImageBitsPerPixel(GetNativeImage());
}

ISharedImage* CSharedImage::Share() const {
    // Passes on the record, not the native image: a second record would count apart from the
    // first.
    return new CSharedImage(GetRecord());
}

int CSharedImage::GetShareCount() const {
    return GetRecord().GetRefCount();
}

Core::C2DSize GetNativeImageSize(const Platform::CNativeImage* image) {
    return image ? Core::C2DSize(image->GetPixels().width, image->GetPixels().height) : Core::C2DSize();
}

int GetNativeImageBitsPerPixel(const Platform::CNativeImage* image) {
    return image ? image->GetPixels().GetBitsPerPixel() : 0;
}

void DrawImageToBitmap(const IImage& image, IBitmap& bitmap, const Core::C2DPoint& position) {
    DrawImageToBitmapAlpha(image, bitmap, position, UINT8_MAX);
}

void DrawImageToBitmapAlpha(const IImage& image, IBitmap& bitmap, const Core::C2DPoint& position, uint8_t opacity) {
    // A bitmap that yields no surface is left as it is.
    if (const std::unique_ptr<IDrawSurface> surface{bitmap.CreateDrawSurface()})
        surface->DrawImageAlpha(image, {}, position, image.GetSize(), opacity);
}

} // namespace Quarx::Graphics
