#include "gui/layout/BaseGroupLayoutCell.h"

#include <algorithm>

namespace Quarx::Layout {

using namespace Private;
using Core::C2DPoint;
using Core::C2DSize;

CBaseGroupLayoutCell::CBaseGroupLayoutCell(const C2DSize& explicitSize, int hMargin, int vMargin)
    : m_relayoutCommand(this, &ILayoutCell::Update), m_margins(hMargin, vMargin), m_explicitSize(explicitSize) {
}

void CBaseGroupLayoutCell::Relayout() {
    if (!IsDirty())
        return;
    UpdateContentSize(true);
    SetSize({m_autoWidth ? m_contentSize.width : m_explicitSize.width,
             m_autoHeight ? m_contentSize.height : m_explicitSize.height});
    ClearDirty();
}

void CBaseGroupLayoutCell::SetInternalAlign(Core::Align::EHAlign horizontal, Core::Align::EVAlign vertical) {
    if (horizontal == m_hAlign && vertical == m_vAlign)
        return;
    m_hAlign = horizontal;
    m_vAlign = vertical;
    Update();
}

void CBaseGroupLayoutCell::SetAutoSize(bool autoWidth, bool autoHeight) {
    if (autoWidth == m_autoWidth && autoHeight == m_autoHeight)
        return;
    m_autoWidth = autoWidth;
    m_autoHeight = autoHeight;
    Update();
}

C2DSize CBaseGroupLayoutCell::GetCellSize(const CCellEntry& entry, bool measure) {
    ILayoutCell& cell = entry.GetCell();
    if (!measure)
        return cell.GetSize();
    cell.Relayout();
    C2DSize size = cell.GetSize();
    for (const EAxis axis : kAxes)
        if (GetRelativeExtent(axis, entry.GetOptions()) >= 0)
            Along(axis, size) = std::max(0, Along(axis, cell.GetMinSize()));
    return size;
}

ILayoutOptions* CBaseGroupLayoutCell::Adopt(CCellEntry& entry) {
    CLayoutOptions& options = entry.GetOptions();
    entry.GetCell().SetParent(this, &options);
    options.GetChangedEvent().AddListener(&m_relayoutCommand);
    Update();
    return &options;
}

C2DPoint CBaseGroupLayoutCell::BeginPlacement(const C2DPoint& origin, const C2DPoint& position) {
    const C2DPoint base = origin + GetOffset();
    StoreOrigin(origin);
    StorePosition(position);
    return base;
}

int CBaseGroupLayoutCell::GetContentStart(EAxis axis) const {
    const EAlignment alignment = axis == EAxis::kHorizontal ? EAlignment(m_hAlign) : EAlignment(m_vAlign);
    return Sum(GetMargin(axis), GetLeadingSpace(alignment, GetFreeSpace(axis)));
}

} // namespace Quarx::Layout
