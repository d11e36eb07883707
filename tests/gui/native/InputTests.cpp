/*
 * Sends clicks, drags, pointer moves and keys through the simulated user and compares what each
 * probe has logged. Together the tests fix the routing: the mouse goes to the topmost widget that
 * accepts the point, a drag stays with the widget that was pressed, and keys go to the focus and
 * then to its parent. Positions are screen pixels, with the window's content starting at (100,
 * 100).
 */
#include "graphics/resources/Cursor.h"
#include "gui/macos/CocoaUtilities.h"
#include "gui/macos/Coordinates.h"
#include "tests/gui/native/Fixtures.h"

namespace Quarx::GUI {
namespace {

using NativeInput = WindowFixture;
using User::EButton;

TEST_F(NativeInput, ClicksReachTheDeepestWidgetInItsOwnCoordinates) {
    CProbe outer(Content(), {10, 20, 100, 80});
    CProbe inner(outer, {30, 40, 20, 20});
    // The second click of a series logs no press, only its release and the double click. Right
    // entries carry no position, and the probe has no handler for the middle button, hence the
    // empty log.
    const struct {
        EButton button;
        int count;
        const char* log;
    } cases[] = {
        {EButton::Left, 1, "down(0,19,L) up(0,19) click "},
        {EButton::Left, 3, "down(0,19,L) up(0,19) click up(0,19) double down(0,19,L) up(0,19) click "},
        {EButton::Right, 4, "rdown rup rclick rup rdouble rdown rup rclick rup "},
        {EButton::Middle, 1, ""},
        {EButton::WheelUp, 2, "wheel1 wheel1 "},
        {EButton::WheelDown, 1, "wheel-1 "},
    };
    for (const auto& [button, count, log] : cases) {
        // The inner probe starts at 100 + 10 + 30 = 140 across and 100 + 20 + 40 = 160 down, so
        // this is its point (0, 19), in the first column and last row.
        User::Click({140, 179}, button, count);
        EXPECT_EQ(inner.TakeLog(), log);
    }
    EXPECT_EQ(outer.log, "");
    EXPECT_EQ(OSXGUIUtils::GetMouseScreenPosition(), C2DPoint(140, 179));
}

TEST_F(NativeInput, ADragStaysWithThePressedWidgetOutsideTheWindow) {
    CProbe probe(Content(), {10, 20, 100, 80});
    User::KeyDown("Shift_L");
    // The probe starts at (110, 120), so the end point is (-60, -60) to it and lies outside the
    // window. The release no longer shows L, and a click follows even though the pointer has left.
    User::Drag(probe.At(5, 5), {50, 60});
    User::KeyUp("Shift_L");
    EXPECT_EQ(probe.log, "down(5,5,L,S) drag(-60,-60,L,S) up(-60,-60,S) click ");
    EXPECT_EQ(probe.hoverLog, "enter leave ");
}

TEST_F(NativeInput, TheMousePassesThroughWhatIsSeeThroughOrInsensitive) {
    CProbe behind(Content(), {10, 20, 100, 80});
    CProbe front(Content(), {20, 30, 50, 50});
    front.banner.hasBody = false;
    EXPECT_EQ(User::PixelAt(front.At(5, 10)), kBlue);

    User::Click(front.At(5, 9));
    // Row 10 is just below the front banner's band, so the press falls through to (15, 20) of the
    // probe behind. Once the front one is insensitive, even its band lets the mouse through.
    User::Click(front.At(5, 10));
    front.SetMouseSensitive(false);
    User::Click(front.At(5, 0));
    EXPECT_EQ(front.log, "down(5,9,L) up(5,9) click ");
    EXPECT_EQ(behind.log, "down(15,20,L) up(15,20) click down(15,10,L) up(15,10) click ");
}

TEST_F(NativeInput, HoverAndCursorFollowTheTopmostWidget) {
    CProbe outer(Content(), {0, 0, 100, 80});
    CProbe inner(outer, {30, 40, 20, 20});
    // The cursor object is destroyed at the end of this statement, yet its shape is expected
    // further down.
    inner.SetCursor(std::unique_ptr<ICursor>(CCursor::CreateSystemCursor(kCursorHand)).get());
    const Counter outerChanged(outer.GetMouseOverChangedEvent());

    User::MoveTo(outer.At(5, 5));
    // Going into a child counts as leaving the parent, although the pointer is still within the
    // parent's bounds. That makes four changes for the outer probe in all.
    User::MoveTo(inner.At(5, 5));
    EXPECT_EQ(outer.hoverLog, "enter leave ");
    EXPECT_TRUE(inner.IsMouseOver());
    EXPECT_EQ(OSXGUIUtils::GetCurrentCursor()->GetShape(), Platform::ECursorShape::PointingHand);

    User::MoveTo(outer.At(5, 5));
    EXPECT_EQ(OSXGUIUtils::GetCurrentCursor()->GetShape(), Platform::ECursorShape::Arrow);
    User::MoveTo({50, 50});
    EXPECT_EQ(inner.hoverLog, "enter leave ");
    EXPECT_EQ(outer.hoverLog, "enter leave enter leave ");
    EXPECT_EQ(outerChanged.count, 4);
}

TEST_F(NativeInput, KeysGoToTheFocusedWidgetAndThenToItsParent) {
    CProbe outer(Content(), {10, 20, 100, 80});
    CProbe inner(outer, {30, 40, 20, 20});
    User::Click(inner.At(1, 1));
    inner.TakeLog();
    EXPECT_TRUE(inner.HasFocus());

    // Entries read +code/character and -code. Keys without a character give -1, and Control turns
    // c into character 3 without an entry of its own. Code 0 stands for letters and also for End,
    // so the character has to tell them apart.
    const struct {
        const char* key;
        const char* modifier;
        const char* log;
    } cases[] = {
        {"a", nullptr, "+0/97 -0 "},
        {"a", "Shift_L", "+5/-1 +0/65 -0 -5 "},
        {"Up", "Alt_L", "+6/-1 +7/-1 -7 -6 "},
        {"c", "Control_L", "+0/3 -0 "},
        {"Return", nullptr, "+1/13 -1 "},
        {"Escape", nullptr, "+4/27 -4 "},
        {"BackSpace", nullptr, "+14/127 -14 "},
        {"Delete", nullptr, "+13/-1 -13 "},
        {"End", nullptr, "+0/-1 -0 "},
        {"Next", nullptr, "+12/-1 -12 "},
    };
    for (const auto& [key, modifier, log] : cases) {
        User::Stroke(key, modifier);
        EXPECT_EQ(inner.TakeLog(), log) << key;
    }

    outer.TakeLog();
    // A focused widget that declines a key passes it to its parent, but without any focus neither
    // of them gets it.
    inner.acceptsKeys = false;
    User::Stroke("b");
    EXPECT_EQ(outer.TakeLog(), "+0/98 -0 ");
    inner.SetFocus(false);
    User::Stroke("b");
    EXPECT_EQ(outer.log + inner.log, "");
    EXPECT_FALSE(inner.HasFocus());
}

TEST_F(NativeInput, AWidgetMayBeDeletedByItsOwnInput) {
    // Each round ends the probe at another stage, and the rest of the gesture must cope with its
    // absence. The null check at the end also proves that the fatal entry arrived at all.
    for (const char* fatal : {"down", "drag", "up", "+5", "+0"}) {
        auto probe = std::make_unique<CProbe>(Content(), C2DRectangle(10, 20, 100, 80));
        probe->onInput = [&](const std::string& entry) {
            if (entry.starts_with(fatal))
                probe.reset();
        };
        User::Drag({120, 130}, {125, 135});
        User::Stroke("a", "Shift_L");
        EXPECT_EQ(probe, nullptr) << fatal;
    }
}

} // namespace
} // namespace Quarx::GUI
