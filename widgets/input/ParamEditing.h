#pragma once

#include "datamodel/controls/ParamControl.h"
#include "gui/input/Event.h"

#include <optional>

// What the input handlers share. Whoever listens to a parameter may destroy the widget that changes it, so a handler
// that has more to do after a change asks `Survives`.

namespace Quarx::DataModel::GUIWidgets {

/// Does something, and answers whether the control, and so its widget, is still there.
bool Survives(const Controls::IParamViewer& control, const auto& operation) {
    const Core::CLifetime::Watcher watcher = control.GetPositionChangedEvent().WatchLifetime();
    operation();
    return !watcher.expired();
}

/// Fine mode is on while shift is held.
void FollowShift(Controls::IParamControl& control, const auto& event) {
    control.SetFineMode(event.IsKeyPressed(GUI::kModifierShift));
}

/// The change of position for a drag of so many pixels in the control's present mode; 0 when the pixel range is.
double PixelsToPosition(const Controls::IParamControl& control, double pixels, double pixelRange);

/// Opens the gesture, and moves by so many visible steps or, on a continuous parameter, pixels.
void StepBy(Controls::IParamControl& control, double steps, double pixelRange);

/// Each is one gesture, or part of the one that is open.
void TurnWheel(Controls::IParamControl& control, const GUI::IMouseWheelEvent& event, double pixelRange);
void ResetInGesture(Controls::IParamControl& control);
void GoToRangeEnd(Controls::IParamControl& control, double position);

/// The character of a character key in lower case, and 0 for other keys.
char GetKeyCharacter(const GUI::IKeyEvent& event);
inline constexpr char kResetKey = 'd';
inline constexpr char kEditKey = 'e';

/// Home and End: the position of the end of the range that the key goes to, or nothing for other keys.
std::optional<double> GetRangeEndOfKey(const GUI::IKeyEvent& event);

bool IsArrowKey(const GUI::IKeyEvent& event);
bool IsArrowOrPageKey(const GUI::IKeyEvent& event);
/// Those two kinds, Home, End, plus, minus, and the keys that reset and edit.
bool IsEditingKey(const GUI::IKeyEvent& event);

/// 1 or -1: the way in which the position moves so that plus raises the value and minus lowers it. 0 for other keys.
int GetSignKeyDirection(const Controls::IParamViewer& control, const GUI::IKeyEvent& event);

} // namespace Quarx::DataModel::GUIWidgets
