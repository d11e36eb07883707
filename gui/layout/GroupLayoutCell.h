#pragma once

#include "gui/layout/BaseGroupLayoutCell.h"

namespace Quarx::Layout {

enum ELayoutType : int { kHorizontal = 0, kVertical = 1, kStack = 2 };

/// Arranges its children in a row, in a column or on top of each other.
class CGroupLayoutCell : public CBaseGroupLayoutCell {
public:
    CGroupLayoutCell(int width, int height, int hMargin, int vMargin, int spacing, ELayoutType type)
        : CGroupLayoutCell(Core::C2DSize(width, height), hMargin, vMargin, spacing, type) {}
    /// The explicit size counts only where automatic sizing is switched off.
    CGroupLayoutCell(const Core::C2DSize& explicitSize, int hMargin, int vMargin, int spacing, ELayoutType type);

    ILayoutOptions* AddCell(ILayoutCell* cell, const CLayoutOptions& options, bool owned) override;
    void RemoveCell(ILayoutCell* cell, bool deleteIfOwned) override;
    /// Empties the children too, owned or not.
    void RemoveAllCells() override;
    /// A cell that is not a child appends.
    void SetInsertAfter(ILayoutCell* cell) override { m_children.SetInsertAfter(cell); }
    ILayoutCell* GetInsertAfter() const override { return m_children.GetInsertAfter(); }

    void SetPosition(const Core::C2DPoint& origin, const Core::C2DPoint& position) override;
    void EnableLayout(bool enabled) override;
    bool EnableEvents(bool enabled) override;

    void SetSpacing(int spacing) { ChangeAndUpdate(m_spacing, spacing); }
    int GetSpacing() const { return m_spacing; }
    void SetLayoutType(ELayoutType type) { ChangeAndUpdate(m_type, type); }
    ELayoutType GetLayoutType() const { return m_type; }
    /// With reflow a row or column wraps into lines, which are a margin apart.
    void SetReflow(bool reflow) { ChangeAndUpdate(m_reflow, reflow); }
    bool GetReflow() const { return m_reflow; }

protected:
    Core::C2DSize ComputeContentSize(bool measure) override;

private:
    using Entries = std::vector<const CCellEntry*>;

    /// One line of a wrapped row or column.
    struct SLine {
        Entries entries;
        int length = 0;
        int thickness = 0;
    };

    EAxis GetAxis() const { return m_type == kHorizontal ? EAxis::kHorizontal : EAxis::kVertical; }

    Core::C2DSize MeasureLine(bool measure) const;
    Core::C2DSize MeasureStack(bool measure) const;
    Core::C2DSize MeasureWrapped(bool measure) const;
    int GetRoomNeeded(EAxis axis, const CCellEntry& entry, const Core::C2DSize& size) const;
    int GetWrapLength() const;
    std::vector<SLine> SplitIntoLines(int length, bool measure) const;

    bool ApplyRelativeSizes(const Entries& entries) const;
    bool ApplyLineFlex(const Entries& entries) const;
    bool ApplyStackFlex(const Entries& entries) const;

    void PlaceLine(const Core::C2DPoint& base) const;
    void PlaceStack(const Core::C2DPoint& base) const;
    void PlaceWrapped(const Core::C2DPoint& base) const;
    int GetAlignedPosition(EAxis axis, const CCellEntry& entry) const;
    void Place(const CCellEntry& entry, const Core::C2DPoint& base, const Core::C2DPoint& inGroup) const;

    CCellList m_children;
    int m_spacing;
    ELayoutType m_type;
    bool m_reflow = false;
};

} // namespace Quarx::Layout
