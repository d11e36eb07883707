/*
 * Maps the hovering pointer to two positions and then passes the move on, also when it lies
 * outside the area.
 */
#include "widgets/input/MouseCoordinatesMouseControl.h"

#include "widgets/input/ParamEditing.h"

namespace Quarx::DataModel::GUIWidgets {

namespace {

/// Answers whether the control has survived.
bool SetToPixel(Controls::IParamControl& control, int pixel, int extent) {
    // Dividing by extent - 1 lets the last pixel reach 1: pixel 100 of 101 gives 1. An extent
    // below 2 has no such span.
    return extent < 2 || Survives(control, [&] { control.SetPosition(pixel / (extent - 1.0)); });
}

} // namespace

void CMouseCoordinatesMouseControl::OnMouseMove(const GUI::IMouseEvent& event) {
    const Core::C2DSize size = m_area.GetSize();
    const Core::C2DPoint point = event.GetPosition();
    // If setting x destroys the control, neither y nor the base is touched.
    if (!point.IsInside({{}, size}) ||
        (SetToPixel(m_x, point.x, size.width) && SetToPixel(m_y, size.height - 1 - point.y, size.height)))
        CMouseTarget::OnMouseMove(event);
}

} // namespace Quarx::DataModel::GUIWidgets
