/*
 * Splits the bar into four spans along its direction of growth: the margin before, the lit part,
 * the unlit part and the margin after. DrawSpan clips each one to the box and copies the matching
 * part of the lit or unlit image to the same place.
 */
#include "graphics/drawers/MultiBitmapLinearDrawer.h"

#include "graphics/NativeGeometry.h"

#include <algorithm>

namespace Quarx::DataModel::GUIWidgets {

Core::C2DSize CMultiBitmapLinearDrawer::GetMaxImageSize() const {
    const Core::C2DSize lit = m_litImages.GetMaxImageSize();
    const Core::C2DSize unlit = m_unlitImages.GetMaxImageSize();
    return {std::max(lit.width, unlit.width), std::max(lit.height, unlit.height)};
}

int CMultiBitmapLinearDrawer::GetLitLength(int length) const {
    // Adding 0.5 before truncating rounds to the nearest pixel: 10 pixels at 0.25 give 3.
    return Graphics::TruncateToInt(static_cast<float>(length) * m_value + 0.5);
}

void CMultiBitmapLinearDrawer::DrawSpan(Graphics::IDrawSurface& surface, bool lit, int64_t start, int64_t length) {
    const auto [width, height] = GetSize();
    const int64_t extent = m_horizontal ? width : height;
    const auto from = static_cast<int>(std::clamp<int64_t>(start, 0, extent));
    // The end is never below the start, so a negative length gives an empty span.
    const auto to = static_cast<int>(std::clamp<int64_t>(start + length, from, extent));
    // Vertical bars are measured from the bottom: in a height of 100, the span from 10 to 40
    // starts at y 60.
    const Core::C2DRectangle part = m_horizontal ? Core::C2DRectangle(from, 0, to - from, height)
                                                 : Core::C2DRectangle(0, height - to, width, to - from);
    (lit ? GetLitImages() : GetUnlitImages()).DrawPart(m_imageIndex, surface, part, part.origin);
}

void CMultiBitmapLinearDrawer::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*) {
    const int64_t extent = m_horizontal ? GetSize().width : GetSize().height;
    // An extent of 100 with margins of 10 and 20 leaves 70. At 0.5 the spans meet at 10, 45 and
    // 80.
    const int64_t travel = extent - m_marginBefore - m_marginAfter;
    const int64_t litLength = GetLitLength(static_cast<int>(travel));
    DrawSpan(surface, m_value != 0, 0, m_marginBefore);
    DrawSpan(surface, true, m_marginBefore, litLength);
    DrawSpan(surface, false, m_marginBefore + litLength, travel - litLength);
    DrawSpan(surface, m_value == 1, extent - m_marginAfter, m_marginAfter);
}

bool CMultiBitmapLinearDrawer::HitTest(const Core::C2DPoint& point) const {
    const auto [width, height] = m_unlitImages.GetImageSize(m_imageIndex);
    // The boundary comes from the unlit image's size, not from the box.
    const bool lit = m_horizontal ? point.x < GetLitLength(width) : point.y >= int64_t{height} - GetLitLength(height);
    return (lit ? m_litImages : m_unlitImages).HitTest(m_imageIndex, point);
}

bool CMultiBitmapLinearDrawer::IsTransparent() const {
    // Either image may be showing, so both must hide the box, whichever way round they are used.
    return !m_litImages.Hides(m_imageIndex, GetBox()) || !m_unlitImages.Hides(m_imageIndex, GetBox());
}

} // namespace Quarx::DataModel::GUIWidgets
