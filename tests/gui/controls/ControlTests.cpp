/*
 * Works a button, a drop-down list, a tab widget and a scrollable pane, partly by their own
 * methods and partly by simulated mouse and keyboard input. Event counters tell which of these
 * actions the widget reports, and Take returns the count since the last Take, so successive checks
 * don't add up. Several tests also call a widget before it has a native object, or with an index
 * out of range, to pin down what it does then.
 */
#include "gui/controls/Button.h"
#include "gui/controls/DropDownList.h"
#include "gui/controls/ScrollablePane.h"
#include "gui/controls/TabWidget.h"
#include "tests/support/light/ControlTest.h"

namespace Quarx::GUI::Widgets {
namespace {

using namespace Testing;
using Controls = CControlTest;

TEST_F(Controls, AButtonFiresForRealClicksAndForReturnWhileItIsTheDefault) {
    CButton button;
    CButton other;
    CEventCounter clicks(button.GetClickEvent());
    button.Click();
    Place(button, {10, 10});
    Place(other, {100, 10});
    Click(button);
    button.SetDefault(true);
    // Clearing the flag on a button that isn't the default must not take it from the one that is.
    // The 2 below are the mouse click and the Return; the Click() made before Place adds nothing.
    other.SetDefault(false);
    User::Stroke("Return");
    EXPECT_EQ(clicks.Take(), 2);

    button.Enable(false);
    Click(button);
    button.Click();
    EXPECT_EQ(clicks.Take(), 0);
}

TEST_F(Controls, AListKeepsEqualTextsApartAndTellsOnlyOfTheUsersChoices) {
    CDropDownList list;
    CEventCounter changes(list.GetSelectionChangedEvent());
    // Without a native object the item is refused and not kept: the next one added gets index 0.
    EXPECT_EQ(list.AddItem("Lost"), -1);
    Place(list, {10, 10});
    EXPECT_EQ(list.AddItem("Same"), 0);
    EXPECT_EQ(list.AddItem("Same"), 1);
    // The selection stays with its item, so it moves from 0 to 1, and no change is reported
    // because the user did nothing.
    list.InsertItem(0, "First");
    EXPECT_EQ(std::tuple(list.GetSelectedIndex(), changes.Take()), std::tuple(1, 0));

    // The script must be in place before the click that opens the list. Down goes from the
    // selected item 1 to item 2, which only its index tells from its twin.
    menus.LetAppear([&] {
        User::Stroke("Down");
        User::Stroke("Return");
    });
    Click(list);
    EXPECT_EQ(menus.GetShown(), std::vector<std::string>{"First, *Same, Same"});
    EXPECT_EQ(std::tuple(list.GetSelectedIndex(), changes.Take()), std::tuple(2, 1));

    // Index 7 is ignored. Removing the selected item 2 puts the selection back on 0, whereas
    // selecting an index out of range clears it to -1.
    list.RemoveItem(7);
    list.RemoveItem(2);
    EXPECT_EQ(std::tuple(list.GetItemCount(), list.GetSelectedIndex()), std::tuple(2, 0));
    list.SelectItem(7);
    EXPECT_EQ(list.GetSelectedIndex(), -1);
}

TEST_F(Controls, OnlyTheSelectedTabsPageIsShownAndTakesClicks) {
    CTabWidget tabs;
    CCustomWidget pages[2];
    CButton button;
    CEventCounter clicks(button.GetClickEvent());
    tabs.SelectTab(1);
    tabs.SetSize({300, 200});
    Place(tabs, {10, 10});
    // With no tabs the index asked for is simply reported; adding the first tab then selects 0.
    EXPECT_EQ(tabs.GetSelectedTabIndex(), 1);
    tabs.AddTab(pages[0], "A");
    tabs.AddTab(pages[1], "A page with a long label");
    ASSERT_TRUE(button.CreateForWidget(pages[1]));
    Click(button);
    EXPECT_EQ(std::tuple(tabs.GetSelectedTabIndex(), clicks.Take()), std::tuple(0, 0));

    User::Click(At(tabs, 150, 15));
    Click(button);
    tabs.SelectTab(5);
    EXPECT_EQ(std::tuple(tabs.GetSelectedTabIndex(), clicks.Take()), std::tuple(1, 1));

    const Core::C2DSize pageSize = pages[1].GetSize();
    tabs.SetSize({320, 250});
    // The page grows by as much as the tab widget: 320 - 300 = 20 wide and 250 - 200 = 50 high.
    EXPECT_EQ(pages[1].GetSize(), Core::C2DSize(pageSize.width + 20, pageSize.height + 50));
    EXPECT_EQ(button.GetScreenPosition(), pages[1].GetScreenPosition());

    tabs.RemoveAllTabs();
    EXPECT_FALSE(pages[0].HasNativeObject() || button.HasNativeObject());
    EXPECT_EQ(tabs.GetSelectedTabIndex(), 1);
}

TEST_F(Controls, APaneScrollsItsContentFromTheTopLeftByWheelAndScroller) {
    CScrollablePane pane;
    pane.SetSize({200, 100});
    pane.SetVerticalLineScroll(20);
    Place(pane, {10, 10});
    auto* content = new CCustomWidget;
    ASSERT_TRUE(content->CreateForWidget(pane));
    pane.SetContent(content, true);
    // Setting the same owned content again must not delete it.
    pane.SetContent(content, true);
    content->SetSize({400, 300});
    pane.SetHasVerticalScroller(true);
    pane.SetHasHorizontalScroller(true);
    const auto getOffset = [&] {
        const Core::C2DPoint corner = content->GetScreenPosition();
        return Core::C2DVector(pane.GetScreenPosition().x - corner.x, pane.GetScreenPosition().y - corner.y);
    };
    EXPECT_EQ(getOffset(), Core::C2DVector(0, 0));

    // It reaches under the horizontal scroller, which must get the clicks there.
    CButton button;
    CEventCounter clicks(button.GetClickEvent());
    button.SetPosition({100, 120});
    ASSERT_TRUE(button.CreateForWidget(*content));
    User::Scroll(At(pane, 50, 50), -2);
    EXPECT_EQ(getOffset(), Core::C2DVector(0, 40));
    // Scrolled by 2 lines of 20, the button's top lies at 120 - 40 = 80 in the pane. The click at
    // 82 reaches it, while the one at 94 falls on the scroller and moves the content sideways.
    User::Click(At(pane, 140, 82));
    User::Click(At(pane, 170, 94));
    User::RunUntil([&] { return getOffset().dx > 0; });
    EXPECT_EQ(clicks.Take(), 1);

    content->SetSize({50, 50});
    EXPECT_EQ(getOffset(), Core::C2DVector(0, 0));
    CEventCounter deletions(content->GetDestroyedEvent());
    // The pane owns the content, so replacing it with null deletes it.
    pane.SetContent(nullptr, false);
    EXPECT_EQ(deletions.Take(), 1);
}

} // namespace
} // namespace Quarx::GUI::Widgets
