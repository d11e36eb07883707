/*
 * Lays out and draws a bar and its thumb in one box whose corner is at 0, 0. Sizes, margins and
 * centres give the bar's origin, the thumb's place and the total size, and these are worked out
 * anew on each call, not stored. Listeners copy the viewer's position and the widget's state into
 * the two drawers and invalidate what changes. Along the bar, whichever juts out further at the
 * start, bar or thumb, begins at 0 and the other is moved in.
 */
#include "widgets/looks/BarGraphics.h"

#include "foundation/core/Numbers.h"
#include "graphics/Simple2DRegion.h"

#include <algorithm>

namespace Quarx::DataModel::GUIWidgets {

using Core::C2DPoint;
using Core::C2DSize;

namespace {

/// Margins and centres come from skins and may be any number, so sums of them are made in 64 bits.
int Limit(int64_t pixels) {
    // A double holds sums of a few 32-bit numbers exactly, so nothing is lost before the clamp.
    return Core::SaturateToInt(static_cast<double>(pixels));
}

int64_t Excess(int64_t pixels, int64_t over) {
    return std::max<int64_t>(pixels - over, 0);
}

C2DPoint ResolveMiddlePixel(const C2DPoint& center, const C2DSize& size) {
    // The last pixel is the far end, not the size: 11 pixels run from 0 to 10, with 5 in the
    // middle.
    return ResolveCenter(center, {size.width - 1, size.height - 1});
}

/// The extent of two images that lie with their centres on one line.
int GetJointExtent(int64_t first, int64_t firstCenter, int64_t second, int64_t secondCenter) {
    // Adds the larger part beyond the line to the larger part before it. Extents 10 and 6 with
    // centres 2 and 4 give max(8, 2) + max(2, 4) = 12.
    return Limit(std::max(first - firstCenter, second - secondCenter) + std::max(firstCenter, secondCenter));
}

} // namespace

// The listeners are declared after the drawers, so they are built later and destroyed earlier than
// what their callbacks use. The image counts must be set before `UpdateState`, which limits its
// index by them.
CBarGraphics::CBarGraphics(const Controls::IParamViewer& viewer, const WidgetState& state, int imageCount)
    : m_viewer(viewer), m_state(state), m_positionListener(viewer.GetPositionChangedEvent(), [this] { UpdateValue(); }),
      m_reverseListener(viewer.GetReverseChangedEvent(), [this] { UpdateValue(); }),
      m_stateListener(state.GetValueChangedEvent(), [this] { UpdateState(); }) {
    for (auto* catalog : {&m_bar.GetUnlitImages(), &m_bar.GetLitImages(), &m_thumb.GetCatalog()})
        catalog->SetImageCount(imageCount);
    UpdateState();
    UpdateValue();
}

C2DPoint CBarGraphics::GetBarCenter() const {
    return ResolveMiddlePixel(m_barCenter, m_bar.GetSize());
}

C2DPoint CBarGraphics::GetThumbCenter() const {
    return ResolveMiddlePixel(m_thumbCenter, m_thumb.GetMaxImageSize());
}

int CBarGraphics::GetTravel() const {
    const int64_t length = m_bar.IsHorizontal() ? m_bar.GetSize().width : m_bar.GetSize().height;
    return Limit(length - m_bar.GetMarginBefore() - m_bar.GetMarginAfter());
}

C2DPoint CBarGraphics::GetBarOrigin() const {
    const C2DPoint bar = GetBarCenter();
    const C2DPoint thumb = GetThumbCenter();
    // The room that the bar itself offers before the thumb's centre at the top left. With a margin
    // of 4 and a thumb centre of 10, the bar starts at 6. On a vertical bar the top is the far
    // end, hence the margin after.
    const C2DPoint room =
        m_bar.IsHorizontal() ? C2DPoint(m_bar.GetMarginBefore(), bar.y) : C2DPoint(bar.x, m_bar.GetMarginAfter());
    return {Limit(Excess(thumb.x, room.x)), Limit(Excess(thumb.y, room.y))};
}

C2DPoint CBarGraphics::GetThumbPosition() const {
    const C2DPoint bar = GetBarCenter();
    const C2DPoint thumb = GetThumbCenter();
    // A vertical bar has its full value at the top, where y is smallest. The value is the one
    // stored in the bar drawer, so until `UpdateValue` replaces it, this answers the old place.
    const float fraction = m_bar.IsHorizontal() ? m_bar.GetValue() : 1 - m_bar.GetValue();
    // A travel of 80 pixels has the offsets 0 to 79, hence the minus one.
    const int way = Core::SaturateToInt((static_cast<float>(GetTravel()) - 1) * fraction + 0.5);
    if (m_bar.IsHorizontal())
        return {Limit(Excess(m_bar.GetMarginBefore(), thumb.x) + way), Limit(Excess(bar.y, thumb.y))};
    return {Limit(Excess(bar.x, thumb.x)), Limit(Excess(m_bar.GetMarginAfter(), thumb.y) + way)};
}

int CBarGraphics::GetOverhang(const C2DSize& thumb) const {
    // A vertical bar's "before" margin is at the bottom, yet counts against the thumb's top. Skins are laid out so.
    const int64_t length = m_bar.IsHorizontal() ? thumb.width : thumb.height;
    const int64_t center = m_bar.IsHorizontal() ? GetThumbCenter().x : GetThumbCenter().y;
    // Without a thumb nothing juts out, even if a centre was set that exceeds the margin.
    if (length == 0)
        return 0;
    return Limit(Excess(center, m_bar.GetMarginBefore()) + Excess(length - 1 - center, m_bar.GetMarginAfter()));
}

// A bar 100 wide with margins of 4 and a thumb 21 wide, centred at 10, has an overhang of 6 + 6
// and a total of 112. The thumb's last offset is 91, and 91 + 21 is 112 as well.
C2DSize CBarGraphics::GetTotalSize() const {
    const C2DSize bar = m_bar.GetSize();
    const C2DSize thumb = m_thumb.GetMaxImageSize();
    const int64_t overhang = GetOverhang(thumb);
    if (m_bar.IsHorizontal())
        return {Limit(bar.width + overhang),
                GetJointExtent(bar.height, GetBarCenter().y, thumb.height, GetThumbCenter().y)};
    return {GetJointExtent(bar.width, GetBarCenter().x, thumb.width, GetThumbCenter().x), Limit(bar.height + overhang)};
}

void CBarGraphics::SetSize(const C2DSize& size) {
    C2DGraphicsBase::SetSize(size);
    C2DSize bar = m_bar.GetSize();
    // This takes the thumb drawer's present size, while `GetTotalSize` takes the largest image, so
    // fit the thumb to its images first. Later changes to margins or centres do not resize the bar
    // until the next call.
    const int overhang = GetOverhang(m_thumb.GetSize());
    if (m_bar.IsHorizontal())
        bar.width = Limit(Excess(size.width, overhang));
    else
        bar.height = Limit(Excess(size.height, overhang));
    m_bar.SetSize(bar);
}

void CBarGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) {
    // The bar draws in its own coordinates, so the area is moved back by its origin. The thumb
    // comes second, to lie on top.
    const Graphics::CSimple2DRegion barRegion(GetDrawArea(region) + -Core::C2DVector(GetBarOrigin()));
    DrawAt(GetBarOrigin(), m_bar, surface, &barRegion);
    DrawAt(GetThumbPosition(), m_thumb, surface, nullptr);
}

bool CBarGraphics::HitsThumb(const C2DPoint& point) const {
    return HitTestAt(GetThumbPosition(), m_thumb, point);
}

bool CBarGraphics::HitTest(const C2DPoint& point) const {
    return HitTestAt(GetBarOrigin(), m_bar, point) || HitsThumb(point);
}

bool CBarGraphics::IsTransparent() const {
    // The bar alone can make the box opaque. Where the box is larger than the bar, by its layout
    // or by the size it was given, some of it may stay uncovered.
    const auto exceedsBar = [bar = m_bar.GetSize()](const C2DSize& size) {
        return size.width > bar.width || size.height > bar.height;
    };
    return m_bar.IsTransparent() || exceedsBar(GetTotalSize()) || exceedsBar(GetSize());
}

void CBarGraphics::UpdateValue() {
    // Invalidates the place that the thumb is about to leave, so it must come before the new value
    // is stored. The call at the end covers the new place.
    InvalidateThumb();
    m_bar.SetValue(static_cast<float>(m_viewer.GetPosition()));
    m_bar.SetReversed(m_viewer.IsReverse());
    InvalidateThumbAndBar();
}

void CBarGraphics::UpdateState() {
    const int index = std::min<int>(m_state.GetValue(), m_thumb.GetCatalog().GetImageCount() - 1);
    m_bar.SetImageIndex(index);
    m_thumb.SetImageIndex(index);
    InvalidateThumbAndBar();
}

void CBarGraphics::InvalidateThumbAndBar() {
    InvalidateThumb();
    InvalidateArea({GetBarOrigin(), m_bar.GetSize()});
}

} // namespace Quarx::DataModel::GUIWidgets
