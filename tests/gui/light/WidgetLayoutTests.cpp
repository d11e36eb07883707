/*
 * Checks that layout cells place light widgets and a native one, and that the window follows their
 * size. Each cell refers to a widget and sits in a group; once the layout is enabled on the
 * outermost cell, sizes add up from the inside and positions are handed back down. The tests then
 * hide, shift or resize cells and compare bounds, pixels and event counts.
 */
#include "gui/CustomWidget.h"
#include "gui/layout/TableLayoutCell.h"
#include "gui/layout/WidgetLayoutCell.h"
#include "tests/gui/light/Probe.h"
#include "tests/support/light/LightStage.h"

namespace Quarx::GUI {
namespace {

using namespace Testing;
using Layout::CGroupLayoutCell;

class WidgetLayout : public testing::Test {
protected:
    // Lets the window grow and shrink with its cells; the client sizes expected below differ from
    // the 50 by 50 it starts with.
    WidgetLayout() { window.SetAutoSize(true, true); }

    CLightWidgetLayoutCell& Add(Layout::IGroupLayoutCell& group, ILightWidget& widget) {
        auto* cell = new CLightWidgetLayoutCell(widget, 0, 0, 0, Layout::kHorizontal);
        // The group takes over the cell, so the reference returned is good only as long as the
        // group keeps it.
        group.AddCell(cell, {}, true);
        return *cell;
    }

    CProbe& NewProbe(int width, int height, uint32_t pixel = kRed) {
        return *new CProbe(&stage.GetRoot(), {0, 0, width, height}, pixel);
    }

    CLightStage stage{{50, 50}};
    // Refers to the stage's host, so it must come after the stage, and is destroyed before it.
    CWidgetLayoutCell window{stage.GetHost(), 5, 5, 0, Layout::kVertical};
};

TEST_F(WidgetLayout, HidingACellMovesTheWidgetsAndResizesTheWindow) {
    auto* row = new CGroupLayoutCell(0, 0, 0, 0, 10, Layout::kHorizontal);
    window.AddCell(row, {}, true);
    auto* table = new Layout::CTableLayoutCell(0, 0, 0, 0, 0, 0);
    row->AddCell(table, {}, true);
    table->AddRow();
    CProbe& large = NewProbe(80, 60);
    CLightWidgetLayoutCell& largeCell = Add(*table, large);
    table->AddRow();
    CProbe& small = NewProbe(40, 40, kGreen);
    Add(*table, small);

    CIsolationWidget native;
    native.SetSize({70, 20});
    ASSERT_TRUE(native.CreateForWidget(stage.GetHost()));
    auto* nativeCell = new CWidgetLayoutCell(native, 0, 0, 0, Layout::kStack);
    nativeCell->SetLightWidgetAdapter(&stage.GetRoot());
    row->AddCell(nativeCell, {}, true);

    window.EnableLayout(true);
    // Across: 5 + 80 + 10 + 70 + 5 = 170. Down: the table's 60 + 40 plus 5 at either side, 110.
    EXPECT_EQ(stage.GetWindow().GetClientSize(), C2DSize(170, 110));
    // The table is 80 wide and centres the 40 wide probe: 5 + (80 - 40) / 2 = 25.
    EXPECT_EQ(small.GetPosition(), C2DPoint(25, 65));
    EXPECT_EQ(native.GetPosition(), C2DPoint(95, 45));
    EXPECT_EQ(stage.PixelAt(10, 10), kRed);

    // Made after the first layout, so they count the events of the hiding alone; one each means
    // that no size or position is changed twice on the way.
    CEventCounter counters[] = {CEventCounter(table->GetSizeChangedEvent()), CEventCounter(row->GetSizeChangedEvent()),
                                CEventCounter(window.GetSizeChangedEvent()),
                                CEventCounter(nativeCell->GetPositionChangedEvent())};
    largeCell.SetVisible(false);
    EXPECT_FALSE(large.IsVisible());
    // The hidden row gives up its room, so the table shrinks to 40 by 40: 5 + 40 + 10 + 70 + 5 =
    // 130.
    EXPECT_EQ(stage.GetWindow().GetClientSize(), C2DSize(130, 50));
    EXPECT_EQ(small.GetPosition(), C2DPoint(5, 5));
    EXPECT_EQ(native.GetPosition(), C2DPoint(55, 15));
    EXPECT_EQ(stage.PixelAt(10, 10), kGreen);
    for (CEventCounter& counter : counters)
        EXPECT_EQ(counter.Take(), 1) << &counter - counters;
}

TEST_F(WidgetLayout, ChildrenLieInTheirWidgetAndHideWithIt) {
    CProbe& panel = NewProbe(1, 1);
    CLightWidgetLayoutCell& panelCell = Add(window, panel);
    // Set after the cell was made with 1 by 1, so the layout has to use the later size.
    panel.SetSize({120, 30});
    CProbe& shown = *new CProbe(&panel, {9, 9, 10, 30});
    CProbe& unwanted = *new CProbe(&panel, {9, 9, 10, 30});
    // Hides the widget but not its cell, so the 10 columns stay taken and the next probe starts at
    // x 10.
    Add(panelCell, unwanted).SetWidgetVisible(false);
    Add(panelCell, shown);
    window.EnableLayout(true);
    panelCell.SetOffset({5, 0});
    // The window's margin of 5 plus the offset of 5 put the panel at 10.
    EXPECT_EQ(GetBounds(panel), C2DRectangle(10, 5, 120, 30));
    EXPECT_EQ(shown.GetPosition(), C2DPoint(10, 0)) << "a hidden widget keeps its room";

    panelCell.SetVisible(false);
    EXPECT_FALSE(shown.IsVisible());
    panelCell.SetVisible(true);
    EXPECT_TRUE(shown.IsVisible());
    // Showing the panel's cell again must not override the wish to hide this one widget.
    EXPECT_FALSE(unwanted.IsVisible());

    panelCell.SetExplicitSize({-4, 30});
    // A negative width ends up as zero.
    EXPECT_EQ(panel.GetSize(), C2DSize(0, 30));
}

} // namespace
} // namespace Quarx::GUI
