/*
 * Makes bitmap contexts over zeroed heap memory, answers questions about their pixels and wraps
 * them in images. The memory is freed separately from the context: DestroyBitmapContext does it
 * for a lone owner, ReleaseImagePixels once an image has taken the memory over, and
 * ReleaseBitmapRecord when the last holder of a shared record lets go. The context getters all go
 * through GetBitmapContextPixels, so a null context reads as an empty buffer.
 */
#include "graphics/bitmaps/BitmapContext.h"

#include "graphics/NativeGeometry.h"
#include "graphics/SharedNativeRecord.h"
#include "platform/graphics/NativeLayer.h"

#include <algorithm>
#include <new>

namespace Quarx::Graphics {

using Platform::CDrawContext;
using Platform::CNativeImage;
using Platform::EPixelFormat;

namespace {

EPixelFormat GetFormatForDepth(int bitsPerPixel) {
    switch (bitsPerPixel) {
    case 1:
    case 8:
        return EPixelFormat::Gray8;
    case 16:
        return EPixelFormat::Rgb555;
    case 24:
    case 32:
        return EPixelFormat::Argb32;
    default:
        return EPixelFormat::None;
    }
}

void FreePixels(const void* data) {
    delete[] static_cast<const uint8_t*>(data);
}

} // namespace

SPixelFormat GetPixelFormat(int bitsPerPixel, const Core::C2DSize& size) {
    const EPixelFormat format = GetFormatForDepth(bitsPerPixel);
    // The format's numeric value is its bits per pixel. Five Gray8 pixels take 40 bits, which
    // round up to two 32-bit words, or 8 bytes a row. A negative width counts as 0, so the cast
    // cannot turn it into a huge row.
    const size_t rowBits = static_cast<size_t>(std::max(size.width, 0)) * static_cast<size_t>(format);
    return {format, (rowBits + 31) / 32 * 4};
}

CDrawContext* CreateBitmapContext(const Core::C2DSize& size, int bitsPerPixel) {
    const auto [format, rowBytes] = GetPixelFormat(bitsPerPixel, size);
    if (format == EPixelFormat::None || !Platform::IsDrawableSize(size.width, size.height))
        return nullptr;
    Platform::SPixelBuffer pixels{nullptr, size.width, size.height, rowBytes, format};
    pixels.data = new (std::nothrow) uint8_t[pixels.GetLength()]();
    CDrawContext* context = CDrawContext::CreateForBitmap(pixels);
    // Without a context nothing else holds the memory, so it is freed here. Deleting null is
    // harmless if the allocation had failed.
    if (!context)
        FreePixels(pixels.data);
    return context;
}

CDrawContext* CreateFlippedBitmapContext(const Core::C2DSize& size, int bitsPerPixel) {
    CDrawContext* context = CreateBitmapContext(size, bitsPerPixel);
    if (context)
        context->FlipVertically(size.height);
    return context;
}

void DestroyBitmapContext(CDrawContext* context) {
    // The address is read first because the release may destroy the context, and the memory goes
    // last so that the context never outlives it during its own teardown.
    const void* data = GetBitmapContextData(context);
    ReleaseNativeObject(context);
    FreePixels(data);
}

Platform::SPixelBuffer GetBitmapContextPixels(const CDrawContext* context) {
    return context ? context->GetPixels() : Platform::SPixelBuffer();
}

void* GetBitmapContextData(const CDrawContext* context) {
    return GetBitmapContextPixels(context).data;
}

Core::C2DSize GetBitmapContextSize(const CDrawContext* context) {
    const Platform::SPixelBuffer pixels = GetBitmapContextPixels(context);
    return {pixels.width, pixels.height};
}

int GetBitmapContextBitsPerPixel(const CDrawContext* context) {
    return GetBitmapContextPixels(context).GetBitsPerPixel();
}

CDrawContext* AsBitmapContext(CDrawContext* context) {
    return GetBitmapContextData(context) ? context : nullptr;
}

Core::C2DSize GetLayerSize(const Platform::CNativeLayer* layer) {
    const Platform::SDrawSize size = layer ? layer->GetSize() : Platform::SDrawSize();
    return {RoundToInt(size.width), RoundToInt(size.height)};
}

CNativeImage* CreateBitmapContextImage(CDrawContext* context, bool transfer, CNativeImage::ReleaseCallback release,
                                       void* info) {
    CNativeImage* image = CNativeImage::Create(GetBitmapContextPixels(context),
                                               transfer && !release ? ReleaseImagePixels : release, info);
    if (transfer)
        ReleaseNativeObject(context);
    return image;
}

CNativeImage* CreateSharedBitmapImage(CSharedNativeRecord& record) {
    // The image's reference is taken before the image exists, and travels as the info pointer that
    // ReleaseSharedImagePixels later gives back.
    CNativeImage* image =
        CreateBitmapContextImage(record.GetNative<CDrawContext>(), false, ReleaseSharedImagePixels, &record.AddRef());
    // With no image there is no callback to return the reference. A plain Release is enough, as
    // the caller's own hold keeps the record and its pixels alive.
    if (!image)
        record.Release();
    return image;
}

void ReleaseBitmapRecord(CSharedNativeRecord& record) {
    // Both questions must be asked before Release, which may destroy the record. With two holders
    // the data stays null and nothing is freed; with one holder of an owned record the pixels go
    // after the context.
    const bool freesPixels = record.GetRefCount() == 1 && record.IsOwned();
    const void* data = freesPixels ? GetBitmapContextData(record.GetNative<CDrawContext>()) : nullptr;
    record.Release();
    FreePixels(data);
}

void ReleaseImagePixels(void*, const void* data, size_t) {
    FreePixels(data);
}

void ReleaseSharedImagePixels(void* info, const void*, size_t) {
    if (info)
        ReleaseBitmapRecord(*static_cast<CSharedNativeRecord*>(info));
}

} // namespace Quarx::Graphics
