#pragma once

#include "graphics/bitmaps/Bitmap.h"
#include "graphics/images/Image.h"

namespace Quarx::Graphics {

/// An image, the way it is drawn, and the mask that says where it answers to the mouse.
class CImageElement {
public:
    virtual ~CImageElement() = default;

    void Draw(IDrawSurface& surface, const Core::C2DPoint& position) const;

    /// Draws what the image has of the part. The position stays where it is when the part is cut at the top or left.
    virtual void DrawPart(IDrawSurface& surface, const Core::C2DRectangle& part,
                          const Core::C2DPoint& position) const = 0;
    virtual bool IsTransparent() const = 0;

    /// `DrawPart` with this opacity in place of the element's own.
    void DrawPartAlpha(IDrawSurface& surface, const Core::C2DRectangle& part, const Core::C2DPoint& position,
                       uint8_t opacity) const;

    /// With a mask, whether its intensity (0 to 1) at the point is above the threshold; else whether the point is
    /// inside the image.
    bool HitTest(const Core::C2DPoint& point, float threshold) const;

    ISharedImage& GetImage() const { return *m_image; }

protected:
    /// Keeps handles of its own. The mask may be null.
    CImageElement(const ISharedImage& image, const ISharedBitmap* mask);

    Core::C2DRectangle GetBounds() const { return {Core::C2DPoint(), m_image->GetSize()}; }

private:
    std::unique_ptr<ISharedImage> m_image;
    std::unique_ptr<ISharedBitmap> m_mask;
};

/// An image that covers its whole area.
class CNormalImageElement : public CImageElement {
public:
    CNormalImageElement(const ISharedImage& image, const ISharedBitmap* mask) : CImageElement(image, mask) {}

    void DrawPart(IDrawSurface& surface, const Core::C2DRectangle& part, const Core::C2DPoint& position) const override;
    bool IsTransparent() const override { return false; }
};

/// An image through which the background shows.
class CAlphaImageElement : public CImageElement {
public:
    CAlphaImageElement(const ISharedImage& image, const ISharedBitmap* mask, uint8_t opacity)
        : CImageElement(image, mask), m_opacity(opacity) {}

    void DrawPart(IDrawSurface& surface, const Core::C2DRectangle& part, const Core::C2DPoint& position) const override;
    bool IsTransparent() const override { return true; }

private:
    uint8_t m_opacity;
};

} // namespace Quarx::Graphics
