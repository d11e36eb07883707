#pragma once

#include "graphics/bitmaps/Bitmap.h"

#include <cstdint>

namespace Quarx::DataModel::GUIWidgets {

/// A grid of colours, one pixel a sample, that is drawn stretched over a widget. It starts without any.
class CSampleBitmap {
public:
    /// Finer grids would cost memory and add nothing to see.
    static constexpr int kMaxSide = 4096;

    /// Both lose the pixels when they allocate, and answer false when there is no memory for that size.
    bool Resize(const Core::C2DSize& size);
    bool GrowTo(const Core::C2DSize& size);

    Core::C2DSize GetSize() const { return m_size; }
    void Clear() { m_bitmap.Clear(); }
    /// The pixel must lie inside. Its bytes, from the top down, are alpha, red, green and blue.
    void Set(int column, int row, uint32_t pixel) { m_pixels[row * m_size.width + column] = pixel; }

    /// `opaque` tells that every pixel of the part was set to a colour of full alpha since the bitmap was cleared.
    void Draw(Graphics::IDrawSurface& surface, const Core::C2DRectangle& part, const Core::C2DRectangle& target,
              bool opaque = false) const;

private:
    Graphics::CDIBBitmap m_bitmap{Core::C2DSize(), 32};
    Core::C2DSize m_size;
    uint32_t* m_pixels = nullptr;
};

} // namespace Quarx::DataModel::GUIWidgets
