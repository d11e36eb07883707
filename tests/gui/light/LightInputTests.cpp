/*
 * Drives light widgets with simulated mouse and keyboard input and checks which widget gets what,
 * in what order and in whose coordinates. The fixture puts a panel with two probes on a stage; the
 * tests move, press, scroll and type, then compare the text log that Take() returns and empties. A
 * log thus covers just the time since the previous Take(), so moving or dropping one of those
 * calls changes what the next one is compared with.
 */
#include "graphics/resources/Cursor.h"
#include "tests/gui/light/Probe.h"
#include "tests/support/light/LightStage.h"

namespace Quarx::GUI {
namespace {

using namespace Testing;
using User::EButton;

class LightInput : public testing::Test {
protected:
    LightInput() {
        // This point lies in the root but below the panel, which ends at y 70, so each test starts
        // with the mouse over neither the panel nor its children. The two Takes then drop whatever
        // the set-up logged.
        MoveTo(150, 90);
        a->Take();
        b->Take();
    }

    void MoveTo(int x, int y) { User::MoveTo(stage.At(x, y)); }

    CLightStage stage{{200, 100}};
    // Each of these initializers uses a member declared above it, so the order must stay. In root
    // coordinates a covers 20 to 59 both ways, and b covers 80 to 119 across.
    CProbe* panel = new CProbe(&stage.GetRoot(), {10, 10, 150, 60}, kBlue);
    CProbe* a = new CProbe(panel, {10, 10, 40, 40}, kRed);
    CProbe* b = new CProbe(panel, {70, 10, 40, 40}, kGreen);
};

TEST_F(LightInput, APressedWidgetKeepsTheMouseUntilTheRelease) {
    // Logged positions are local to the widget: a starts at 20,20 in the root, so 25,26 is logged
    // as 5,6.
    MoveTo(25, 26);
    User::Press();
    MoveTo(30, 30);
    EXPECT_EQ(a->Take(), "enter down:5,6 focus drag:10,10");
    EXPECT_EQ(a->GetStateValue().GetValue(), IWidgetBase::kMouseOver);
    MoveTo(90, 30);
    EXPECT_EQ(a->GetStateValue().GetValue(), IWidgetBase::kFocused);
    MoveTo(30, 30);
    // The point is over b, yet a gets the drag, with a position beyond its own width: 90 - 20 =
    // 70. Not until the first move after the release does b see the mouse enter.
    MoveTo(90, 31);
    User::Release();
    EXPECT_EQ(a->Take(), "drag:70,10 leave enter drag:10,10 drag:70,11 leave up click");
    EXPECT_EQ(b->Take(), "");

    MoveTo(91, 31);
    MoveTo(92, 31);
    EXPECT_EQ(b->Take(), "enter move:12,11");
    a->Enable(false);
    EXPECT_EQ(a->GetStateValue().GetValue(), IWidgetBase::kDisabled);
}

TEST_F(LightInput, TheCaptureLastsWhileAnyButtonIsDown) {
    MoveTo(30, 30);
    User::Press(EButton::Right);
    // The left button goes down and up while the right one stays down, so its release must not end
    // the capture.
    User::Press();
    User::Release();
    MoveTo(90, 30);
    a->Take();
    User::Release(EButton::Right);
    EXPECT_EQ(a->Take(), "right-up right-click");
}

TEST_F(LightInput, TheMousePassesThroughWhatCannotTakeIt) {
    const auto hovered = [this](int x, int y) {
        // Leaving first makes each call a fresh entry, independent of where the mouse was before.
        MoveTo(150, 90);
        MoveTo(x, y);
        return a->IsMouseOver() ? a : panel->IsMouseOver() ? panel : nullptr;
    };
    EXPECT_EQ(hovered(20, 25), panel) << "the first column is not part of a child";
    EXPECT_EQ(hovered(21, 25), a);
    for (const auto setter : std::initializer_list<void (CLightWidget::*)(bool)>{
             &CLightWidget::Enable, &CLightWidget::SetMouseSensitive, &CLightWidget::Show}) {
        (a->*setter)(false);
        EXPECT_EQ(hovered(30, 30), panel);
        (a->*setter)(true);
    }
}

TEST_F(LightInput, KeysAndTheWheelFollowTheFocus) {
    User::Click(stage.At(30, 30), EButton::Left, 2);
    EXPECT_EQ(a->Take(), "enter down:10,10 focus up click up double");
    // The mouse is now over b, but a still has the focus and so gets both the wheel and the x.
    User::Scroll(stage.At(90, 30), 1);
    User::Type("x");
    b->SetFocus(true);
    User::Type("y");
    b->SetFocus(false);
    User::Type("z");
    EXPECT_EQ(a->Take(), "leave wheel key:x blur");
    EXPECT_EQ(b->Take(), "enter focus key:y blur");
    EXPECT_FALSE(stage.GetHost().HasFocus());

    a->SetAutoFocus(true);
    MoveTo(30, 30);
    User::Type("w");
    EXPECT_EQ(a->Take(), "enter focus key:w");
    stage.GetHost().Destroy();
    EXPECT_EQ(a->Take(), "blur");
}

TEST_F(LightInput, TabMovesTheFocusOverWhatTakesItAndLeavesTheEndsToTheWindow) {
    CProbe* c = new CProbe(panel, {115, 10, 30, 40}, kBlue);
    for (CProbe* probe : {a, b, c})
        probe->SetAutoFocus(true);
    b->Enable(false);
    a->SetFocus(true);
    a->Take();
    // Tab gets past the probe because AcceptsKey refuses it; the focus then moves outside the
    // probe's own code.
    User::Stroke("Tab");
    EXPECT_EQ(a->Take() + "|" + b->Take() + "|" + c->Take(), "blur||focus") << "past the disabled one";
    User::Stroke("Tab");
    EXPECT_EQ(c->Take(), "") << "the last keeps the focus that the window's other controls would take";
    User::Stroke("Tab", "Shift_L");
    EXPECT_EQ(a->Take(), "focus");
    EXPECT_TRUE(c->Take().ends_with("blur")) << "Shift itself is a key that the focused widget takes";
}

TEST_F(LightInput, TheCursorIsThatOfTheHoveredWidget) {
    const std::unique_ptr<ICursor> cross(CCursor::CreateSystemCursor(kCursorCross));
    a->SetCursor(cross.get());
    MoveTo(30, 30);
    EXPECT_EQ(stage.GetHost().GetCursor()->GetNativeCursor(), cross->GetNativeCursor());
    MoveTo(300, 300);
    EXPECT_EQ(stage.GetHost().GetCursor(), nullptr);
    EXPECT_EQ(a->GetScreenPosition(), stage.At(20, 20));
}

TEST_F(LightInput, WidgetsMayGoInTheMiddleOfADrag) {
    const std::function<void(CProbe*)> removals[] = {
        [this](CProbe*) { stage.GetHost().DetachContent(); }, [](CProbe* widget) { delete widget->GetParent(); },
        [](CProbe* widget) { widget->onButtonUp = [widget] { delete widget; }; }};
    for (const auto& remove : removals) {
        auto* widget = new CProbe(new CProbe(&stage.GetRoot(), {0, 0, 100, 100}), {10, 10, 50, 50});
        MoveTo(30, 30);
        User::Press();
        MoveTo(31, 31);
        ASSERT_TRUE(widget->HasFocus());
        // The last removal only sets a callback here, and the widget deletes itself inside the
        // Release below. In each case the input that follows must find no widget that has gone.
        remove(widget);
        MoveTo(32, 32);
        User::Release();
        MoveTo(33, 33);
        User::Scroll(stage.At(33, 33), 1);
        User::Type("k");
        EXPECT_EQ(stage.GetRoot().GetInputManager()->GetFocus(), nullptr);
    }
}

TEST_F(LightInput, RaisingAWidgetKeepsItsFocusAndRemovingItDoesNot) {
    MoveTo(30, 30);
    User::Press();
    a->UpdateZOrder();
    a->Take();
    MoveTo(31, 31);
    User::Type("k");
    EXPECT_EQ(a->Take(), "drag:11,11 key:k");

    panel->RemoveChild(a);
    // The panel no longer owns a after RemoveChild, so the test has to delete it.
    const std::unique_ptr<CProbe> removed(a);
    User::Release();
    // Neither the release nor a blur is logged once the widget is out of the tree.
    EXPECT_EQ(a->Take(), "");
    EXPECT_EQ(a->GetStateValue().GetValue(), IWidgetBase::kNormal);
}

TEST_F(LightInput, TheHostAndTheRootShareSizeAndEnabledState) {
    CLightWidgetAdapter& host = stage.GetHost();
    stage.GetRoot().SetSize({120, 80});
    EXPECT_EQ(host.GetSize(), C2DSize(120, 80));
    host.SetSize({130, 90});
    EXPECT_EQ(stage.GetRoot().GetSize(), C2DSize(130, 90));
    EXPECT_EQ(stage.PixelAt(30, 30), kRed);

    stage.GetRoot().Enable(false);
    EXPECT_FALSE(host.IsEnabled());
    host.Enable(true);
    EXPECT_TRUE(stage.GetRoot().IsEnabled());
}

} // namespace
} // namespace Quarx::GUI
