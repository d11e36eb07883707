#pragma once

#include "graphics/2DGraphicsBase.h"
#include "graphics/images/ImageCatalog.h"

namespace Quarx::Graphics {

/// Shows one image of a catalog, chosen by index, unscaled at its origin.
class CMultiImageDrawer : public C2DGraphicsBase {
public:
    /// Starts without slots; the owner sizes and fills it.
    CDynamicImageCatalog& GetCatalog() { return m_catalog; }
    const CDynamicImageCatalog& GetCatalog() const { return m_catalog; }

    void SetImageIndex(int index) { SetAndInvalidate(m_imageIndex, index); }
    int GetImageIndex() const { return m_imageIndex; }

    Core::C2DSize GetMaxImageSize() const { return m_catalog.GetMaxImageSize(); }
    void FitSizeToImages() { SetSize(GetMaxImageSize()); }

    void Draw(IDrawSurface& surface, const ISimple2DRegion* region) override;
    bool HitTest(const Core::C2DPoint& point) const override { return m_catalog.HitTest(m_imageIndex, point); }
    /// An image smaller than the drawing leaves the rest as it was.
    bool IsTransparent() const override { return !m_catalog.Hides(m_imageIndex, GetBox()); }

private:
    CDynamicImageCatalog m_catalog;
    int m_imageIndex = 0;
};

} // namespace Quarx::Graphics
