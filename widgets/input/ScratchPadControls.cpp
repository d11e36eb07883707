/*
 * Turns mouse and key events on a pad into gestures and changes on three parameters. A change may
 * make a listener destroy the widget, so the answers of `Survives` and `CallOnEach` decide whether
 * a handler goes on to its base class or returns without touching the object again. The two halves
 * share the mouse's dragging flag: the key half reads it so that a key going up does not end the
 * gestures on x and y that a drag still holds.
 */
#include "widgets/input/ScratchPadControls.h"

#include "widgets/input/ParamEditing.h"

#include <algorithm>

namespace Quarx::DataModel::GUIWidgets {

using Controls::IParamControl;
using GUI::IKeyEvent;
using GUI::IMouseEvent;

namespace {

bool CallOnEach(std::initializer_list<IParamControl*> controls, auto operation) {
    // `all_of` stops at the first false, so once a call has cost the widget its life, the
    // remaining controls are not touched.
    return std::ranges::all_of(
        controls, [&](IParamControl* control) { return Survives(*control, [&] { (control->*operation)(); }); });
}

} // namespace

bool CScratchPadAxes::CaptureAll() {
    return CallOnEach({&m_x.control, &m_y.control, &m_z.control}, &IParamControl::Capture);
}

bool CScratchPadAxes::ResetAll() {
    return CallOnEach({&m_x.control, &m_y.control, &m_z.control}, &IParamControl::ResetToDefault);
}

bool CScratchPadAxes::ReleaseAll(bool dragging) {
    // During a drag the first operand is true without a call, so x and y stay captured and z alone
    // is released. The `&&` keeps z untouched if releasing x or y destroyed the widget.
    return (dragging || CallOnEach({&m_x.control, &m_y.control}, &IParamControl::Release)) &&
           CallOnEach({&m_z.control}, &IParamControl::Release);
}

void CScratchPadAxes::EditZ(const Core::C2DPoint& point) {
    if (m_fineEditEnabled)
        m_editor.Edit(m_z.control, point);
}

// The mouse

void CScratchPadMouseControl::FollowShiftOnXAndY(const IMouseEvent& event) {
    FollowShift(m_x.control, event);
    FollowShift(m_y.control, event);
}

void CScratchPadMouseControl::StartDrag(const IMouseEvent& event) {
    FollowShiftOnXAndY(event);
    m_xDrag.Start(event.GetPosition().x);
    // Pixels count downwards while the position is to rise upwards, hence the minus: from y 100 to
    // y 90 the drag goes from -100 to -90, which is +10. `OnMouseDrag` must negate in the same
    // way.
    m_yDrag.Start(-static_cast<double>(event.GetPosition().y));
    // The flag is set last and only if the widget is still there, since it is a member. Its own
    // listeners may destroy the widget too, which is why the caller wraps all of this in
    // `Survives`.
    if (CallOnEach({&m_x.control, &m_y.control}, &IParamControl::Capture))
        m_dragging.SetValue(true);
}

void CScratchPadMouseControl::OnLeftButtonDown(const IMouseEvent& event) {
    // A click with the reset modifier is a complete gesture at once. It leaves `m_dragging` false,
    // so the moves that follow do nothing and the button's release does not release x and y a
    // second time.
    const bool alive = event.IsKeyPressed(m_resetModifier) ? CaptureAll() && ResetAll() && ReleaseAll(false)
                                                           : Survives(m_x.control, [&] { StartDrag(event); });
    if (alive)
        CMouseTarget::OnLeftButtonDown(event);
}

void CScratchPadMouseControl::OnMouseDrag(const IMouseEvent& event) {
    if (!m_dragging.GetValue())
        return;
    FollowShiftOnXAndY(event);
    const Core::C2DPoint point = event.GetPosition();
    // x may take the widget with it, so y moves only if x's change was survived.
    if (Survives(m_x.control, [&] { m_xDrag.MoveTo(point.x, m_x.pixelRange); }) &&
        Survives(m_y.control, [&] { m_yDrag.MoveTo(-static_cast<double>(point.y), m_y.pixelRange); }))
        CMouseTarget::OnMouseMove(event);
}

void CScratchPadMouseControl::OnLeftButtonUp(const IMouseEvent& event) {
    if (m_dragging.GetValue() && !CallOnEach({&m_x.control, &m_y.control}, &IParamControl::Release))
        return;
    FollowShiftOnXAndY(event);
    // Cleared only after x and y are released, so a listener to those releases still sees the drag
    // as on.
    if (Survives(m_x.control, [&] { m_dragging.SetValue(false); }))
        CMouseTarget::OnLeftButtonUp(event);
}

void CScratchPadMouseControl::OnLeftDoubleClick(const IMouseEvent& event) {
    EditZ(event.GetPosition());
    CMouseTarget::OnLeftDoubleClick(event);
}

void CScratchPadMouseControl::OnRightButtonDown(const IMouseEvent& event) {
    // The gestures stay open until the right button goes up, where `ReleaseAll` ends them.
    if (CaptureAll() && ResetAll())
        CMouseTarget::OnRightButtonDown(event);
}

void CScratchPadMouseControl::OnRightButtonUp(const IMouseEvent& event) {
    if (ReleaseAll(m_dragging.GetValue()))
        CMouseTarget::OnRightButtonUp(event);
}

void CScratchPadMouseControl::OnMouseWheel(const GUI::IMouseWheelEvent& event) {
    if (!m_zEnabled || Survives(m_z.control, [&] { TurnWheel(m_z.control, event, m_z.pixelRange); }))
        CMouseTarget::OnMouseWheel(event);
}

// The keys

bool CScratchPadKeyboardControl::AcceptsKey(const IKeyEvent& event) {
    return IsEditingKey(event) || CKeyboardTarget::AcceptsKey(event);
}

void CScratchPadKeyboardControl::FollowShiftOnAll(const IKeyEvent& event) {
    for (const SAxis* axis : {&m_x, &m_y, &m_z})
        FollowShift(axis->control, event);
}

void CScratchPadKeyboardControl::Step(const SAxis& axis, double steps) {
    // Set before the step, because `StepBy` may destroy this object. The flag tells `OnKeyUp` that
    // there is a gesture to close.
    m_stepping = true;
    StepBy(axis.control, steps, axis.pixelRange);
}

// Nothing here touches the object after a step or a reset, as it may be gone by then; `OnKeyDown`
// finds out through `Survives`.
void CScratchPadKeyboardControl::HandleKey(const IKeyEvent& event) {
    const double count = event.IsKeyEvent();
    switch (event.GetKeyCode()) {
    case GUI::kKeyLeft:
        return Step(m_x, -count);
    case GUI::kKeyRight:
        return Step(m_x, count);
    case GUI::kKeyDown:
        return Step(m_y, -count);
    case GUI::kKeyUp:
        return Step(m_y, count);
    case GUI::kKeyPageDown:
        return Step(m_y, -count * m_y.control.GetStepMultiplier());
    case GUI::kKeyPageUp:
        return Step(m_y, count * m_y.control.GetStepMultiplier());
    }
    // With z disabled, plus and minus end in the next branch and do nothing.
    if (const int direction = GetSignKeyDirection(m_z.control, event); direction && m_zEnabled)
        Step(m_z, count * direction);
    else if (direction)
        return;
    else if (GetKeyCharacter(event) == kResetKey)
        ResetAll();
    else if (GetKeyCharacter(event) == kEditKey)
        EditZ({m_widget.GetSize().width / 2, m_widget.GetSize().height / 2});
}

void CScratchPadKeyboardControl::OnKeyDown(const IKeyEvent& event) {
    FollowShiftOnAll(event);
    if (Survives(m_x.control, [&] { HandleKey(event); }))
        CKeyboardTarget::OnKeyDown(event);
}

void CScratchPadKeyboardControl::OnKeyUp(const IKeyEvent& event) {
    // The exchange clears the flag before the release, which may destroy the object. With two
    // arrows held, the first to go up ends the gestures and the second finds false. D never sets
    // the flag, so on its own it releases nothing.
    if (AcceptsKey(event) && std::exchange(m_stepping, false) && !ReleaseAll(m_mouse.GetDragging().GetValue()))
        return;
    FollowShiftOnAll(event);
    CKeyboardTarget::OnKeyUp(event);
}

} // namespace Quarx::DataModel::GUIWidgets
