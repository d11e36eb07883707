/*
 * Holds the edits and key tests that the input controls share. Single edits open a gesture and
 * close it again, while StepBy leaves it open for its caller to close. Key tests reduce an event
 * to a character, a direction or an end of the range.
 */
#include "widgets/input/ParamEditing.h"

#include "gui/macos/EventRecords.h"

namespace Quarx::DataModel::GUIWidgets {

namespace {

void EditInGesture(Controls::IParamControl& control, const auto& edit) {
    // Read before Capture, so that a gesture somebody else has opened, such as a drag, is left
    // open. The control is not touched again if the edit destroyed it.
    const bool wasOpen = control.IsCaptured();
    control.Capture();
    if (Survives(control, edit) && !wasOpen)
        control.Release();
}

} // namespace

// Fine mode stretches the range by the fine factor. With a range of 60 and a factor of 10, 6
// pixels move the position by 0.1, or by 0.01 in fine mode.
double PixelsToPosition(const Controls::IParamControl& control, double pixels, double pixelRange) {
    if (pixelRange == 0)
        return 0;
    return pixels / (control.IsFineMode() ? pixelRange * control.GetFineFactor() : pixelRange);
}

// With 5 visible steps, one step is 1 / 4 = 0.25. A count of zero or less is treated as
// continuous, and steps count as pixels. A single step leaves no way to move, so the change stays
// 0, yet the gesture is opened all the same.
void StepBy(Controls::IParamControl& control, double steps, double pixelRange) {
    const double count = control.GetVisibleStepsCount();
    double change = 0;
    if (count > 1)
        change = steps / (count - 1);
    else if (count <= 0)
        change = PixelsToPosition(control, steps, pixelRange);
    control.Capture();
    control.SetPosition(control.GetPosition() + change);
}

void TurnWheel(Controls::IParamControl& control, const GUI::IMouseWheelEvent& event, double pixelRange) {
    FollowShift(control, event);
    const auto step = [&] { StepBy(control, event.GetDelta(), pixelRange); };
    // The edit and the release both lie inside the check, as the fine mode is reset after them.
    if (Survives(control, [&] { EditInGesture(control, step); }))
        control.SetFineMode(false);
}

void GoToRangeEnd(Controls::IParamControl& control, double position) {
    EditInGesture(control, [&] { control.SetPosition(position); });
}

void ResetInGesture(Controls::IParamControl& control) {
    EditInGesture(control, [&] { control.ResetToDefault(); });
}

// Other keys give 0, which matches none of the characters compared with it. Only A to Z are
// lowered, so shortcuts work with either case.
char GetKeyCharacter(const GUI::IKeyEvent& event) {
    if (event.GetKeyCode() != GUI::kKeyCharacter)
        return 0;
    const int character = event.GetChar();
    return static_cast<char>(character >= 'A' && character <= 'Z' ? character - 'A' + 'a' : character);
}

bool IsArrowKey(const GUI::IKeyEvent& event) {
    // Relies on the codes of the four arrows lying together, from up to right.
    return event.GetKeyCode() >= GUI::kKeyUp && event.GetKeyCode() <= GUI::kKeyRight;
}

bool IsArrowOrPageKey(const GUI::IKeyEvent& event) {
    return IsArrowKey(event) || event.GetKeyCode() == GUI::kKeyPageUp || event.GetKeyCode() == GUI::kKeyPageDown;
}

std::optional<double> GetRangeEndOfKey(const GUI::IKeyEvent& event) {
    if (event.GetKeyCode() != GUI::kKeyCharacter)
        return std::nullopt;
    switch (GUI::Private::GetNamedKey(event)) {
    case GUI::Private::ENamedKey::kHome:
        return 0.0;
    case GUI::Private::ENamedKey::kEnd:
        return 1.0;
    default:
        return std::nullopt;
    }
}

bool IsEditingKey(const GUI::IKeyEvent& event) {
    const char character = GetKeyCharacter(event);
    // The optional is tested for having a value, so Home counts although its position is 0.
    return IsArrowOrPageKey(event) || GetRangeEndOfKey(event) || character == '+' || character == '-' ||
           character == kResetKey || character == kEditKey;
}

int GetSignKeyDirection(const Controls::IParamViewer& control, const GUI::IKeyEvent& event) {
    const char character = GetKeyCharacter(event);
    if (character != '+' && character != '-')
        return 0;
    // On a reversed control plus gives -1 and minus gives 1, so that plus still raises the value.
    return (character == '+') != control.IsReverse() ? 1 : -1;
}

} // namespace Quarx::DataModel::GUIWidgets
