/*
 * Checks the group cell, which lays out its children in a row, a column or a stack, together with
 * the size limits of single cells and the options that place them. Boxes of a known natural size
 * are added, the group is laid out, and their areas are compared with hand-computed numbers.
 * Layout happens on an explicit call, or after each change once EnableLayout is on. Areas include
 * the group's origin, margins and offset, while positions leave these out.
 */
#include "tests/gui/layout/Cells.h"

#include <climits>
#include <functional>

namespace Quarx::Layout {
namespace {

using Testing::CEventCounter;

TEST(LayoutCell, LimitsOverruleRequestsAndFixedExtents) {
    CBox box(0, 0);
    // A limit of -1 is none. Where the two contradict each other the minimum wins: a width of 45
    // is cut to 40 and then raised to 50, while the height stops at 30.
    box.SetMinSize({50, -1});
    box.SetMaxSize({40, 30});
    box.SetSize({45, 45});
    EXPECT_EQ(box.GetSize(), C2DSize(50, 30));

    box.SetMaxSize({-1, -1});
    box.SetFixedWidth({60, 999});
    box.SetSize({10, 10});
    EXPECT_EQ(box.GetSize(), C2DSize(60, 10));
    // The minimum also beats a fixed width: 60 becomes 70.
    box.SetMinSize({70, -1});
    box.SetSize({10, 10});
    EXPECT_EQ(box.GetSize(), C2DSize(70, 10));
}

TEST(LayoutCell, SuspendedEventsTellOfTheNetChangeOnly) {
    CBox box(0, 0);
    CEventCounter resized(box.GetSizeChangedEvent());
    // EnableEvents answers the previous state. Going from 0 over 5 and 6 back to 0 is no change
    // and sends nothing; ending at 7 sends one event for the three steps.
    for (const int lastWidth : {0, 7}) {
        EXPECT_TRUE(box.EnableEvents(false));
        for (const int width : {5, 6, lastWidth})
            box.SetSize({width, 0});
        EXPECT_FALSE(box.EnableEvents(true));
        EXPECT_EQ(resized.Take(), lastWidth == 0 ? 0 : 1);
    }
}

TEST(LayoutOptions, OnlyChangesAreNotifiedAndAFirstPositionIsOne) {
    CLayoutOptions options;
    CEventCounter changed(options.GetChangedEvent());
    // Both values are the defaults already, and the change after them is made to a copy, which
    // does not notify the listeners of the original.
    options.SetFlex(0);
    options.SetHAlign(kHCenter);
    CLayoutOptions(options).SetFlex(1);
    EXPECT_EQ(changed.Take(), 0);
    // An unset position differs from 0, so the first call counts as a change and the second does
    // not.
    options.SetHPosition(0);
    options.SetHPosition(0);
    EXPECT_EQ(changed.Take(), 1);
}

TEST(GroupLayout, EachTypeMeasuresAndPlacesItsChildren) {
    const struct {
        ELayoutType type;
        C2DSize empty, size;
        // In the row the width is 5 + 10 + 4 + 20 + 5 = 44 and the height 12 + 2 * 3 = 18. The
        // smaller box is centred at 3 + (12 - 8) / 2 = 5. The hidden box between them adds neither
        // room nor a second spacing.
        C2DPoint first, second;
    } cases[] = {{kHorizontal, {10, 0}, {44, 18}, {5, 5}, {19, 3}},
                 {kVertical, {0, 6}, {30, 30}, {10, 3}, {5, 15}},
                 {kStack, {0, 0}, {30, 18}, {10, 5}, {5, 3}}};
    for (const auto& [type, empty, size, first, second] : cases) {
        CGroupLayoutCell group(0, 0, 5, 3, 4, type);
        group.Layout();
        EXPECT_EQ(group.GetSize(), empty);
        const CBox& a = AddBox(group, 10, 8);
        AddBox(group, 99, 99).SetVisible(false);
        const CBox& b = AddBox(group, 20, 12);
        group.LayoutAt({100, 200});
        EXPECT_EQ(group.GetSize(), size);
        EXPECT_EQ(a.Area().origin, first + Core::C2DVector(100, 200));
        EXPECT_EQ(b.Area().origin, second + Core::C2DVector(100, 200));
        EXPECT_EQ(b.GetPosition(), second + Core::C2DVector(-5, -3));
    }
}

TEST(GroupLayout, AlignmentsPositionsAndOffsetsMoveChildren) {
    CGroupLayoutCell row(100, 40, 2, 3, 1, kHorizontal);
    row.SetAutoSize(false, false);
    row.EnableLayout(true);
    const CBox& top = AddBox(row, 10, 10, With(&ILayoutOptions::SetVAlign, kTop));
    const CBox& bottom = AddBox(row, 10, 10, With(&ILayoutOptions::SetVAlign, kBottom));
    row.SetInternalHAlign(kRight);
    // From the right edge: 100 - 2 - 10 = 88 for the last box, then 88 - 1 - 10 = 77.
    EXPECT_EQ(top.Area().origin, C2DPoint(77, 3));
    EXPECT_EQ(bottom.Area().origin, C2DPoint(88, 27));

    auto* pinned = new CBox(10, 10);
    ILayoutOptions* options = row.AddCell(pinned, {}, true);
    const CBox& follower = AddBox(row, 10, 10);
    // A set position counts from the row's edge, without the margin, and overrules the right
    // alignment. The next box continues from there, at 30 + 10 + 1 = 41.
    options->SetHPosition(30);
    options->SetVPosition(7);
    EXPECT_EQ(pinned->Area().origin, C2DPoint(30, 7));
    EXPECT_EQ(follower.Area().origin, C2DPoint(41, 15));

    row.SetOffset({5, 6});
    EXPECT_EQ(follower.Area().origin, C2DPoint(46, 21));
    // The offset shifts the area but not the position: 46 - 5 - 2 = 39 and 21 - 6 - 3 = 12.
    EXPECT_EQ(follower.GetPosition(), C2DPoint(39, 12));
}

TEST(GroupLayout, FlexSharesAddUpAndShrinkNoFurtherThanTheMinimum) {
    CGroupLayoutCell row(40, 10, 0, 0, 0, kHorizontal);
    row.SetAutoWidth(false);
    CBox* boxes[] = {&AddBox(row, 10, 10, Flex(1)), &AddBox(row, 10, 10, Flex(1)), &AddBox(row, 10, 10, Flex(1))};
    const auto widths = [&] {
        return std::vector{boxes[0]->GetSize().width, boxes[1]->GetSize().width, boxes[2]->GetSize().width};
    };
    row.EnableLayout(true);
    // The 10 spare pixels are split by rounding the running total, 3, 7 and 10, which gives 3, 4
    // and 3. Rounding each share by itself would lose a pixel.
    EXPECT_EQ(widths(), std::vector({13, 14, 13}));

    boxes[0]->SetMinSize({9, -1});
    row.SetExplicitSize({18, 10});
    // Equal parts of 18 are 6 each, but the first box stops at 9. The others do not make up for
    // it, so the boxes take 21 and overrun the row.
    EXPECT_EQ(widths(), std::vector({9, 6, 6}));
}

TEST(GroupLayout, StackFlexAndRelativeSizesFollowTheInnerArea) {
    CGroupLayoutCell stack(100, 60, 10, 5, 0, kStack);
    stack.SetAutoSize(false, false);
    const CBox& full = AddBox(stack, 20, 10, Flex(2));
    const CBox& half = AddBox(stack, 20, 10, Flex(1));
    CBox& relative = AddBox(stack, 500, 10, With(&ILayoutOptions::SetRelativeWidth, 0.5f));
    stack.EnableLayout(true);
    // The inner area is 80 by 50. The largest flex fills it, and half that flex gets half of the
    // spare room: 20 + 60 / 2 = 50 by 10 + 40 / 2 = 30. The relative width is half of 80.
    EXPECT_EQ(full.Area(), C2DRectangle(10, 5, 80, 50));
    EXPECT_EQ(half.GetSize(), C2DSize(50, 30));
    EXPECT_EQ(relative.GetSize(), C2DSize(40, 10));

    relative.SetExplicitSize({7, 10});
    EXPECT_EQ(relative.GetSize(), C2DSize(40, 10));
    stack.SetAutoWidth(true);
    // The widest natural width of 20 plus two margins of 10.
    EXPECT_EQ(stack.GetSize().width, 40) << "a relative extent claims no room";
}

TEST(GroupLayout, ReflowWrapsIntoLinesAMarginApart) {
    for (const ELayoutType type : {kHorizontal, kVertical}) {
        const bool rows = type == kHorizontal;
        // Swaps the axes for the vertical case, so the same numbers check both directions.
        const auto area = [rows](int along, int across, int length, int thickness) {
            return rows ? C2DRectangle(along, across, length, thickness)
                        : C2DRectangle(across, along, thickness, length);
        };
        CGroupLayoutCell group(104, 104, rows ? 2 : 3, rows ? 3 : 2, 10, type);
        group.SetAutoSize(!rows, rows);
        group.SetReflow(true);
        const C2DSize size = area(0, 0, 45, 20).size;
        const CBox& a = AddBox(group, size.width, size.height);
        const CBox& b = AddBox(group, size.width, size.height);
        const CBox& c = AddBox(group, size.width, size.height, Flex(1));
        group.Layout();
        // The second box starts at 2 + 45 + 10 = 57 and ends at 102, just inside the margin. The
        // third wraps to 3 + 20 + 3 = 26, as lines are a margin apart, not a spacing, and its flex
        // fills the 100 of its own line. The total is 26 + 20 + 3 = 49.
        EXPECT_EQ(group.GetSize(), area(0, 0, 104, 49).size);
        EXPECT_EQ(a.Area(), area(2, 3, 45, 20));
        EXPECT_EQ(b.Area(), area(57, 3, 45, 20)) << "ending exactly at the edge fits";
        EXPECT_EQ(c.Area(), area(2, 26, 100, 20));
    }
}

// Margins, spacings and sizes come from skin files, so any of them may be far out.
TEST(GroupLayout, ArithmeticStopsAtTheLimitsOfItsNumbers) {
    constexpr int kMaxCellSize = INT_MAX;
    constexpr int kLeast = INT_MIN;
    // Signed overflow is undefined in C++, so sums have to stop at the ends of int. Along a row a
    // hugely negative margin ends at kLeast. Across it, without reflow, the extent ends at 0, and
    // a box of 10 centred in 0 lies at -5.
    const struct {
        ELayoutType type;
        int hMargin, vMargin, spacing, boxWidth;
        bool reflow;
        C2DSize size;
        C2DPoint last;
    } cases[] = {
        {kHorizontal, kLeast, 0, 0, 10, false, {kLeast, 10}, {kLeast + 10, 0}},
        {kHorizontal, 0, kLeast, 0, 10, false, {20, 0}, {10, -5}},
        {kHorizontal, 0, 0, kMaxCellSize, 10, false, {kMaxCellSize, 10}, {kMaxCellSize, 0}},
        {kHorizontal,
         kMaxCellSize,
         kMaxCellSize,
         kMaxCellSize,
         kMaxCellSize,
         false,
         {kMaxCellSize, kMaxCellSize},
         {kMaxCellSize, (kMaxCellSize - 10) / 2}},
        {kVertical, kLeast, kLeast, kLeast, 10, false, {0, kLeast}, {-5, kLeast}},
        {kStack, kMaxCellSize, kLeast, 0, kMaxCellSize, false, {kMaxCellSize, 0}, {0, -5}},
        {kHorizontal, kMaxCellSize, kLeast, kMaxCellSize, 10, true, {kMaxCellSize, kLeast}, {kMaxCellSize / 2, kLeast}},
    };
    for (const auto& [type, hMargin, vMargin, spacing, boxWidth, reflow, size, last] : cases) {
        CGroupLayoutCell group(0, 0, hMargin, vMargin, spacing, type);
        group.SetReflow(reflow);
        AddBox(group, boxWidth, 10);
        const CBox& box = AddBox(group, boxWidth, 10);
        group.Layout();
        EXPECT_EQ(group.GetSize(), size) << hMargin << " " << vMargin << " " << spacing;
        EXPECT_EQ(box.Area().origin, last) << hMargin << " " << vMargin << " " << spacing;
    }
}

TEST(GroupLayout, CellsGoToTheInsertionPoint) {
    CGroupLayoutCell row(0, 0, 0, 0, 0, kHorizontal);
    CBox& second = AddBox(row, 10, 1);
    const CBox& last = AddBox(row, 10, 1);
    // Null means before the first cell. Each added cell then becomes the insertion point itself,
    // so that several in a row keep their order.
    row.SetInsertAfter(nullptr);
    EXPECT_EQ(row.GetInsertAfter(), nullptr);
    const CBox& first = AddBox(row, 10, 1);
    row.SetInsertAfter(&second);
    const CBox& third = AddBox(row, 10, 1);
    EXPECT_EQ(row.GetInsertAfter(), &third);
    row.Layout();
    EXPECT_EQ(std::vector({first.Area().origin.x, second.Area().origin.x, third.Area().origin.x, last.Area().origin.x}),
              std::vector({0, 10, 20, 30}));

    CBox stranger(1, 1);
    // The row does not hold this cell, which lives on the stack and must not be deleted. The call
    // still moves the insertion point from the third cell back to the last one.
    row.RemoveCell(&stranger, true);
    EXPECT_EQ(row.GetInsertAfter(), &last);
}

TEST(GroupLayout, ARemovedCellThatSurvivesHasLeftItsParent) {
    const std::function<void(CGroupLayoutCell&, CBox&)> removals[] = {
        [](CGroupLayoutCell& group, CBox& box) { group.RemoveCell(&box, true); },
        [](CGroupLayoutCell& group, CBox&) { group.RemoveAllCells(); },
        [](CGroupLayoutCell&, CBox& box) { box.DetachFromParent(); }};
    for (const auto& remove : removals) {
        // The box stays owned by the test, and as it is declared before the group, it outlives it.
        // Had the group kept a link to the removed box, the new size of 20 would show in the
        // group's own size.
        CBox box(10, 10);
        CGroupLayoutCell group(0, 0, 0, 0, 0, kVertical);
        group.AddCell(&box, {}, false);
        group.EnableLayout(true);
        remove(group, box);
        box.SetExplicitSize({20, 20});
        EXPECT_FALSE(box.HasParent());
        EXPECT_EQ(box.GetSize(), C2DSize(20, 20));
        EXPECT_EQ(group.GetSize(), C2DSize(0, 0));
    }
}

} // namespace
} // namespace Quarx::Layout
