/*
 * Turns mouse and key events into edits of one parameter. A left press anchors a drag and opens
 * the gesture, moves are passed to the drag, and the button's release closes the gesture. Keys
 * step the position and close their gesture on key up, unless the mouse is dragging, since the
 * gesture then belongs to the mouse. An edit may destroy these objects, so members used after one
 * are guarded by Survives.
 */
#include "widgets/input/KnobControls.h"

#include "widgets/input/ParamEditing.h"

namespace Quarx::DataModel::GUIWidgets {

using GUI::IKeyEvent;
using GUI::IMouseEvent;

// The knob's mouse

double CParamKnobMouseControl::GetCoordinate(const IMouseEvent& event) const {
    // Pixels grow downwards, so y is negated to make an upward drag raise the position: from y 100
    // to 90 the coordinate goes from -100 to -90, a change of +10.
    return m_horizontal ? event.GetPosition().x : -static_cast<double>(event.GetPosition().y);
}

void CParamKnobMouseControl::OnLeftButtonDown(const IMouseEvent& event) {
    // Comes before the drag starts, because Start records the fine mode.
    FollowShift(m_control, event);
    if (IsResetClick(event))
        return ResetInGesture(m_control);
    m_dragging = true;
    m_drag.Start(GetCoordinate(event));
    m_control.Capture();
    m_state.SetPushed(true);
}

void CParamKnobMouseControl::OnMouseDrag(const IMouseEvent& event) {
    // A press that reset the parameter started no drag, so the moves after it are ignored.
    if (!m_dragging)
        return;
    FollowShift(m_control, event);
    m_drag.MoveTo(GetCoordinate(event), m_pixelRange);
}

void CParamKnobMouseControl::OnLeftButtonUp(const IMouseEvent& event) {
    FollowShift(m_control, event);
    // Cleared before the release, after which this object may be gone.
    m_dragging = false;
    if (Survives(m_control, [&] { m_control.Release(); }))
        m_state.SetPushed(false);
}

void CParamKnobMouseControl::OnLeftDoubleClick(const IMouseEvent& event) {
    m_editor.Edit(m_control, event.GetPosition());
}

void CParamKnobMouseControl::OnRightButtonDown(const IMouseEvent&) {
    m_control.Capture();
    m_control.ResetToDefault();
}

void CParamKnobMouseControl::OnRightButtonUp(const IMouseEvent&) {
    // During a left drag the gesture stays open until the left button comes up.
    if (!m_dragging)
        m_control.Release();
}

void CParamKnobMouseControl::OnMouseWheel(const GUI::IMouseWheelEvent& event) {
    TurnWheel(m_control, event, m_pixelRange);
}

// The slider's mouse

void CParamSliderMouseTarget::OnLeftButtonDown(const IMouseEvent& event) {
    // The jump comes first, so that the inherited handler anchors its drag at the new position. A
    // reset click skips it, and goes straight to the reset.
    const Core::C2DPoint point = event.GetPosition();
    if (!m_graphics.HitsThumb(point) && !IsResetClick(event)) {
        m_control.Capture();
        if (!Survives(m_control, [&] { m_control.SetPosition(PointToPosition(point)); }))
            return;
    }
    CParamKnobMouseControl::OnLeftButtonDown(event);
}

// The result is not limited to 0..1, as a point in the margins lies beyond the travel. With a
// travel of 100 and a margin of 5, a point 55 into a horizontal bar gives 0.5, and one 30 down a
// vertical bar gives 1 - 0.25 = 0.75.
double CParamSliderMouseTarget::PointToPosition(const Core::C2DPoint& point) const {
    const double travel = m_graphics.GetTravel();
    if (travel <= 0)
        return 0;
    const CMultiBitmapLinearDrawer& bar = m_graphics.GetBarDrawer();
    const Core::C2DVector inBar(m_graphics.GetBarOrigin(), point);
    if (bar.IsHorizontal())
        return (static_cast<double>(inBar.dx) - bar.GetMarginBefore()) / travel;
    return 1 - (static_cast<double>(inBar.dy) - bar.GetMarginAfter()) / travel;
}

// The keys

bool CParamKnobKeyboardControl::AcceptsKey(const IKeyEvent& event) {
    // Shift edits nothing itself, but has to arrive here to switch the fine mode.
    return IsEditingKey(event) || event.GetKeyCode() == GUI::kKeyShift || CKeyboardTarget::AcceptsKey(event);
}

// Zero means that the key is not a stepping key.
double CParamKnobKeyboardControl::GetSteps(const IKeyEvent& event) const {
    switch (event.GetKeyCode()) {
    case GUI::kKeyUp:
    case GUI::kKeyRight:
        return 1;
    case GUI::kKeyDown:
    case GUI::kKeyLeft:
        return -1;
    case GUI::kKeyPageUp:
        return m_control.GetStepMultiplier();
    case GUI::kKeyPageDown:
        return -m_control.GetStepMultiplier();
    default:
        return GetSignKeyDirection(m_control, event);
    }
}

void CParamKnobKeyboardControl::OnKeyDown(const IKeyEvent& event) {
    FollowShift(m_control, event);
    if (const double steps = GetSteps(event); steps != 0) {
        // StepBy leaves the gesture open, and this flag tells OnKeyUp to close it. It is set first
        // because the step may destroy this object.
        m_stepping = true;
        StepBy(m_control, steps * event.IsKeyEvent(), m_pixelRange);
    } else if (const std::optional<double> end = GetRangeEndOfKey(event)) {
        GoToRangeEnd(m_control, *end);
    } else if (GetKeyCharacter(event) == kResetKey) {
        m_control.ResetToDefault();
    } else if (GetKeyCharacter(event) == kEditKey) {
        m_editor.Edit(m_control, {});
    }
}

void CParamKnobKeyboardControl::OnKeyUp(const IKeyEvent& event) {
    FollowShift(m_control, event);
    // The flag is cleared even when the mouse is dragging and keeps the gesture.
    if (AcceptsKey(event) && std::exchange(m_stepping, false) && !m_mouse.IsDragging())
        m_control.Release();
}

} // namespace Quarx::DataModel::GUIWidgets
