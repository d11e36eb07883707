/*
 * Drives a program through robot input and reads the result back from the screen. `MoveTo` and
 * `Type`, for example, settle before the input, so that it meets a program at rest, and again
 * after it, so that its effects are there on return. View positions go through `At`, which gives
 * the screen pixels used both for clicking and for reading. `Later`, `InATurn` and `RunUntil` work
 * on the main run loop itself and do not settle.
 */
#include "tests/support/gui/User.h"

#include "platform/ui/Application.h"
#include "platform/ui/RunLoop.h"
#include "platform/ui/Window.h"
#include "platform/ui/gtk/WindowPeer.h"
#include "platform/ui/runtime/NativeClass.h"

#include <chrono>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <thread>

namespace Quarx::Testing::User {
namespace {

namespace Robot = Platform::Robot;

constexpr Platform::PlainMessage kRun{"run"};

class CAction : public Platform::CObject {
public:
    static Platform::CClass* StaticClass() {
        // Built and registered on the first call only. Binding `kRun` to `Run` is what lets
        // `Perform` in `Later` reach the stored action.
        static auto* const actionClass =
            Platform::TNativeClass<CAction>("TestAction", CObject::StaticClass()).Bind<&CAction::Run>(kRun).Register();
        return actionClass;
    }

    void Run() { action(); }

    std::function<void()> action;
};

// Fractions are cut off: a view 99.7 wide counts as 99 pixels.
Core::C2DSize SizeOf(const Platform::CView* view) {
    return {static_cast<int>(view->GetFrame().size.width), static_cast<int>(view->GetFrame().size.height)};
}

void ChangeButton(EButton button, bool down) {
    Robot::SetButton(button, down);
    Settle();
}

// Does not settle, so that `Stroke` can queue several changes in a row. An unknown name fails the
// test, but the caller goes on.
void SetKey(const char* name, bool down) {
    EXPECT_TRUE(Robot::SetKey(name, down)) << "no such key: " << name;
}

} // namespace

ScreenPoint At(const Platform::CView* view, int x, int y) {
    // Screen coordinates of the toolkit grow upwards, those of `ScreenPoint` downwards, so the
    // view's top edge is its `MaxY` and has to be flipped. On a screen 1080 high, a top edge at
    // 900 lies 180 from the top, and y = 5 gives 185.
    const Platform::UIRect rect = view->ConvertToWindow(view->GetBounds());
    const Platform::UIPoint corner = view->GetWindow()->ConvertToScreen({rect.origin.x, rect.MaxY()});
    const double screenHeight = Platform::CApplication::GetShared().GetScreenFrame().size.height;
    return {static_cast<int>(corner.x) + x, static_cast<int>(screenHeight - corner.y) + y};
}

ScreenPoint CenterOf(const Platform::CView* view) {
    return At(view, SizeOf(view).width / 2, SizeOf(view).height / 2);
}

void MoveTo(ScreenPoint point) {
    Settle();
    Robot::MovePointer(point.x, point.y);
    Settle();
}

void Press(EButton button) {
    // Keeps this press from counting as the second of a double click when another click came just
    // before.
    Robot::SetClicksCombine(false);
    ChangeButton(button, true);
}

void Release(EButton button) {
    ChangeButton(button, false);
}

/// The release is queued with the press, so that it also comes when the press opens something modal.
void Click(ScreenPoint point, EButton button, int count) {
    MoveTo(point);
    for (int click = 0; click < count; ++click) {
        // For a count of 2 the flag is false, then true: the second press joins the first, but the
        // first joins nothing earlier.
        Robot::SetClicksCombine(click > 0);
        Robot::SetButton(button, true);
        Release(button);
    }
}

// The moves settle while the button is down, so the program handles the press before the motion,
// and the motion before the release.
void Drag(ScreenPoint from, ScreenPoint to, EButton button) {
    MoveTo(from);
    Press(button);
    MoveTo(to);
    Release(button);
}

// A notch is one click of a wheel button: -3 clicks `WheelDown` three times. Zero only moves the
// pointer.
void Scroll(ScreenPoint point, int notches) {
    Click(point, notches > 0 ? EButton::WheelUp : EButton::WheelDown, std::abs(notches));
}

void KeyDown(const char* name) {
    Settle();
    SetKey(name, true);
    Settle();
}

void KeyUp(const char* name) {
    SetKey(name, false);
    Settle();
}

/// Queued as one, or the server would repeat the key while a slow test handles the press.
void Stroke(const char* name, const char* modifier) {
    Settle();
    if (modifier)
        SetKey(modifier, true);
    SetKey(name, true);
    SetKey(name, false);
    if (modifier)
        SetKey(modifier, false);
    Settle();
}

void Type(std::string_view text) {
    Settle();
    // The cast keeps a character from turning negative where `char` is signed. A character without
    // a key fails the test, and the rest is still typed.
    for (const char character : text)
        EXPECT_TRUE(Robot::TypeCharacter(static_cast<unsigned char>(character))) << "no key for " << character;
    Settle();
}

void Close(Platform::CWindow* window) {
    Settle();
    Robot::RequestClose(*window);
    Settle();
}

uint32_t PixelAt(ScreenPoint point) {
    Settle();
    return PixelNowAt(point);
}

std::vector<uint32_t> PixelsOf(const Platform::CView* view) {
    Settle();
    return PixelsNowOf(view);
}

uint32_t PixelNowAt(ScreenPoint point) {
    return Robot::ReadScreen(point.x, point.y, 1, 1).at(0);
}

std::vector<uint32_t> PixelsNowOf(const Platform::CView* view) {
    const ScreenPoint corner = At(view, 0, 0);
    return Robot::ReadScreen(corner.x, corner.y, SizeOf(view).width, SizeOf(view).height);
}

std::vector<uint32_t> RepaintedPixelsOf(const Platform::CView* view) {
    // This only asks for painting; the settling in `PixelsOf` lets it happen before the screen is
    // read.
    for (const Platform::CWindow* window : Platform::CApplication::GetShared().GetWindows())
        gtk_widget_queue_draw(window->GetPeer().GetToplevel());
    return PixelsOf(view);
}

void Later(std::function<void()> action) {
    const auto carrier = Platform::Make<CAction>();
    // The action must be in place before `Perform`, as the loop may run it at once when the caller
    // is on another thread.
    carrier->action = std::move(action);
    Platform::CRunLoop::GetMain()->Perform(*carrier, kRun);
}

void InATurn(const std::function<void()>& action) {
    bool done = false;
    // Capturing locals by reference works because the function stays in the loop below until the
    // action has run.
    Later([&] {
        action();
        done = true;
    });
    while (!done)
        Platform::CRunLoop::GetMain()->RunOnce();
}

/// Polls, because another thread may make the condition true without waking the loop.
void RunUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    // The condition is asked first, so one that already holds returns without a turn of the loop.
    // A missed deadline leaves this function only: the failure is recorded and the caller
    // continues.
    while (!condition()) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the condition never came true";
        if (!Platform::CRunLoop::GetMain()->RunOnce())
            std::this_thread::yield();
    }
}

} // namespace Quarx::Testing::User
