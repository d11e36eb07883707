/*
 * Turns mouse and key events into a held state and, from that, into parameter steps, actions or a
 * momentary switch. CPushUserControl tracks the hold; its subclasses supply OnHeldChanged, Press
 * or Release. Callbacks run inside Survives, and once that answers false no member is touched any
 * more.
 */
#include "widgets/input/ButtonUserControls.h"

#include "datamodel/Helpers.h"
#include "widgets/input/ParamEditing.h"

#include <cmath>

namespace Quarx::DataModel::GUIWidgets {

using GUI::IKeyEvent;
using GUI::IMouseEvent;

namespace {

/// Unlike a knob, a button takes it in lower case only.
bool IsButtonResetKey(const IKeyEvent& event) {
    return event.GetKeyCode() == GUI::kKeyCharacter && event.GetChar() == kResetKey;
}

} // namespace

// Holding

void CPushUserControl::SetHeld(bool held) {
    // Only a real change gets through, so OnHeldChanged sees holds and releases in turn. The
    // callback may itself change the hold, which is why the state is set from m_held and not from
    // the argument.
    if (StoreIfChanged(m_held, held) && Survives([&] { OnHeldChanged(held); }))
        m_state.SetPushed(m_held);
}

// Forgets a hold saved by OnMouseLeave, so that coming back after the button went up does not
// press again. It counts as a click only on an enabled widget.
void CPushUserControl::LetGo(bool onWidget) {
    m_heldOnLeave = false;
    if (m_held)
        Release(onWidget && m_widget.IsEnabled());
}

bool CPushUserControl::IsPushKey(const IKeyEvent& event) const {
    return event.GetKeyCode() == GUI::kKeyReturn || IsArrowOrPageKey(event);
}

void CPushUserControl::OnLeftButtonDown(const IMouseEvent& event) {
    if (Survives([&] { Press(); }))
        CMouseTarget::OnLeftButtonDown(event);
}

void CPushUserControl::OnLeftButtonUp(const IMouseEvent& event) {
    if (Survives([&] { LetGo(m_widget.IsMouseOver()); }))
        CMouseTarget::OnLeftButtonUp(event);
}

// Plays the second press of a quick pair as a full click, so fast clicking loses no steps.
void CPushUserControl::OnLeftDoubleClick(const IMouseEvent& event) {
    if (Survives([&] { OnLeftButtonDown(event); }) && Survives([&] { OnLeftButtonUp(event); }))
        CMouseTarget::OnLeftDoubleClick(event);
}

void CPushUserControl::OnMouseEnter(const IMouseEvent& event) {
    if (Survives([&] { SetHeld(m_heldOnLeave); }))
        CMouseTarget::OnMouseEnter(event);
}

void CPushUserControl::OnMouseLeave(const GUI::IEvent& event) {
    // Saved before the hold is dropped; OnMouseEnter takes it up again if the button is still
    // down.
    m_heldOnLeave = m_held;
    if (Survives([&] { SetHeld(false); }))
        CMouseTarget::OnMouseLeave(event);
}

bool CPushUserControl::AcceptsKey(const IKeyEvent& event) {
    return IsPushKey(event) || CKeyboardTarget::AcceptsKey(event);
}

void CPushUserControl::OnKeyDown(const IKeyEvent& event) {
    // A repeated key-down while held does not press again.
    if (!IsPushKey(event) || m_held || Survives([&] { Press(); }))
        CKeyboardTarget::OnKeyDown(event);
}

void CPushUserControl::OnKeyUp(const IKeyEvent& event) {
    // A key has no place, so its release counts as on the widget wherever the pointer is.
    if (!IsPushKey(event) || Survives([&] { LetGo(true); }))
        CKeyboardTarget::OnKeyUp(event);
}

// The parameter button

void CButtonUserControl::OnLeftButtonDown(const IMouseEvent& event) {
    FollowShift(m_control, event);
    // No hold begins here, so the matching button-up finds nothing to release.
    if (event.IsKeyPressed(m_resetModifier))
        ResetInGesture(m_control);
    else
        CPushUserControl::OnLeftButtonDown(event);
}

void CButtonUserControl::OnLeftButtonUp(const IMouseEvent& event) {
    FollowShift(m_control, event);
    CPushUserControl::OnLeftButtonUp(event);
}

void CButtonUserControl::OnRightButtonDown(const IMouseEvent&) {
    m_control.Capture();
    m_control.ResetToDefault();
}

void CButtonUserControl::OnRightButtonUp(const IMouseEvent&) {
    // While the button is held, the capture is left alone; the end of the hold goes through
    // OnHeldChanged.
    if (!IsHeld())
        m_control.Release();
}

bool CButtonUserControl::AcceptsKey(const IKeyEvent& event) {
    return IsButtonResetKey(event) || CPushUserControl::AcceptsKey(event);
}

void CButtonUserControl::OnKeyDown(const IKeyEvent& event) {
    if (IsButtonResetKey(event))
        m_control.ResetToDefault();
    else
        CPushUserControl::OnKeyDown(event);
}

void CButtonUserControl::Release(bool click) {
    // The step is taken before the hold ends, so the parameter changes within the gesture.
    if (!click || Survives([&] { GoToNextStep(); }))
        SetHeld(false);
}

void CButtonUserControl::OnHeldChanged(bool held) {
    ForwardGesture(m_control, held);
}

// Rounds to the nearest step and goes one further. With 4 steps the last is 3; position 0.4 is
// step 1 and becomes 2/3. At position 1 it returns to 0 when looping and otherwise stays. A single
// step leaves nothing to do and would divide by zero.
void CButtonUserControl::GoToNextStep() {
    const double lastStep = std::trunc(m_control.GetVisibleStepsCount()) - 1;
    if (lastStep <= 0)
        return;
    const double step = std::trunc(lastStep * m_control.GetPosition() + 0.5);
    if (step < lastStep)
        m_control.SetPosition((step + 1) / lastStep);
    else if (m_loop)
        m_control.SetPosition(0);
}

// The action button

void CActionButtonUserControl::Press() {
    // Press and Release test m_executeOnPress in opposite ways, so one click executes once.
    // Enabled is tested here because LetGo does so only for releases.
    if (Survives([&] { SetHeld(true); }) && m_executeOnPress && m_widget.IsEnabled())
        Execute();
}

void CActionButtonUserControl::Release(bool click) {
    if (Survives([&] { SetHeld(false); }) && click && !m_executeOnPress)
        Execute();
}

void CActionButtonUserControl::Execute() {
    m_control.Capture();
    if (Survives([&] { m_control.GetConnectedAction()->Execute(); }))
        m_control.Release();
}

// The switch

void CToggleSwitchUserControl::OnHeldChanged(bool held) {
    if (held) {
        m_control.Capture();
        m_control.SetPosition(1);
    } else if (Survives([&] { m_control.SetPosition(0); })) {
        m_control.Release();
    }
}

} // namespace Quarx::DataModel::GUIWidgets
