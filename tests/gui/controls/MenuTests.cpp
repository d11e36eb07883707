/*
 * Opens pop-up menus with nested sub menus and checks which item is answered, which actions run
 * and which menus are notified. Popup doesn't return until the menu closes, so each test first
 * hands its user's input to the menus helper, which plays it once the menu appears. The fixture's
 * menu holds Plain, a separator and Outer, which leads through Inner to the Save action.
 */
#include "datamodel/actions/Action.h"
#include "foundation/system/TimerProvider.h"
#include "gui/menus/Menu.h"
#include "platform/system/Clock.h"
#include "tests/support/light/ControlTest.h"

namespace Quarx::GUI {
namespace {

using namespace Testing;
using DataModel::Objects::CAction;

class Menus : public CControlTest {
protected:
    // False leaves ownership with the fixture. Its members are declared from the action up to the
    // popup, so each menu is destroyed before what it refers to.
    Menus() {
        inner.AddActionItem(&save, false);
        outer.AddSubMenu(&inner, false);
        popup.AddItem("Plain", "p");
        popup.AddSeparator();
        popup.AddSubMenu(&outer, false);
    }

    int PopUp() { return popup.Popup(&GetContent(), At(GetContent(), 50, 50)); }
    // In the description a star marks a checked item, round brackets a disabled one, and square
    // brackets enclose a sub menu.
    std::string Tree() const { return Describe(*popup.GetNativeMenu()); }

    int saves = 0;
    CAction save{"Save", [this] { ++saves; }};
    CMenu inner{"Inner"};
    CMenu outer{"Outer"};
    CPopupMenu popup;
};

TEST_F(Menus, AChoiceInASubMenuRunsItsActionAndNotifiesEveryMenuAbove) {
    CEventCounter innerChoices(inner.GetItemSelectedEvent());
    CEventCounter outerChoices(outer.GetItemSelectedEvent());
    CEventCounter topChoices(popup.GetItemSelectedEvent());
    // Down passes the separator from Plain to Outer, the two Rights open Outer and Inner, and
    // Return picks Save.
    const auto goToSave = [] {
        for (const char* key : {"Down", "Right", "Right", "Return"})
            User::Stroke(key);
    };
    menus.LetAppear(goToSave);
    // The answer is an index in the popup itself, so a choice in a sub menu gives -1.
    EXPECT_EQ(PopUp(), -1);
    EXPECT_EQ(std::tuple(saves, innerChoices.Take(), outerChoices.Take(), topChoices.Take()), std::tuple(1, 1, 1, 1));

    // The action is disabled while the menu is already open. Return then closes nothing, and it
    // takes three Escapes to leave the three levels.
    menus.LetAppear([&] {
        save.Enable(false);
        goToSave();
        for (int level = 0; level < 3; ++level)
            User::Stroke("Escape");
    });
    PopUp();
    EXPECT_EQ(std::tuple(saves, topChoices.Take()), std::tuple(1, 0));
}

TEST_F(Menus, APopUpOpensAtThePointAndAnswersWhatWasPickedThisTime) {
    const struct {
        std::function<void()> user;
        int answer;
    } cases[] = {
        {[this] { User::Click(At(GetContent(), 80, 66)); }, 0},
        {[this] { User::Click(At(GetContent(), 20, 20)); }, -1},
        {[] { User::Stroke("p", "Control_L"); }, 0},
        {[] { User::Stroke("Escape"); }, -1},
    };
    for (const auto& [user, answer] : cases) {
        menus.LetAppear(user);
        EXPECT_EQ(PopUp(), answer);
        User::Settle();
        EXPECT_TRUE(window.HasFocus());
    }
}

TEST_F(Menus, TimersFireWhileAMenuIsOpenAndClosingTheWindowEndsIt) {
    Platform::CManualClock clock;
    int ticks = 0;
    Core::CLambdaCommand tick([&] {
        // The clock moves only by Advance, so each tick makes the next one due. The third destroys
        // the window, which must end the menu.
        clock.Advance(10);
        if (++ticks == 3)
            window.Destroy();
    });
    window.GetTimerProvider().SetTimer(10, &tick);
    menus.LetAppear([&] { clock.Advance(10); });
    EXPECT_EQ(PopUp(), -1);
    EXPECT_EQ(ticks, 3);
    window.GetTimerProvider().KillTimer(&tick, false);
}

TEST_F(Menus, ItemsFollowTheirActionsUntilDisconnected) {
    popup.SetItemChecked(0, true);
    popup.SetItemChecked(9, true);
    save.Enable(false);
    EXPECT_EQ(Tree(), "*Plain, -, Outer [Inner [(Save)]]");
    save.Enable(true);

    CEventCounter choices(popup.GetItemSelectedEvent());
    // True reaches into the sub menus. Save still runs when picked, but the menus no longer report
    // it or follow its state.
    popup.DisconnectItems(true);
    menus.Choose({"Outer", "Inner", "Save"});
    PopUp();
    EXPECT_EQ(std::tuple(saves, choices.Take()), std::tuple(1, 0));
    save.Enable(false);
    EXPECT_EQ(Tree(), "*Plain, -, Outer [Inner [Save]]");

    // The sub menus are emptied too: the separator added to Inner gets index 0.
    popup.RemoveAllItems(true);
    EXPECT_EQ(inner.AddSeparator(), 0);
    EXPECT_EQ(popup.AddItem(nullptr), 0);
}

TEST_F(Menus, AnActionMayDeleteTheMenuThatOwnsIt) {
    auto owner = std::make_unique<CPopupMenu>();
    auto* subMenu = new CMenu("Skins");
    // The action's own callback deletes the popup and, through it, the sub menu and the action,
    // all while Popup is still running. Popup must return without touching any of them.
    subMenu->AddActionItem(new CAction("Dark \xFF", [&owner] { owner.reset(); }), true);
    owner->AddSubMenu(subMenu, true);
    menus.LetAppear([] {
        User::Stroke("Right");
        User::Stroke("Return");
    });
    EXPECT_EQ(owner->Popup(&GetContent(), At(GetContent(), 10, 10)), -1);
    EXPECT_FALSE(owner);
}

} // namespace
} // namespace Quarx::GUI
