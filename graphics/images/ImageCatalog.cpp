/*
 * Keeps image elements in numbered slots and forwards drawing and hit tests to them. Index checks
 * sit in HasSlot and GetElement, so the other methods only have to deal with a null element.
 * Blended drawing splits a fractional index into two neighbouring slots with complementary
 * opacities.
 */
#include "graphics/images/ImageCatalog.h"

#include "graphics/NativeGeometry.h"

#include <algorithm>

namespace Quarx::Graphics {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

CImageCatalog::CImageCatalog(int count) {
    SetImageCount(count);
}

void CImageCatalog::SetImageCount(int count) {
    // A negative count becomes zero before the cast, which would otherwise turn -1 into a huge
    // size. Slots that remain keep their elements; those cut off are destroyed.
    m_slots.resize(static_cast<size_t>(std::max(count, 0)));
}

void CImageCatalog::SetImage(int index, const ISharedImage& image, const ISharedBitmap* mask) {
    if (HasSlot(index))
        m_slots[index] = std::make_unique<CNormalImageElement>(image, mask);
}

void CImageCatalog::SetAlphaImage(int index, const ISharedImage& image, const ISharedBitmap* mask, uint8_t opacity) {
    if (HasSlot(index))
        m_slots[index] = std::make_unique<CAlphaImageElement>(image, mask, opacity);
}

void CImageCatalog::Draw(int index, IDrawSurface& surface, const C2DPoint& position) const {
    if (const CImageElement* element = GetElement(index))
        element->Draw(surface, position);
}

void CImageCatalog::DrawPart(int index, IDrawSurface& surface, const C2DRectangle& part,
                             const C2DPoint& position) const {
    if (const CImageElement* element = GetElement(index))
        element->DrawPart(surface, part, position);
}

void CImageCatalog::DrawBlended(float position, IDrawSurface& surface, const C2DPoint& point) const {
    // The largest size serves as the part because the two images may differ in size; each element
    // cuts it to its own bounds.
    DrawPartBlended(position, surface, {C2DPoint(), GetMaxImageSize()}, point);
}

void CImageCatalog::DrawPartBlended(float position, IDrawSurface& surface, const C2DRectangle& part,
                                    const C2DPoint& point) const {
    // Written as a negation so that NaN, which fails both comparisons, is refused too before the
    // cast to int.
    if (!(position >= 0 && position < static_cast<float>(GetImageCount())))
        return;
    const int index = static_cast<int>(position);
    // The nearer the position is to the index, the stronger this image: 2.25 gives index 2 and (2
    // - 2.25 + 1) * 255 = 191.25, so 191 here and 64 for slot 3.
    const auto opacity = static_cast<uint8_t>(RoundToInt((static_cast<float>(index) - position + 1) * UINT8_MAX));
    if (const CImageElement* element = GetElement(index))
        element->DrawPartAlpha(surface, part, point, opacity);
    // A whole position gives 255 and skips the neighbour. Past the last index there is no
    // neighbour, so the last image just fades.
    if (const CImageElement* next = GetElement(index + 1); next && opacity < UINT8_MAX)
        next->DrawPartAlpha(surface, part, point, UINT8_MAX - opacity);
}

bool CImageCatalog::HitTest(int index, const C2DPoint& point, float threshold, const C2DPoint& origin) const {
    const CImageElement* element = GetElement(index);
    // Moves the point into the image's own coordinates: (15, 12) with the origin (10, 10) becomes
    // (5, 2).
    return element && element->HitTest(point + -Core::C2DVector(origin), threshold);
}

bool CImageCatalog::IsTransparent(int index) const {
    const CImageElement* element = GetElement(index);
    return !element || element->IsTransparent();
}

bool CImageCatalog::Hides(int index, const C2DRectangle& part) const {
    // The intersection equals the part only when nothing was cut off: a part 20 wide at the origin
    // of an image 16 wide shrinks to 16 and fails.
    return !IsTransparent(index) && part.Intersect(C2DRectangle({}, GetImageSize(index))) == part;
}

C2DSize CImageCatalog::GetImageSize(int index) const {
    const ISharedImage* image = GetImage(index);
    return image ? image->GetSize() : C2DSize();
}

C2DSize CImageCatalog::GetMaxImageSize() const {
    C2DRectangle all;
    for (int index = 0; index < GetImageCount(); ++index)
        all.Union({C2DPoint(), GetImageSize(index)});
    return all.size;
}

ISharedImage* CImageCatalog::GetImage(int index) const {
    const CImageElement* element = GetElement(index);
    return element ? &element->GetImage() : nullptr;
}

bool CImageCatalog::IsSameImage(int first, int second) const {
    const ISharedImage* one = GetImage(first);
    const ISharedImage* other = GetImage(second);
    // Compares native images because each slot has a handle of its own, even for the same picture.
    return one && other && one->GetNativeImage() == other->GetNativeImage();
}

} // namespace Quarx::Graphics
