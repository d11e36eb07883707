#pragma once

#include "graphics/drawers/ImageGraphics.h"

#include <array>

namespace Quarx::DataModel::GUIWidgets {

/// A frame of any size from nine images: four corners as they are, and four edges and a centre that fill the rest.
class CImageGroupBoxGraphics : public Graphics::C2DGraphicsBase {
public:
    enum EPart : int {
        kTopLeft,
        kTop,
        kTopRight,
        kLeft,
        kCenter,
        kRight,
        kBottomLeft,
        kBottom,
        kBottomRight,
        kPartCount
    };

    CImageGroupBoxGraphics() { SetDrawMode(Graphics::kImageTiled); }

    /// The index is an `EPart`. The mask may be null. The parts take their places at the next `SetSize`.
    void SetImage(int index, const Graphics::ISharedImage& image, const Graphics::ISharedBitmap* mask);
    void SetAlphaImage(int index, const Graphics::ISharedImage& image, const Graphics::ISharedBitmap* mask,
                       uint8_t opacity);

    /// Takes an `EImageDrawMode` for the edges and the centre.
    void SetDrawMode(int mode);
    int GetDrawMode() const { return m_drawMode; }

    void SetSize(const Core::C2DSize& size) override;
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
    bool HitTest(const Core::C2DPoint& point) const override;
    /// Opaque with nine opaque images, or with an opaque centre alone.
    bool IsTransparent() const override;

private:
    struct SPart {
        Graphics::CImageGraphics image;
        Core::C2DPoint position;
    };

    std::array<SPart, kPartCount> m_parts;
    int m_drawMode = Graphics::kImageAtOrigin;
};

} // namespace Quarx::DataModel::GUIWidgets
