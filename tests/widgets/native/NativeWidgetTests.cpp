/*
 * Tests the system-style widgets and fine edit panels against the parameter or string they are
 * connected to. Simulated clicks and keys go to a widget, and a journal records what reaches the
 * value: brackets enclose one gesture, with the values written during it between them. Taking the
 * journal empties it, so tests discard the entries of their own setup before they act. Scripted
 * alerts and menu choices stand in for the user's answers.
 */
#include "datamodel/objects/CaptureString.h"
#include "platform/ui/Application.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/support/gui/ScriptedAlerts.h"
#include "tests/support/light/ControlTest.h"
#include "tests/widgets/controls/Controls.h"
#include "widgets/native/FineEditDialogs.h"

namespace Quarx::Testing {
namespace {

using DataModel::Objects::CCaptureString;

class NativeWidgets : public CControlTest {
protected:
    CParam param{10};
    CCaptureString string{"old"};
    CJournal stringJournal{string};
};

TEST_F(NativeWidgets, ACheckBoxShowsTheUpperHalfAndEachClickIsAGesture) {
    param.SetValue(6);
    CGUISysParamCheckBox box(&param);
    Place(box, {10, 10});
    EXPECT_TRUE(box.IsChecked());
    // Exactly half of the range from 0 to 10 still counts as unchecked.
    param.SetValue(5);
    EXPECT_FALSE(box.IsChecked());
    param.Take();

    CEventCounter clicks(box.GetClickEvent());
    Click(box);
    box.SetPushButtonStyle(true);
    Click(box);
    EXPECT_EQ(param.Take(), "[ 10 ] [ 0 ]");
    EXPECT_EQ(clicks.Take(), 2);
}

TEST_F(NativeWidgets, AListSelectsTheNearestItemAndAChoiceSetsItsPosition) {
    CGUISysParamDropDownList list(&param);
    Place(list, {10, 10});
    for (const char* text : {"Low", "Middle", "High"})
        list.AddItem(text);
    // Three items sit at 0, 5 and 10, so the selection changes from Middle to High halfway, at
    // 7.5.
    for (const auto& [value, index] : {std::pair(7.6, 2), std::pair(7.4, 1)}) {
        param.SetValue(value);
        EXPECT_EQ(list.GetSelectedIndex(), index);
    }
    param.Take();
    menus.Choose({"High"});
    Click(list);
    // A lone item has no span to divide and stands for the minimum, so choosing it writes 0.
    list.RemoveAllItems();
    list.AddItem("Only");
    menus.Choose({"Only"});
    Click(list);
    EXPECT_EQ(param.Take(), "[ 10 ] [ 0 ]");
}

TEST_F(NativeWidgets, AParameterBoxWritesAtTheEndAndAlwaysShowsTheParametersOwnText) {
    CGUISysParamTextEditBox box(&param);
    Place(box, {10, 10});
    box.SelectText();
    CScriptedAlerts alerts;
    const struct {
        const char* typed;
        const char* journal;
        // The total shown so far, not the number for this case alone.
        size_t alerts;
    } cases[] = {{"12", "[ 10 ]", 0}, {"loud", "[ ]", 1}, {"4 s", "[ ]", 2}};
    // The order matters: 12 is limited to 10, and the two refused texts must then leave that 10 in
    // place. A refused entry is still a gesture, but an empty one.
    for (const auto& [typed, journal, shown] : cases) {
        User::Type(typed);
        User::Stroke("Return");
        EXPECT_EQ(param.Take(), journal) << typed;
        EXPECT_TRUE(std::string(box.GetText()).starts_with("10")) << box.GetText();
        ASSERT_EQ(alerts.GetShown().size(), shown) << typed;
    }
    EXPECT_EQ(alerts.GetShown().back().message, "Level takes a number from 0.00 to 10.00, not \"4 s\".");
    EXPECT_EQ(alerts.GetShown().back().information, "Level stays at 10.00.");
}

TEST_F(NativeWidgets, TooltipsAndTheStringBoxShowWhatTheyAreConnectedTo) {
    CCaptureString other("other");
    CGUISysStringEditBox box(&string);
    Place(box, {10, 10});
    box.GetControl().Connect(&other);
    EXPECT_STREQ(box.GetText(), "other");

    const auto getTip = [&] {
        Platform::CView& view = *box.GetNativeView();
        // The point lies inside the box; value() throws if no tooltip covers it, which fails the
        // test.
        return Platform::CToolTipArea::Find(view, view.ConvertToWindow(Platform::UIPoint{5, 5})).value().text;
    };
    CGUISysStringTooltip stringTip(&string, false);
    stringTip.CreateForWidget(box);
    // Connected after the tooltip was created, so the text must follow the new string instead of
    // keeping the first.
    stringTip.GetViewer().Connect(&other);
    EXPECT_EQ(getTip(), "other");
    CGUISysParamTooltip paramTip(&param, true);
    paramTip.CreateForWidget(box);
    param.SetValue(7);
    EXPECT_TRUE(getTip().starts_with("7")) << getTip();
}

// Return and a click elsewhere write the number, and so does destroying the parent window; Escape
// and destroying the dialog drop it. The case that destroys the window must come last, since the
// others open their panel over it.
TEST_F(NativeWidgets, HoweverTheFineEditPanelClosesItWasOneGesture) {
    DataModel::Controls::CParamControl control(&param);
    std::unique_ptr<CGUISysParamFineEditDialog> dialog;
    const struct {
        const char* typed;
        std::function<void()> close;
        const char* journal;
    } cases[] = {
        {"12", [] { User::Stroke("Return"); }, "[ 10 ]"},
        {"loud", [] { User::Stroke("Return"); }, "[ ]"},
        {"3", [] { User::Stroke("Escape"); }, "[ ]"},
        {"4", [this] { User::Click(At(GetContent(), 300, 200)); }, "[ 4 ]"},
        {"5", [&] { dialog.reset(); }, "[ ]"},
        {"6", [this] { window.Destroy(); }, "[ 6 ]"},
    };
    for (const auto& [typed, close, journal] : cases) {
        dialog = std::make_unique<CGUISysParamFineEditDialog>(&control);
        ASSERT_TRUE(dialog->OpenAt(window.GetNativeWindow(), {150, 160}));
        User::Type(typed);
        EXPECT_EQ(dialog->GetClientRect(), Core::C2DRectangle(150, 160, 75, 23));
        EXPECT_STREQ(dialog->GetTitle(), "Level");
        close();
        // One case resets the pointer itself, so it is tested before use.
        EXPECT_FALSE(dialog && dialog->HasNativeObject()) << typed;
        EXPECT_EQ(param.Take(), journal) << typed;
    }
}

// The panel is asked for 10 pixels from the right edge and 5 from the bottom, where its 75 by 23
// pixels would overhang by 65 and 18, so it has to be moved to fit.
TEST_F(NativeWidgets, TheFineEditPanelOpenedAtTheScreensCornerComesUpWholeAndTakesTheClick) {
    const Platform::UIRect screen = Platform::CApplication::GetShared().GetWorkAreaAt({1, 1});
    // Window frames count Y upwards, while positions for opening and clicking count it downwards
    // from the top of the screen. This is the height above the work area, needed to convert
    // between them.
    const int top = int(Platform::CApplication::GetShared().GetScreenFrame().MaxY() - screen.MaxY());
    DataModel::Controls::CParamControl control(&param);
    CGUISysParamFineEditDialog dialog(&control);
    ASSERT_TRUE(dialog.OpenAt(window.GetNativeWindow(), {int(screen.MaxX()) - 10, top + int(screen.size.height) - 5}));
    User::Settle();
    const Platform::UIRect frame = dialog.GetNativeWindow()->GetFrame();
    EXPECT_EQ(frame.Intersect(screen), frame);
    EXPECT_EQ(frame.size, Platform::UISize(75, 23));
    const int x = int(frame.origin.x + frame.size.width / 2);
    const int y = top + int(screen.MaxY() - frame.MaxY() + frame.size.height / 2);
    User::Click({x, y});
    // The click may have dropped the selection, so all text is selected again for the 4 to replace
    // it.
    User::Stroke("a", "Control_L");
    User::Type("4");
    User::Stroke("Return");
    EXPECT_EQ(param.Take(), "[ 4 ]");
}

TEST_F(NativeWidgets, TheFineEditPanelFollowsItsControlToAnotherParameter) {
    CParam other(10);
    DataModel::Controls::CParamControl control(&param);
    CGUISysParamFineEditDialog dialog(&control);
    ASSERT_TRUE(dialog.OpenAt(window.GetNativeWindow(), {150, 160}));
    // Reconnected while the panel is open: the entry must go to the new parameter, and the capture
    // of the old one must not be left behind.
    control.Connect(&other);
    User::Type("3");
    User::Stroke("Return");
    EXPECT_EQ(std::tuple(param.GetValue(), other.GetValue()), std::tuple(0, 3));
    EXPECT_FALSE(param.IsCaptured() || other.IsCaptured());
}

TEST_F(NativeWidgets, AModalStringPanelWritesEveryKeystrokeAndEscapeKeepsThem) {
    CGUISysStringFineEditDialog dialog(&string);
    dialog.SetEditWidth(120);
    ASSERT_TRUE(dialog.CreateForWindow(window));
    EXPECT_EQ(dialog.GetSize().width, 120);
    // Queued beforehand, because RunModal does not return until the panel closes.
    User::Later([] {
        User::Type("ab");
        User::Stroke("Escape");
    });
    dialog.RunModal();
    // Each key writes the whole text so far, all within one gesture. The first entry is "a" and
    // not "olda", so typing replaced the old text.
    EXPECT_EQ(stringJournal.Take(), "[ a ab ]");
}

} // namespace
} // namespace Quarx::Testing
