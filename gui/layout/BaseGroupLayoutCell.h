#pragma once

#include "foundation/core/Command.h"
#include "gui/layout/CellList.h"
#include "gui/layout/LayoutCell.h"
#include "gui/layout/LayoutMath.h"

namespace Quarx::Layout {

/// What groups and tables share: margins, the alignment of the content, and a size that follows the content or not.
class CBaseGroupLayoutCell : public CLayoutCell, public virtual IGroupLayoutCell {
public:
    void Relayout() override;

    void SetInternalAlign(Core::Align::EHAlign horizontal, Core::Align::EVAlign vertical) override;
    void SetInternalHAlign(Core::Align::EHAlign alignment) override { ChangeAndUpdate(m_hAlign, alignment); }
    Core::Align::EHAlign GetInternalHAlign() const override { return m_hAlign; }
    void SetInternalVAlign(Core::Align::EVAlign alignment) override { ChangeAndUpdate(m_vAlign, alignment); }
    Core::Align::EVAlign GetInternalVAlign() const override { return m_vAlign; }

    void SetAutoWidth(bool automatic) override { ChangeAndUpdate(m_autoWidth, automatic); }
    void SetAutoHeight(bool automatic) override { ChangeAndUpdate(m_autoHeight, automatic); }
    void SetAutoSize(bool autoWidth, bool autoHeight);
    void SetExplicitSize(const Core::C2DSize& size) override { ChangeAndUpdate(m_explicitSize, size); }

    void SetHMargin(int margin) override { ChangeAndUpdate(m_margins.width, margin); }
    int GetHMargin() const override { return m_margins.width; }
    void SetVMargin(int margin) override { ChangeAndUpdate(m_margins.height, margin); }
    int GetVMargin() const override { return m_margins.height; }

protected:
    using EAxis = Private::EAxis;

    CBaseGroupLayoutCell(const Core::C2DSize& explicitSize, int hMargin, int vMargin);

    /// The room that the children need, margins included. With `measure` they are laid out first and count with
    /// their natural sizes; without, with the sizes that they have.
    virtual Core::C2DSize ComputeContentSize(bool measure) = 0;
    void UpdateContentSize(bool measure) { m_contentSize = ComputeContentSize(measure); }

    /// A measured child whose extent is relative to its parent's counts with its minimum only.
    static Core::C2DSize GetCellSize(const CCellEntry& entry, bool measure);

    /// Becomes the parent of a new entry's cell and follows its options.
    ILayoutOptions* Adopt(CCellEntry& entry);

    /// Stores what a placement was given, and answers the point that the content is placed from.
    Core::C2DPoint BeginPlacement(const Core::C2DPoint& origin, const Core::C2DPoint& position);

    bool IsAutomatic(EAxis axis) const { return axis == EAxis::kHorizontal ? m_autoWidth : m_autoHeight; }
    Core::C2DSize GetExplicitSize() const { return m_explicitSize; }
    int GetMargin(EAxis axis) const { return Along(axis, m_margins); }
    int GetInnerExtent(EAxis axis) const { return Private::Sum(Along(axis, GetSize()), -2LL * GetMargin(axis)); }
    /// Negative when the content overflows.
    int GetFreeSpace(EAxis axis) const {
        return Private::Difference(Along(axis, GetSize()), Along(axis, m_contentSize));
    }
    /// From the cell's edge to where the aligned content starts.
    int GetContentStart(EAxis axis) const;

private:
    Core::TCommand<ILayoutCell> m_relayoutCommand;
    Core::C2DSize m_margins;
    Core::C2DSize m_explicitSize;
    Core::C2DSize m_contentSize;
    Core::Align::EHAlign m_hAlign = Core::Align::kLeft;
    Core::Align::EVAlign m_vAlign = Core::Align::kTop;
    bool m_autoWidth = true;
    bool m_autoHeight = true;
};

} // namespace Quarx::Layout
