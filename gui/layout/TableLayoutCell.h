#pragma once

#include "gui/layout/BaseGroupLayoutCell.h"

namespace Quarx::Layout {

class ITableLayoutRow {
public:
    virtual ~ITableLayoutRow() = default;

    /// Has the table remove the row, which is gone afterwards.
    virtual void Remove() = 0;
};

/// A row is as high as its highest visible cell unless it has a height or, failing that, a relative height.
struct CTableRowOptions {
    float relativeHeight = -1; ///< A fraction of the table's inner height; negative for none.
    int height = -1;           ///< Pixels; negative for none.
    float flex = 0;
};

/// Arranges its children in rows. The n-th visible cell of each row belongs to column n.
class CTableLayoutCell : public CBaseGroupLayoutCell {
public:
    CTableLayoutCell(int width, int height, int hMargin, int vMargin, int hSpacing, int vSpacing)
        : CTableLayoutCell(Core::C2DSize(width, height), hMargin, vMargin, hSpacing, vSpacing) {}
    CTableLayoutCell(const Core::C2DSize& explicitSize, int hMargin, int vMargin, int hSpacing, int vSpacing);

    void SetHSpacing(int spacing) { ChangeAndUpdate(m_hSpacing, spacing); }
    void SetVSpacing(int spacing) { ChangeAndUpdate(m_vSpacing, spacing); }

    /// Inserts a row after the current one and makes it current. The table owns it.
    ITableLayoutRow* AddRow(const CTableRowOptions& options = {});
    /// Deletes the row with the cells that it owns. The last row becomes current, as after every removal.
    void RemoveRow(ITableLayoutRow* row);
    /// Makes a row current: null for none, so that rows go to the front; a stranger for the last.
    void SetInsertAfterRow(ITableLayoutRow* row);
    ITableLayoutRow* GetInsertAfterRow() const { return GetCurrentRow(); }

    /// Adds to the current row; without one it answers null.
    ILayoutOptions* AddCell(ILayoutCell* cell, const CLayoutOptions& options, bool owned) override;
    void RemoveCell(ILayoutCell* cell, bool deleteIfOwned) override;
    void RemoveAllCells() override;
    /// A cell of the table also makes its row current.
    void SetInsertAfter(ILayoutCell* cell) override;
    ILayoutCell* GetInsertAfter() const override;

    void SetPosition(const Core::C2DPoint& origin, const Core::C2DPoint& position) override;
    void EnableLayout(bool enabled) override;
    bool EnableEvents(bool enabled) override;

protected:
    Core::C2DSize ComputeContentSize(bool measure) override;

private:
    class CRow : public ITableLayoutRow {
    public:
        CRow(CTableLayoutCell& table, const CTableRowOptions& options) : table(table), options(options) {}

        void Remove() override { table.RemoveRow(this); }

        bool IsFixed() const { return options.height >= 0; }
        bool IsRelative() const { return !IsFixed() && options.relativeHeight >= 0; }
        int GetHeight() const { return Private::Sum(baseHeight, flexShare); }

        CTableLayoutCell& table;
        const CTableRowOptions options;
        CCellList cells;
        int baseHeight = 0;
        int flexShare = 0;
    };
    using RowIterator = std::list<CRow>::iterator;

    CRow* GetCurrentRow() const;
    RowIterator FindRow(const ITableLayoutRow* row);
    void InsertBefore(RowIterator row);
    int CountColumns() const;
    void MeasureRow(CRow& row, bool measure);

    void ShareOutSpace();
    bool ApplyRelativeSizes();
    void ApplyRowFlex();
    bool ApplyColumnFlex();
    std::vector<float> GetColumnFlexes() const;
    void PlaceRow(const CRow& row, const Core::C2DPoint& base, int top) const;

    int m_hSpacing;
    int m_vSpacing;
    std::list<CRow> m_rows;
    RowIterator m_rowInsertionPoint = m_rows.end();
    std::vector<int> m_columnWidths;
    std::size_t m_measuredRowCount = 0;
    /// The size for which space has been shared out since the cells were last measured.
    std::optional<Core::C2DSize> m_sharedSize;
};

} // namespace Quarx::Layout
