/*
 * Checks the table cell, whose rows hold cells that line up in shared columns. A row has to be
 * added before any cell, and cells go to the row at the insertion point. Column widths come from
 * all rows together, while heights come from each row's cells or its own options. The tests
 * compare areas with computed numbers, then hide, remove and place again to see that no earlier
 * result lingers.
 */
#include "gui/layout/TableLayoutCell.h"
#include "tests/gui/layout/Cells.h"

#include <climits>

namespace Quarx::Layout {
namespace {

TEST(TableLayout, ColumnsAndRowsTakeTheirLargestCells) {
    CTableLayoutCell table(0, 0, 4, 4, 2, 3);
    CBox early(1, 1);
    // There is no row yet to take the cell, so the answer is null and the box stays with the test.
    EXPECT_EQ(table.AddCell(&early, {}, false), nullptr);

    table.AddRow();
    CBox& first = AddBox(table, 10, 10);
    const CBox& small = AddBox(table, 4, 4, With(&ILayoutOptions::SetHAlign, kRight));
    table.AddRow({.height = 25});
    AddBox(table, 6, 40);
    AddBox(table, 20, 5);
    const CBox& third = AddBox(table, 8, 5);
    table.EnableLayout(true);
    // The columns are 10, 20 and 8 wide: 4 + 10 + 2 + 20 + 2 + 8 + 4 = 50. The second row keeps
    // its given 25 despite a cell of 40: 4 + 10 + 3 + 25 + 4 = 46.
    EXPECT_EQ(table.GetSize(), C2DSize(50, 46));
    EXPECT_EQ(small.Area().origin, C2DPoint(32, 7));
    EXPECT_EQ(third.Area().origin, C2DPoint(38, 27));
    // A position counts from the row's top, not the table's: 27 - 17 = 10.
    EXPECT_EQ(third.GetPosition(), C2DPoint(34, 10));

    first.SetVisible(false);
    // The cell moves into the first column, now 6 wide because of the row below, and right
    // alignment gives 4 + 6 - 4 = 6.
    EXPECT_EQ(small.Area().origin, C2DPoint(6, 4)) << "a hidden cell gives up its column";
}

TEST(TableLayout, ArithmeticStopsAtTheLimitsOfItsNumbers) {
    constexpr int kMaxCellSize = INT_MAX;
    constexpr int kLeast = INT_MIN;
    const struct {
        int hMargin, vMargin, hSpacing, vSpacing, boxWidth;
        C2DSize size;
        C2DPoint last;
    } cases[] = {
        {kLeast, kLeast, 0, 0, 10, {kLeast + 30, kLeast + 20}, {kLeast + 20, kLeast + 10}},
        {0, 0, kMaxCellSize, kMaxCellSize, 10, {kMaxCellSize, kMaxCellSize}, {kMaxCellSize, kMaxCellSize}},
        {kMaxCellSize,
         kMaxCellSize,
         kMaxCellSize,
         kMaxCellSize,
         kMaxCellSize,
         {kMaxCellSize, kMaxCellSize},
         {kMaxCellSize, kMaxCellSize}},
        {kLeast, 0, kLeast, kLeast, kMaxCellSize, {kMaxCellSize, kLeast + 20}, {kLeast, kLeast + 10}},
    };
    for (const auto& [hMargin, vMargin, hSpacing, vSpacing, boxWidth, size, last] : cases) {
        CTableLayoutCell table(0, 0, hMargin, vMargin, hSpacing, vSpacing);
        for (int row = 0; row < 2; ++row) {
            table.AddRow();
            AddBox(table, boxWidth, 10);
            AddBox(table, boxWidth, 10);
        }
        const CBox& box = AddBox(table, boxWidth, 10);
        table.EnableLayout(true);
        EXPECT_EQ(table.GetSize(), size) << hMargin << " " << vMargin << " " << hSpacing;
        EXPECT_EQ(box.Area().origin, last) << hMargin << " " << vMargin << " " << hSpacing;
    }
}

TEST(TableLayout, RelativeRowsAndFlexShareTheFreeSpace) {
    CTableLayoutCell table(100, 104, 0, 2, 0, 0);
    table.SetAutoSize(false, false);
    table.AddRow({.relativeHeight = 0.5f});
    CLayoutOptions filling = Flex(1);
    filling.SetRelativeHeight(1);
    const CBox& left = AddBox(table, 10, 10, filling);
    const CBox& right = AddBox(table, 10, 10, Flex(3));
    table.AddRow({.flex = 1});
    const CBox& below = AddBox(table, 10, 10, filling);
    table.Layout();
    // Margins leave a height of 100, and half of it goes to the first row. The 80 spare pixels of
    // width are split 1 to 3, giving 10 + 20 and 10 + 60. The right cell keeps its height of 10
    // and is centred at 2 + 20 = 22.
    EXPECT_EQ(left.Area(), C2DRectangle(0, 2, 30, 50));
    EXPECT_EQ(right.Area(), C2DRectangle(30, 22, 70, 10));
    EXPECT_EQ(below.Area(), C2DRectangle(0, 52, 30, 50));
}

TEST(TableLayout, PlacingAgainChangesNothing) {
    for (const float columnFlex : {0.0f, 1.0f}) {
        CTableLayoutCell table(50, 100, 0, 0, 0, 0);
        table.SetAutoSize(false, false);
        table.AddRow({.flex = 1});
        AddBox(table, 10, 10, Flex(columnFlex));
        table.AddRow();
        const CBox& last = AddBox(table, 10, 10);
        table.Layout();
        const C2DRectangle first = last.Area();
        // Without column flex the first row takes the 80 spare pixels and pushes the last cell to
        // 90. With it the row stays at its natural 10.
        EXPECT_EQ(first.origin.y, columnFlex == 0 ? 90 : 10);
        table.SetPosition({}, {});
        // The second pass must start from the natural sizes; counting the stretched ones of the
        // first would shift the last row.
        table.Layout();
        EXPECT_EQ(last.Area(), first);
    }
}

TEST(TableLayout, AShrunkOrEmptiedTableKeepsNoOldSpace) {
    CTableLayoutCell table(0, 0, 1, 1, 2, 3);
    table.EnableLayout(true);
    CBox survivor(10, 10);
    ITableLayoutRow* wide = table.AddRow();
    AddBox(table, 10, 10);
    table.AddCell(&survivor, {}, false);
    table.AddRow();
    CBox& only = AddBox(table, 10, 10);
    // Two columns and two rows: 1 + 10 + 2 + 10 + 1 = 24 and 1 + 10 + 3 + 10 + 1 = 25.
    EXPECT_EQ(table.GetSize(), C2DSize(24, 25));

    // Removing the row also lets go of the cell that the table does not own. That cell is declared
    // after the table and so is destroyed before it, which makes a leftover link dangerous.
    wide->Remove();
    EXPECT_EQ(table.GetSize(), C2DSize(12, 12));
    EXPECT_FALSE(survivor.HasParent());
    table.RemoveCell(&only, true);
    // With no cell left even the margins claim nothing, though a row is still there.
    EXPECT_EQ(table.GetSize(), C2DSize(0, 0));
}

TEST(TableLayout, InsertionPointsSurviveRemovals) {
    CTableLayoutCell table(0, 0, 0, 0, 0, 0);
    table.EnableLayout(true);
    ITableLayoutRow* top = table.AddRow();
    CBox& a = AddBox(table, 10, 10);
    CBox& b = AddBox(table, 10, 10);
    ITableLayoutRow* bottom = table.AddRow();

    // Choosing a cell also chooses its row, so the next box goes between the two, at x = 10.
    table.SetInsertAfter(&a);
    EXPECT_EQ(table.GetInsertAfterRow(), top);
    EXPECT_EQ(AddBox(table, 10, 10).Area().origin, C2DPoint(10, 0));
    table.RemoveCell(&b, true);
    // A removal sets the insertion point back to the end, here the bottom row, which is still
    // empty.
    EXPECT_EQ(table.GetInsertAfterRow(), bottom);
    EXPECT_EQ(AddBox(table, 10, 10).Area().origin, C2DPoint(0, 10));

    // Null puts the next row on top, so the first cell moves down by its height of 7.
    table.SetInsertAfterRow(nullptr);
    table.AddRow({.height = 7});
    EXPECT_EQ(a.Area().origin, C2DPoint(0, 7));
    // This removes the rows as well, so a new row is needed before the next cell, and it starts at
    // the top again.
    table.RemoveAllCells();
    EXPECT_EQ(table.GetInsertAfterRow(), nullptr);
    table.AddRow();
    EXPECT_EQ(AddBox(table, 10, 10).Area(), C2DRectangle(0, 0, 10, 10));
}

} // namespace
} // namespace Quarx::Layout
