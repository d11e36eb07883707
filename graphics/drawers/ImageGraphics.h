#pragma once

#include "graphics/2DGraphicsBase.h"
#include "graphics/images/ImageCatalog.h"

namespace Quarx::Graphics {

enum EImageDrawMode : int { kImageAtOrigin, kImageTiled, kImageStretched };

/// Shows one image at its origin, tiled or stretched. Without an image it is transparent and draws nothing.
class CImageGraphics : public C2DGraphicsBase {
public:
    /// The graphics keeps handles of its own; the mask may be null. The owner must ask for the redraw.
    void SetImage(const ISharedImage& image, const ISharedBitmap* mask);
    void SetAlphaImage(const ISharedImage& image, const ISharedBitmap* mask, uint8_t opacity);

    /// Takes an `EImageDrawMode`; any other value draws at the origin.
    void SetDrawMode(int mode) { SetAndInvalidate(m_drawMode, mode); }
    int GetDrawMode() const { return m_drawMode; }

    Core::C2DSize GetImageSize() const { return m_catalog.GetImageSize(kSlot); }
    void SizeToImage() { SetSize(GetImageSize()); }

    void Draw(IDrawSurface& surface, const ISimple2DRegion* region) override;

    /// A stretched image is hit everywhere.
    bool HitTest(const Core::C2DPoint& point) const override;
    /// An image at its origin that is smaller than the graphics leaves the rest as it was.
    bool IsTransparent() const override;

private:
    static constexpr int kSlot = 0;

    void DrawTiled(IDrawSurface& surface, const Core::C2DRectangle& area) const;
    void DrawStretched(IDrawSurface& surface, const Core::C2DRectangle& area);
    void UpdateStretchedCopy();

    CImageCatalog m_catalog{1};
    int m_drawMode = kImageAtOrigin;
    CDIBBitmap m_stretchedCopy{{}, 32};
    bool m_stretchedCopyStale = false;
};

} // namespace Quarx::Graphics
