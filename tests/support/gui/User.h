#pragma once

#include "foundation/geometry/Geometry.h"
#include "platform/robot/Robot.h"

#include <functional>
#include <string_view>

namespace Quarx::Platform {
class CView;
}

/// What a user does and sees, in programs that have a display. Each action returns when the program has handled it
/// and painted, so one that opens something modal returns only when that has ended: script it, or use `Later`.
namespace Quarx::Testing::User {

using Platform::Robot::EButton;
using Platform::Robot::Settle;

/// A pixel of the screen, from the top-left corner.
using ScreenPoint = Core::C2DPoint;

/// Where a pixel of the view, counted from its top-left corner, is on the screen. The view must be in a window.
ScreenPoint At(const Platform::CView* view, int x, int y);
ScreenPoint CenterOf(const Platform::CView* view);

void MoveTo(ScreenPoint point);
/// Always the first press of a new click.
void Press(EButton button = EButton::Left);
void Release(EButton button = EButton::Left);
/// A count of 2 is a double click.
void Click(ScreenPoint point, EButton button = EButton::Left, int count = 1);
void Drag(ScreenPoint from, ScreenPoint to, EButton button = EButton::Left);
/// Positive notches turn the wheel away from the user.
void Scroll(ScreenPoint point, int notches);

/// Keys are named as X names them: "a", "space", "Return", "Escape", "Tab", "Up", "Shift_L", "Alt_L", "Control_L".
void KeyDown(const char* name);
void KeyUp(const char* name);
/// Presses and releases a key, with a modifier key held if one is named.
void Stroke(const char* name, const char* modifier = nullptr);
/// ASCII only.
void Type(std::string_view text);

/// Presses the close button of the title bar.
void Close(Platform::CWindow* window);

/// 0xRRGGBB, once everything has been painted.
uint32_t PixelAt(ScreenPoint point);
/// What the screen shows in the view's place, row after row.
std::vector<uint32_t> PixelsOf(const Platform::CView* view);
/// What the screen shows there now, with nothing let in or painted first.
uint32_t PixelNowAt(ScreenPoint point);
std::vector<uint32_t> PixelsNowOf(const Platform::CView* view);
/// What the screen shows in the view's place once GTK has painted every window anew, as it does for windows that were
/// covered: each view drawn through the view tree.
std::vector<uint32_t> RepaintedPixelsOf(const Platform::CView* view);

/// [any] Runs the action from the UI thread's loop, so also inside the modal run that the test is about to start.
void Later(std::function<void()> action);

/// Runs the action in a turn of the UI thread's loop, and that turn to its end; nothing more.
void InATurn(const std::function<void()>& action);

/// Runs the UI thread's loop until the condition holds. The test fails when that takes a minute. Needs no display.
void RunUntil(const std::function<bool()>& condition);

} // namespace Quarx::Testing::User
