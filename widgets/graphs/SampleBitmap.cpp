/*
 * Keeps a 32-bit bitmap together with its size and pixel pointer, and draws parts of it stretched.
 */
#include "widgets/graphs/SampleBitmap.h"

#include "graphics/surfaces/DrawSurface.h"

#include <algorithm>

namespace Quarx::DataModel::GUIWidgets {

// Size and pointer are read anew from the bitmap each time, because Set computes its index from
// them.
bool CSampleBitmap::Resize(const Core::C2DSize& size) {
    Graphics::ResizeBitmap(m_bitmap, size);
    m_size = m_bitmap.GetSize();
    m_pixels = static_cast<uint32_t*>(m_bitmap.GetPixels());
    return m_pixels != nullptr;
}

// Neither side shrinks: 100 by 50 grown to 80 by 60 becomes 100 by 60.
bool CSampleBitmap::GrowTo(const Core::C2DSize& size) {
    return Resize({std::max(size.width, m_size.width), std::max(size.height, m_size.height)});
}

void CSampleBitmap::Draw(Graphics::IDrawSurface& surface, const Core::C2DRectangle& part,
                         const Core::C2DRectangle& target, bool opaque) const {
    if (part.IsEmpty() || target.IsEmpty())
        return;
    if (opaque)
        surface.DrawOpaqueBitmapInRect(m_bitmap, part, target);
    else
        surface.DrawBitmapInRect(m_bitmap, part, target);
}

} // namespace Quarx::DataModel::GUIWidgets
