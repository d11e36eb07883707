/*
 * Draws an image or a part of it, either plainly or with an opacity, and answers hit tests. Whole
 * drawings are part drawings over the full bounds, so the virtual DrawPart alone decides how an
 * element looks. The mask plays no role in drawing; it only serves HitTest.
 */
#include "graphics/images/ImageElement.h"

#include "graphics/bitmaps/DIBIterators.h"
#include "graphics/surfaces/DrawSurface.h"

namespace Quarx::Graphics {

using Core::C2DPoint;
using Core::C2DRectangle;

CImageElement::CImageElement(const ISharedImage& image, const ISharedBitmap* mask)
    : m_image(image.Share()), m_mask(mask ? mask->Share() : nullptr) {
}

void CImageElement::Draw(IDrawSurface& surface, const C2DPoint& position) const {
    DrawPart(surface, GetBounds(), position);
}

void CImageElement::DrawPartAlpha(IDrawSurface& surface, const C2DRectangle& part, const C2DPoint& position,
                                  uint8_t opacity) const {
    // Only the source is cut: for an image 16 wide, a part from x = -5 that is 20 wide becomes 0
    // to 15, still drawn at the given position and not 5 further right.
    const C2DRectangle source = GetBounds().Intersect(part);
    surface.DrawImageAlpha(*m_image, source.origin, position, source.size, opacity);
}

bool CImageElement::HitTest(const C2DPoint& point, float threshold) const {
    if (!m_mask)
        return point.IsInside(GetBounds());
    // Multiplying by the rounded reciprocal puts level 51 just above the usual threshold; dividing would not.
    constexpr float kIntensityPerLevel = 0.003921569f;
    // The bounds are those of the mask, not of the image, and are tested first so that no pixel
    // outside the mask is read.
    return point.IsInside({C2DPoint(), m_mask->GetSize()}) &&
           GetGrayLevel(GetBitmapPixel(*m_mask, point)) * kIntensityPerLevel > threshold;
}

void CNormalImageElement::DrawPart(IDrawSurface& surface, const C2DRectangle& part, const C2DPoint& position) const {
    const C2DRectangle source = GetBounds().Intersect(part);
    surface.DrawImage(GetImage(), source.origin, position, source.size);
}

void CAlphaImageElement::DrawPart(IDrawSurface& surface, const C2DRectangle& part, const C2DPoint& position) const {
    DrawPartAlpha(surface, part, position, m_opacity);
}

} // namespace Quarx::Graphics
