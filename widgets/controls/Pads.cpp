/*
 * Wires the pads' parameters to mouse and keyboard, and keeps the joystick's pushed look and pixel
 * ranges in step with its dragging and size.
 */
#include "widgets/controls/Pads.h"

namespace Quarx::DataModel::GUIWidgets {

CGUIParamMouseCoordinates::CGUIParamMouseCoordinates(ICaptureParam* x, ICaptureParam* y)
    : m_x(x), m_y(y), m_mouse(CLightWidget::GetUserMouseTarget(), m_graphics, m_x, m_y) {
    ConnectGraphics();
}

CXYZPad::CXYZPad(ICaptureParam* x, ICaptureParam* y, ICaptureParam* z)
    : m_x(x), m_y(y), m_z(z), m_mouse(CLightWidget::GetUserMouseTarget(), *this, m_x, m_y, m_z),
      m_keyboard(CLightWidget::GetUserKeyboardTarget(), *this, m_x, m_y, m_z, m_mouse) {
    SetAutoFocus(true);
}

CGUIImageParamJoystick::CGUIImageParamJoystick(ICaptureParam* x, ICaptureParam* y, ICaptureParam* z)
    : CXYZPad(x, y, z) {
    const Core::TIConstValue<bool>& dragging = GetUserMouseTarget().GetDragging();
    m_dragListener = {dragging.GetValueChangedEvent(), [this, &dragging] { m_state.SetPushed(dragging.GetValue()); }};
    // The size and margin listeners report only later changes, so the first ranges are set here.
    UpdateDragArea();
    ConnectGraphics();
}

void CGUIImageParamJoystick::SetZEnabled(bool enabled) {
    CXYZPad::SetZEnabled(enabled);
    GetZControl().Enable(enabled);
    SetFineEditEnabled(enabled);
}

// With a travel 80 pixels wide, a drag of 80 pixels covers the whole range of x, which keeps the
// handle under the pointer.
void CGUIImageParamJoystick::UpdateDragArea() {
    SetXPixelRange(m_graphics.GetTravel().width);
    SetYPixelRange(m_graphics.GetTravel().height);
}

} // namespace Quarx::DataModel::GUIWidgets
