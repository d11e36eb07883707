#include "graphics/bitmaps/Bitmap.h"

#include "graphics/SharedNativeRecord.h"
#include "graphics/bitmaps/BitmapContext.h"
#include "graphics/bitmaps/DIBIterators.h"
#include "graphics/bitmaps/RGBPixelAccess.h"
#include "graphics/images/Image.h"
#include "graphics/surfaces/BitmapSurface.h"

#include <algorithm>
#include <utility>

namespace Quarx::Graphics {

using Platform::CDrawContext;

CBitmap::CBitmap(CDrawContext* context) : m_record(new CSharedNativeRecord(context)) {
}

CBitmap::CBitmap(CSharedNativeRecord& record) : m_record(&record.AddRef()) {
}

CBitmap::~CBitmap() {
    ReleaseBitmapRecord(*m_record);
}

CDrawContext* CBitmap::GetNativeBitmap() const {
    return m_record->GetNative<CDrawContext>();
}

void CBitmap::SetNativeBitmap(CDrawContext* context) {
    ReleaseBitmapRecord(*std::exchange(m_record, new CSharedNativeRecord(context)));
}

Core::C2DSize CBitmap::GetSize() const {
    return GetBitmapContextSize(GetNativeBitmap());
}

int CBitmap::GetBitsPerPixel() const {
    return GetBitmapContextBitsPerPixel(GetNativeBitmap());
}

void* CBitmap::GetPixels() {
    return GetBitmapContextData(GetNativeBitmap());
}

const void* CBitmap::GetPixels() const {
    return GetBitmapContextData(GetNativeBitmap());
}

IDrawSurface* CBitmap::CreateDrawSurface() const {
    return CreateBitmapSurface(*this);
}

void CBitmap::Clear() {
    const Platform::SPixelBuffer pixels = GetBitmapContextPixels(GetNativeBitmap());
    std::fill_n(pixels.data, pixels.GetLength(), uint8_t{0});
}

ISharedImage* CBitmap::CreateImage() const {
    return new CSharedImage(CreateSharedBitmapImage(*m_record));
}

IRGBPixelAccess* CBitmap::CreatePixelAccess() const {
    const Platform::SPixelBuffer pixels = GetBitmapContextPixels(GetNativeBitmap());
    return CreateForFormat<IRGBPixelAccess, TDIBPixelAccess>(pixels.format, pixels);
}

ISharedBitmap* CSharedBitmap::Share() const {
    return new CSharedBitmap(GetRecord());
}

int CSharedBitmap::GetShareCount() const {
    return GetRecord().GetRefCount();
}

CDIBBitmap::CDIBBitmap(const Core::C2DSize& size, int bitsPerPixel)
    : CSharedBitmap(CreateFlippedBitmapContext(size, bitsPerPixel)), m_bitsPerPixel(bitsPerPixel) {
}

int CDIBBitmap::GetBitsPerPixel() const {
    if (GetNativeBitmap())
        m_bitsPerPixel = CBitmap::GetBitsPerPixel();
    return m_bitsPerPixel;
}

CDrawContext* CBitmapAdapter::DetachNativeBitmap() {
    return GetRecord().DetachNative<CDrawContext>();
}

void CBitmapAdapter::DisownNativeBitmap() {
    GetRecord().Disown();
}

void ResizeBitmap(IBitmap& bitmap, const Core::C2DSize& size) {
    if (size != bitmap.GetSize())
        bitmap.SetNativeBitmap(CreateFlippedBitmapContext(size, bitmap.GetBitsPerPixel()));
}

CRGBColor GetBitmapPixel(const IBitmap& bitmap, const Core::C2DPoint& point) {
    if (!point.IsInside({{}, bitmap.GetSize()}))
        return {};
    const std::unique_ptr<const IRGBPixelAccess> access(bitmap.CreatePixelAccess());
    return access ? access->GetPixel(point) : CRGBColor();
}

float GetBitmapAlpha(const IBitmap& bitmap, const Core::C2DPoint& point) {
    const Platform::SPixelBuffer pixels = GetBitmapContextPixels(bitmap.GetNativeBitmap());
    if (pixels.format != CDIB32BGRIterator::kFormat || !point.IsInside({{}, bitmap.GetSize()}))
        return 1;
    return CDIB32BGRIterator::GetAlpha(CDIB32BGRIterator::Load(pixels.At(point.x, point.y))) / 255.0f;
}

} // namespace Quarx::Graphics
