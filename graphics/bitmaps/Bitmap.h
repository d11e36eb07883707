#pragma once

#include "foundation/geometry/Geometry.h"
#include "foundation/geometry/RGBColor.h"
#include "platform/graphics/DrawContext.h"

namespace Quarx::Graphics {

class CSharedNativeRecord;
class IDrawSurface;
class IRGBPixelAccess;
class ISharedImage;

/// [main] A block of pixels that can be drawn into, drawn, and read and written directly.
/// An empty bitmap has no context, no memory and the size (0, 0). The caller deletes whatever is created for it.
class IBitmap {
public:
    virtual ~IBitmap() = default;

    virtual Platform::CDrawContext* GetNativeBitmap() const = 0;

    /// Takes over the caller's reference and the context's memory. Other handles keep the old pixels.
    virtual void SetNativeBitmap(Platform::CDrawContext* context) = 0;

    virtual Core::C2DSize GetSize() const = 0;
    virtual int GetBitsPerPixel() const = 0;

    /// Top row first. At 32 bits a pixel is the premultiplied word 0xAARRGGBB and rows are not padded.
    virtual void* GetPixels() = 0;
    virtual const void* GetPixels() const = 0;

    /// The pixels must outlive the surface. Null for an empty bitmap.
    [[nodiscard]] virtual IDrawSurface* CreateDrawSurface() const = 0;

    /// Sets every byte to 0.
    virtual void Clear() = 0;

    /// An image that shares the pixels and keeps them alive.
    [[nodiscard]] virtual ISharedImage* CreateImage() const = 0;

    /// The pixels must outlive the access. Null for an empty bitmap.
    [[nodiscard]] virtual IRGBPixelAccess* CreatePixelAccess() const = 0;
};

class ISharedBitmap : public virtual IBitmap {
public:
    /// A new handle on the same pixels, owned by the caller.
    [[nodiscard]] virtual ISharedBitmap* Share() const = 0;

    /// The number of handles and images on the pixels.
    virtual int GetShareCount() const = 0;
};

/// A handle on a bitmap context and its memory. The last holder frees both.
class CBitmap : public virtual IBitmap {
public:
    /// Takes over the caller's reference, and the memory, of a context from `CreateBitmapContext`. It may be null.
    explicit CBitmap(Platform::CDrawContext* context);
    explicit CBitmap(CSharedNativeRecord& record);
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;
    ~CBitmap() override;

    Platform::CDrawContext* GetNativeBitmap() const override;
    void SetNativeBitmap(Platform::CDrawContext* context) override;
    Core::C2DSize GetSize() const override;
    int GetBitsPerPixel() const override;
    void* GetPixels() override;
    const void* GetPixels() const override;
    IDrawSurface* CreateDrawSurface() const override;
    void Clear() override;
    ISharedImage* CreateImage() const override;
    IRGBPixelAccess* CreatePixelAccess() const override;

protected:
    CSharedNativeRecord& GetRecord() const { return *m_record; }

private:
    CSharedNativeRecord* m_record;
};

class CSharedBitmap : public CBitmap, public virtual ISharedBitmap {
public:
    using CBitmap::CBitmap;

    ISharedBitmap* Share() const override;
    int GetShareCount() const override;
};

/// A bitmap that makes its own, zeroed memory.
class CDIBBitmap : public CSharedBitmap {
public:
    /// Empty when the size is empty or too large. A depth of 1 is served as 8, and 24 as 32.
    CDIBBitmap(const Core::C2DSize& size, int bitsPerPixel);

    /// An empty bitmap answers the depth that it will have when it is resized.
    int GetBitsPerPixel() const override;

private:
    mutable int m_bitsPerPixel;
};

/// A bitmap over a context that it may have to give back.
class CBitmapAdapter : public CBitmap {
public:
    explicit CBitmapAdapter(Platform::CDrawContext* context) : CBitmap(context) {}

    /// Hands the reference and the memory back to the caller and leaves the bitmap empty.
    virtual Platform::CDrawContext* DetachNativeBitmap();

    /// Goes on using the context, but will neither release it nor free its memory.
    void DisownNativeBitmap();
};

/// Gives the bitmap new, zeroed memory of the same depth, unless it has that size already.
void ResizeBitmap(IBitmap& bitmap, const Core::C2DSize& size);

/// Black outside the bitmap.
CRGBColor GetBitmapPixel(const IBitmap& bitmap, const Core::C2DPoint& point);

/// From 0 to 1. It is 1 outside the bitmap and at depths without alpha.
float GetBitmapAlpha(const IBitmap& bitmap, const Core::C2DPoint& point);

} // namespace Quarx::Graphics
