/*
 * Draws the single catalog slot in one of three ways: straight from the catalog, piece by piece as
 * tiles, or from a bitmap that holds the image scaled to the box. Setting an image only marks that
 * bitmap as stale; the scaling waits for the next stretched drawing. Hit tests and transparency
 * depend on the draw mode as well.
 */
#include "graphics/drawers/ImageGraphics.h"

#include "graphics/surfaces/DrawSurface.h"

#include <algorithm>

namespace Quarx::Graphics {

using Core::C2DPoint;
using Core::C2DRectangle;

namespace {

/// Cuts a run of pixels at the borders of tiles, and visits each piece with its position, its offset in the tile and
/// its length.
template <class Visitor>
void ForEachPiece(int position, int remaining, int tileLength, Visitor visit) {
    // Only the first piece can start inside a tile. Position 25 with 30 pixels remaining and tiles
    // of 10 gives pieces at 25, 30, 40 and 50, with lengths 5, 10, 10 and 5. The tile length must
    // not be 0.
    for (int offset = position % tileLength; remaining > 0; offset = 0) {
        const int length = std::min(tileLength - offset, remaining);
        visit(position, offset, length);
        position += length;
        remaining -= length;
    }
}

} // namespace

void CImageGraphics::SetImage(const ISharedImage& image, const ISharedBitmap* mask) {
    m_catalog.SetImage(kSlot, image, mask);
    // A new image may leave the box size unchanged, so the size check alone would keep the old
    // copy.
    m_stretchedCopyStale = true;
}

void CImageGraphics::SetAlphaImage(const ISharedImage& image, const ISharedBitmap* mask, uint8_t opacity) {
    m_catalog.SetAlphaImage(kSlot, image, mask, opacity);
    m_stretchedCopyStale = true;
}

void CImageGraphics::Draw(IDrawSurface& surface, const ISimple2DRegion* region) {
    const C2DRectangle area = GetDrawArea(region);
    if (m_drawMode == kImageStretched)
        DrawStretched(surface, area);
    else if (m_drawMode == kImageTiled)
        DrawTiled(surface, area);
    else
        m_catalog.DrawPart(kSlot, surface, area, area.origin);
}

bool CImageGraphics::IsTransparent() const {
    if (m_drawMode == kImageTiled || m_drawMode == kImageStretched)
        return m_catalog.IsTransparent(kSlot);
    return !m_catalog.Hides(kSlot, GetBox());
}

bool CImageGraphics::HitTest(const C2DPoint& point) const {
    if (m_drawMode == kImageStretched)
        return true;
    if (m_drawMode != kImageTiled)
        return m_catalog.HitTest(kSlot, point);
    const auto [width, height] = GetImageSize();
    // The size checks come first to keep the remainders from dividing by 0 when there is no image.
    return width > 0 && height > 0 && m_catalog.HitTest(kSlot, {point.x % width, point.y % height});
}

void CImageGraphics::DrawTiled(IDrawSurface& surface, const C2DRectangle& area) const {
    const Core::C2DSize tile = GetImageSize();
    if (tile.width == 0 || tile.height == 0)
        return;
    ForEachPiece(area.origin.y, area.size.height, tile.height, [&](int y, int top, int height) {
        ForEachPiece(area.origin.x, area.size.width, tile.width, [&](int x, int left, int width) {
            m_catalog.DrawPart(kSlot, surface, {left, top, width, height}, {x, y});
        });
    });
}

void CImageGraphics::DrawStretched(IDrawSurface& surface, const C2DRectangle& area) {
    UpdateStretchedCopy();
    // The copy is as large as the box, so the same origin serves as source and destination.
    const C2DRectangle part = area.Intersect(GetBox());
    if (IsTransparent())
        surface.DrawBitmapAlpha(m_stretchedCopy, part.origin, part.origin, part.size, UINT8_MAX);
    else
        surface.DrawBitmap(m_stretchedCopy, part.origin, part.origin, part.size);
}

void CImageGraphics::UpdateStretchedCopy() {
    if (m_stretchedCopy.GetSize() == GetSize() && !m_stretchedCopyStale)
        return;
    ResizeBitmap(m_stretchedCopy, GetSize());
    // ResizeBitmap keeps the old pixels when the size is unchanged, and they would show through a
    // translucent image. Without an image the copy simply stays zeroed.
    m_stretchedCopy.Clear();
    m_stretchedCopyStale = false;
    const std::unique_ptr<IDrawSurface> surface(m_stretchedCopy.CreateDrawSurface());
    const IImage* image = m_catalog.GetImage(kSlot);
    if (surface && image)
        surface->DrawImageInRect(*image, {C2DPoint(), image->GetSize()}, GetBox());
}

} // namespace Quarx::Graphics
