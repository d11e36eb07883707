#include "graphics/drawers/MultiFilmStripDrawer.h"

#include <algorithm>
#include <utility>

namespace Quarx::Graphics {

void CMultiFilmStripDrawer::SetImageIndex(int index) {
    const int previous = std::exchange(m_imageIndex, index);
    if (previous != index && !m_catalog.IsSameImage(previous, index))
        Invalidate();
}

void CMultiFilmStripDrawer::SetFrameCount(int count) {
    m_frameCount = std::max(count, 1);
}

void CMultiFilmStripDrawer::FitSizeToFrame() {
    Core::C2DSize size = m_catalog.GetMaxImageSize();
    (m_vertical ? size.height : size.width) /= m_frameCount;
    SetSize(size);
}

void CMultiFilmStripDrawer::Draw(IDrawSurface& surface, const ISimple2DRegion* region) {
    const Core::C2DRectangle area = GetDrawArea(region);
    m_catalog.DrawPart(m_imageIndex, surface, area + GetFrameOffset(), area.origin);
}

bool CMultiFilmStripDrawer::HitTest(const Core::C2DPoint& point) const {
    return m_catalog.HitTest(m_imageIndex, point + GetFrameOffset());
}

Core::C2DVector CMultiFilmStripDrawer::GetFrameOffset() const {
    const Core::C2DSize strip = m_catalog.GetImageSize(m_imageIndex);
    const int64_t length = m_vertical ? strip.height : strip.width;
    const auto offset = static_cast<int>(length * m_frame / m_frameCount);
    return m_vertical ? Core::C2DVector(0, offset) : Core::C2DVector(offset, 0);
}

} // namespace Quarx::Graphics
