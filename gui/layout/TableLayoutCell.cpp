/*
 * Lays out a table: measures rows and columns, shares out the space that is left, then places the
 * cells. ComputeContentSize records the column widths, row heights and row count. SetPosition
 * measures again if the number of rows or columns has changed since, shares out space when the
 * size differs from m_sharedSize, and places row by row. The current row is the one just before
 * m_rowInsertionPoint, so each structural change must leave that iterator valid.
 */
#include "gui/layout/TableLayoutCell.h"

#include <algorithm>
#include <numeric>

namespace Quarx::Layout {

using namespace Private;
using Core::C2DPoint;
using Core::C2DSize;
using Core::C2DVector;

namespace {

/// The extent that an option asks for, or the present one when the option is not in use.
int ApplyFraction(float fraction, int whole, int present) {
    // Half of 101 pixels gives 50. A fraction of 0 is in use and gives 0, while a negative one
    // keeps the present extent.
    return fraction >= 0 ? TruncateToPixels(fraction * static_cast<float>(whole)) : present;
}

} // namespace

CTableLayoutCell::CTableLayoutCell(const C2DSize& explicitSize, int hMargin, int vMargin, int hSpacing, int vSpacing)
    : CBaseGroupLayoutCell(explicitSize, hMargin, vMargin), m_hSpacing(hSpacing), m_vSpacing(vSpacing) {
}

// Rows and cells

ITableLayoutRow* CTableLayoutCell::AddRow(const CTableRowOptions& options) {
    // The insertion point stays behind the new row, which thereby becomes current; repeated calls
    // add rows in call order.
    CRow& row = *m_rows.emplace(m_rowInsertionPoint, *this, options);
    Update();
    return &row;
}

void CTableLayoutCell::RemoveRow(ITableLayoutRow* row) {
    const RowIterator found = FindRow(row);
    const bool ours = found != m_rows.end();
    if (ours) {
        found->cells.TakeAll();
        m_rows.erase(found);
    }
    // Erasing the row invalidates the insertion point if it stands there, so it is set anew before
    // Update. A row of another table removes nothing but still makes the last row current.
    InsertBefore(m_rows.end());
    if (ours)
        Update();
}

void CTableLayoutCell::SetInsertAfterRow(ITableLayoutRow* row) {
    if (!row)
        return InsertBefore(m_rows.begin());
    const RowIterator found = FindRow(row);
    InsertBefore(found == m_rows.end() ? found : std::next(found));
}

ILayoutOptions* CTableLayoutCell::AddCell(ILayoutCell* cell, const CLayoutOptions& options, bool owned) {
    CRow* row = GetCurrentRow();
    return row && cell ? Adopt(row->cells.Insert(*cell, options, owned)) : nullptr;
}

void CTableLayoutCell::RemoveCell(ILayoutCell* cell, bool deleteIfOwned) {
    InsertBefore(m_rows.end());
    for (CRow& row : m_rows)
        if (row.cells.Remove(cell, deleteIfOwned))
            return Update();
}

void CTableLayoutCell::RemoveAllCells() {
    for (CRow& row : m_rows)
        row.cells.TakeAll();
    m_rows.clear();
    InsertBefore(m_rows.end());
    Update();
}

void CTableLayoutCell::SetInsertAfter(ILayoutCell* cell) {
    if (cell) {
        const RowIterator row =
            std::ranges::find_if(m_rows, [&](const CRow& each) { return each.cells.Contains(cell); });
        if (row == m_rows.end())
            return;
        // Moves to the row first, because InsertBefore puts that row's own insertion point at the
        // end and the call below then sets it after the cell.
        InsertBefore(std::next(row));
    }
    if (CRow* row = GetCurrentRow())
        row->cells.SetInsertAfter(cell);
}

ILayoutCell* CTableLayoutCell::GetInsertAfter() const {
    const CRow* row = GetCurrentRow();
    return row ? row->cells.GetInsertAfter() : nullptr;
}

CTableLayoutCell::CRow* CTableLayoutCell::GetCurrentRow() const {
    return m_rowInsertionPoint == m_rows.begin() ? nullptr : &*std::prev(m_rowInsertionPoint);
}

CTableLayoutCell::RowIterator CTableLayoutCell::FindRow(const ITableLayoutRow* row) {
    return std::ranges::find_if(m_rows, [&](const CRow& each) { return &each == row; });
}

/// New rows go before the given one, and new cells to the end of the row before that.
void CTableLayoutCell::InsertBefore(RowIterator row) {
    m_rowInsertionPoint = row;
    if (CRow* current = GetCurrentRow())
        current->cells.InsertAtEnd();
}

void CTableLayoutCell::EnableLayout(bool enabled) {
    CLayoutCell::EnableLayout(enabled);
    for (const CRow& row : m_rows)
        for (const CCellEntry& entry : row.cells)
            entry.GetCell().EnableLayout(enabled);
}

bool CTableLayoutCell::EnableEvents(bool enabled) {
    const bool previous = CLayoutCell::EnableEvents(enabled);
    for (const CRow& row : m_rows)
        for (const CCellEntry& entry : row.cells)
            entry.GetCell().EnableEvents(enabled);
    return previous;
}

// Measuring

/// Hidden cells count: their column stays, empty, at the right.
int CTableLayoutCell::CountColumns() const {
    int count = 0;
    for (const CRow& row : m_rows)
        count = std::max(count, row.cells.GetCount());
    return count;
}

C2DSize CTableLayoutCell::ComputeContentSize(bool measure) {
    const int columnCount = CountColumns();
    m_columnWidths.assign(columnCount, 0);
    m_measuredRowCount = m_rows.size();
    // New measurements make any earlier sharing out of date; an empty optional differs from every
    // size.
    m_sharedSize.reset();
    if (columnCount == 0)
        return {};

    // At least one row exists here, so the gap count is not negative. Three rows with spacing 5
    // and margin 10 start at 2 * 5 + 20 = 30.
    int height = Sum((std::ssize(m_rows) - 1) * m_vSpacing, 2LL * GetVMargin());
    for (CRow& row : m_rows) {
        MeasureRow(row, measure);
        if (!row.IsRelative() || row.options.relativeHeight != 0)
            height = Sum(height, row.baseHeight);
    }
    const int gaps = Sum((columnCount - 1LL) * m_hSpacing, 2LL * GetHMargin());
    return {std::accumulate(m_columnWidths.begin(), m_columnWidths.end(), gaps, Sum<int, int>), height};
}

void CTableLayoutCell::MeasureRow(CRow& row, bool measure) {
    int highest = 0;
    auto columnWidth = m_columnWidths.begin();
    for (const CCellEntry* entry : row.cells.GetVisible()) {
        const C2DSize size = GetCellSize(*entry, measure);
        *columnWidth = std::max(*columnWidth, size.width);
        ++columnWidth;
        highest = std::max(highest, size.height);
    }
    // On a repeated measurement a relative row keeps the height it was given, with its flex share
    // folded in: base 40 and share 10 become base 50 and share 0.
    if (row.IsRelative())
        row.baseHeight = measure ? 0 : row.GetHeight();
    else
        row.baseHeight = row.IsFixed() ? row.options.height : highest;
    row.flexShare = 0;
}

// Placing

void CTableLayoutCell::SetPosition(const C2DPoint& origin, const C2DPoint& position) {
    const C2DPoint base = BeginPlacement(origin, position);
    CEventSuspension suspension;
    for (const CRow& row : m_rows)
        suspension.Add(row.cells);

    // Placing and flex index the widths by visible cell, so a table that has gained a column since
    // it was measured could run past the end.
    if (CountColumns() != std::ssize(m_columnWidths) || m_rows.size() != m_measuredRowCount)
        UpdateContentSize(true);
    if (m_columnWidths.empty())
        return;
    // With an unchanged size the cells are only moved, as the passes must not run twice.
    if (m_sharedSize != GetSize())
        ShareOutSpace();

    int top = GetContentStart(EAxis::kVertical);
    for (const CRow& row : m_rows) {
        PlaceRow(row, base, top);
        top = Sum(top, row.GetHeight(), m_vSpacing);
    }
}

/// Each pass starts from the sizes that the one before left, so running them twice would not give the same result.
void CTableLayoutCell::ShareOutSpace() {
    // Flex deals in the space that remains once fractions are resolved, so changed sizes are
    // measured before it.
    if (ApplyRelativeSizes())
        UpdateContentSize(false);
    ApplyRowFlex();
    if (ApplyColumnFlex())
        UpdateContentSize(false);
    // Stored last, because ComputeContentSize clears it.
    m_sharedSize = GetSize();
}

bool CTableLayoutCell::ApplyRelativeSizes() {
    bool changed = false;
    for (CRow& row : m_rows) {
        row.flexShare = 0;
        if (row.IsRelative()) {
            // The row comes before its cells, whose fractions refer to its height: in 200 pixels a
            // row of 0.25 gets 50, and a cell of 0.5 in it 25.
            const int height = ApplyFraction(row.options.relativeHeight, GetInnerExtent(EAxis::kVertical), 0);
            changed |= height != row.baseHeight;
            row.baseHeight = height;
        }
        for (const CCellEntry* entry : row.cells.GetVisible()) {
            const CLayoutOptions& options = entry->GetOptions();
            const C2DSize size = entry->GetCell().GetSize();
            // The |= does not short-circuit, so every visible cell is resized even after one has
            // changed.
            changed |= entry->Resize(
                {ApplyFraction(options.GetRelativeWidth(), GetInnerExtent(EAxis::kHorizontal), size.width),
                 ApplyFraction(options.GetRelativeHeight(), row.baseHeight, size.height)});
        }
    }
    return changed;
}

void CTableLayoutCell::ApplyRowFlex() {
    float totalFlex = 0;
    for (const CRow& row : m_rows)
        totalFlex += row.options.flex;
    CFlexDealer dealer(GetFreeSpace(EAxis::kVertical), totalFlex);
    for (CRow& row : m_rows)
        row.flexShare = dealer.Deal(row.options.flex);
}

/// A column has the largest flex of its cells.
std::vector<float> CTableLayoutCell::GetColumnFlexes() const {
    std::vector<float> flexes(m_columnWidths.size());
    for (const CRow& row : m_rows) {
        auto flex = flexes.begin();
        for (const CCellEntry* entry : row.cells.GetVisible()) {
            *flex = std::max(*flex, entry->GetOptions().GetFlex());
            ++flex;
        }
    }
    return flexes;
}

bool CTableLayoutCell::ApplyColumnFlex() {
    const std::vector<float> columnFlexes = GetColumnFlexes();
    const float totalFlex = std::accumulate(columnFlexes.begin(), columnFlexes.end(), 0.0f);
    bool changed = false;
    for (const CRow& row : m_rows) {
        // Each row spans the same free space and so gets a dealer of its own, without the carry of
        // the row before.
        CFlexDealer dealer(GetFreeSpace(EAxis::kHorizontal), totalFlex);
        std::size_t column = 0;
        for (const CCellEntry* entry : row.cells.GetVisible()) {
            const float flex = entry->GetOptions().GetFlex();
            C2DSize size = entry->GetCell().GetSize();
            // A cell with less flex than its column gets a part of both. With column width 80,
            // column flex 2 of 3 in total and 90 pixels free, a cell of flex 1 gets 40 + 30 = 70,
            // and one of flex 2 gets 80 + 60 = 140.
            if (flex != 0 && columnFlexes[column] != 0)
                size.width =
                    Sum(RoundToPixels(flex * static_cast<float>(m_columnWidths[column]) / columnFlexes[column]),
                        dealer.Deal(flex));
            size.height = ApplyFraction(entry->GetOptions().GetRelativeHeight(), row.GetHeight(), size.height);
            changed |= entry->Resize(size);
            ++column;
        }
    }
    return changed;
}

void CTableLayoutCell::PlaceRow(const CRow& row, const C2DPoint& base, int top) const {
    int left = GetContentStart(EAxis::kHorizontal);
    std::size_t column = 0;
    for (const CCellEntry& entry : row.cells) {
        ILayoutCell& cell = entry.GetCell();
        // A hidden cell uses up no column, in step with GetVisible when measuring.
        if (!cell.GetVisible()) {
            cell.SetPosition({}, {});
            continue;
        }
        const C2DSize box(m_columnWidths[column++], row.GetHeight());
        C2DPoint inBox;
        // A cell larger than its box gives a negative difference: 100 in a box of 60, centred,
        // starts at -20 and sticks out equally on both sides.
        for (const EAxis axis : kAxes)
            Along(axis, inBox) = GetLeadingSpace(GetAlignment(axis, entry.GetOptions()),
                                                 Difference(Along(axis, box), Along(axis, cell.GetSize())));
        cell.SetPosition(base + C2DVector(Sum(left, inBox.x), Sum(top, inBox.y)),
                         {Sum(left, inBox.x, -static_cast<long long>(GetHMargin())), inBox.y});
        left = Sum(left, box.width, m_hSpacing);
    }
}

} // namespace Quarx::Layout
