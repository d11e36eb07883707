/*
 * Draws one image whose centre follows the positions of two viewers. Image, margin, centre, size
 * and position changes all lead to PlaceHandle, which works out the rectangle in m_handle; Draw
 * and HitTest only read it. A change of look just redraws, because the normal look's size places
 * the others too.
 */
#include "widgets/looks/ImageJoystickGraphics.h"

#include "foundation/core/Numbers.h"
#include "graphics/Simple2DRegion.h"

namespace Quarx::DataModel::GUIWidgets {

using Core::C2DVector;
using Core::SaturateToInt;

CImageJoystickGraphics::CImageJoystickGraphics(const CPushableWidgetState& state, const Controls::IParamViewer& x,
                                               const Controls::IParamViewer& y)
    : m_state(state), m_x(x), m_y(y) {
}

void CImageJoystickGraphics::SetImage(int index, const Graphics::ISharedImage& image,
                                      const Graphics::ISharedBitmap* mask) {
    m_images.SetImage(index, image, mask);
    PlaceHandle();
}

void CImageJoystickGraphics::SetAlphaImage(int index, const Graphics::ISharedImage& image,
                                           const Graphics::ISharedBitmap* mask, uint8_t opacity) {
    m_images.SetAlphaImage(index, image, mask, opacity);
    PlaceHandle();
}

void CImageJoystickGraphics::SetMargins(const Core::C2DSize& margins) {
    if (std::exchange(m_margins, margins) == margins)
        return;
    // The handle is placed before the event fires, so listeners find it at its new place. Equal
    // margins have already returned and notify nobody.
    PlaceHandle();
    Invalidate();
    m_marginsChanged.Notify();
}

Core::C2DSize CImageJoystickGraphics::GetTravel() const {
    // A width of 100 with margins of 10 leaves 80. The factor 2.0 moves the sum to floating point,
    // so that huge margins saturate instead of overflowing an int.
    return {SaturateToInt(GetSize().width - 2.0 * m_margins.width),
            SaturateToInt(GetSize().height - 2.0 * m_margins.height)};
}

void CImageJoystickGraphics::SetHandleCenter(const Core::C2DPoint& center) {
    m_handleCenter = center;
    PlaceHandle();
}

void CImageJoystickGraphics::PlaceHandle() {
    const Core::C2DSize travel = GetTravel();
    // Screen y grows downwards, hence the 1 - y: with a travel of 80, position 0.25 gives 60.5
    // before conversion.
    const C2DVector way(SaturateToInt(travel.width * m_x.GetPosition() + 0.5),
                        SaturateToInt(travel.height * (1 - m_y.GetPosition()) + 0.5));
    const Core::C2DPoint corner =
        Core::C2DPoint(m_margins.width, m_margins.height) + way + -C2DVector(GetHandleCenter());
    // The exchange returns the old rectangle, so both the area left and the area entered are
    // redrawn.
    InvalidateArea(std::exchange(m_handle, {corner, GetImageSize()}));
    InvalidateArea(m_handle);
}

void CImageJoystickGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) {
    const Core::C2DRectangle area = region ? region->GetIntersectionBounds(m_handle) : m_handle;
    // Subtracting the handle's origin turns the area into image coordinates; its own origin
    // remains the target on the surface.
    if (!area.IsEmpty())
        m_images.DrawPart(m_state.GetValue(), surface, area + -C2DVector(m_handle.origin), area.origin);
}

bool CImageJoystickGraphics::HitTest(const Core::C2DPoint& point) const {
    return m_images.HitTest(m_state.GetValue(), point + -C2DVector(m_handle.origin));
}

} // namespace Quarx::DataModel::GUIWidgets
