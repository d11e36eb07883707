#pragma once

#include "graphics/2DGraphicsBase.h"
#include "graphics/images/ImageCatalog.h"

namespace Quarx::Graphics {

/// Shows one frame of one film strip: an image that holds equal frames, stacked or side by side.
class CMultiFilmStripDrawer : public C2DGraphicsBase {
public:
    /// One strip a slot. It starts without slots; the owner sizes and fills it.
    CDynamicImageCatalog& GetCatalog() { return m_catalog; }
    const CDynamicImageCatalog& GetCatalog() const { return m_catalog; }

    /// Asks for no redraw when both slots hold the same image.
    void SetImageIndex(int index);
    int GetImageIndex() const { return m_imageIndex; }

    void SetFrame(int frame) { SetAndInvalidate(m_frame, frame); }
    int GetFrame() const { return m_frame; }

    /// These describe the strips, and are set before sizing; they ask for no redraw. A count below 1 counts as 1.
    void SetFrameCount(int count);
    int GetFrameCount() const { return m_frameCount; }
    void SetVertical(bool vertical) { m_vertical = vertical; }
    bool IsVertical() const { return m_vertical; }

    /// Takes the size of the largest frame.
    void FitSizeToFrame();

    void Draw(IDrawSurface& surface, const ISimple2DRegion* region) override;
    bool HitTest(const Core::C2DPoint& point) const override;
    /// A frame smaller than the drawing leaves the rest as it was.
    bool IsTransparent() const override { return !m_catalog.Hides(m_imageIndex, GetBox() + GetFrameOffset()); }

private:
    Core::C2DVector GetFrameOffset() const;

    CDynamicImageCatalog m_catalog;
    int m_frameCount = 1;
    bool m_vertical = true;
    int m_imageIndex = 0;
    int m_frame = 0;
};

} // namespace Quarx::Graphics
