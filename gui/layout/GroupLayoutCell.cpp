/*
 * Measures and places children in a row, a column, a stack or wrapped lines. Measuring works out
 * the room that the visible children need with their explicit positions, spacing and margins.
 * Placing applies relative sizes first and then flex, and measures the content again after a step
 * that changed something, because the next one builds on it. Wrapped content is placed by a
 * temporary tree of unwrapped groups instead, whose results are copied to the real children.
 */
#include "gui/layout/GroupLayoutCell.h"

#include <algorithm>

namespace Quarx::Layout {

using namespace Private;
using Core::C2DPoint;
using Core::C2DSize;
using Core::C2DVector;

CGroupLayoutCell::CGroupLayoutCell(const C2DSize& explicitSize, int hMargin, int vMargin, int spacing, ELayoutType type)
    : CBaseGroupLayoutCell(explicitSize, hMargin, vMargin), m_spacing(spacing), m_type(type) {
}

ILayoutOptions* CGroupLayoutCell::AddCell(ILayoutCell* cell, const CLayoutOptions& options, bool owned) {
    return cell ? Adopt(m_children.Insert(*cell, options, owned)) : nullptr;
}

void CGroupLayoutCell::RemoveCell(ILayoutCell* cell, bool deleteIfOwned) {
    if (m_children.Remove(cell, deleteIfOwned))
        Update();
}

void CGroupLayoutCell::RemoveAllCells() {
    // TakeAll has unlinked the children, so their own updates cannot reach this group. The
    // temporary list lives until the loop ends and then deletes the owned cells, before the one
    // Update.
    for (const CCellEntry& entry : m_children.TakeAll())
        entry.GetCell().RemoveAllCells();
    Update();
}

void CGroupLayoutCell::EnableLayout(bool enabled) {
    // Children go first: while this group is still disabled, a child's update only marks it dirty,
    // and the group then measures once, in the call below.
    for (const CCellEntry& entry : m_children)
        entry.GetCell().EnableLayout(enabled);
    CLayoutCell::EnableLayout(enabled);
}

bool CGroupLayoutCell::EnableEvents(bool enabled) {
    for (const CCellEntry& entry : m_children)
        entry.GetCell().EnableEvents(enabled);
    return CLayoutCell::EnableEvents(enabled);
}

// Measuring

C2DSize CGroupLayoutCell::ComputeContentSize(bool measure) {
    if (m_type == kStack)
        return MeasureStack(measure);
    return m_reflow ? MeasureWrapped(measure) : MeasureLine(measure);
}

/// On an axis along which the children do not follow each other.
int CGroupLayoutCell::GetRoomNeeded(EAxis axis, const CCellEntry& entry, const C2DSize& size) const {
    const int margin = GetMargin(axis);
    // An explicit position replaces the leading margin. With a margin of 5, a size of 40 needs 50;
    // at position 20 it needs 65.
    return Sum(GetExplicitPosition(axis, entry.GetOptions()).value_or(margin), Along(axis, size), margin);
}

C2DSize CGroupLayoutCell::MeasureLine(bool measure) const {
    const EAxis axis = GetAxis();
    int next = GetMargin(axis);
    int end = next;
    int thickness = 0;
    for (const CCellEntry* entry : m_children.GetVisible()) {
        const C2DSize size = GetCellSize(*entry, measure);
        // With a margin of 5, spacing of 3 and children of 10 and 20, end becomes 15 and then 38,
        // and the result is 43: no spacing follows the last child. An explicit position also moves
        // the children after it.
        end = Sum(GetExplicitPosition(axis, entry->GetOptions()).value_or(next), Along(axis, size));
        next = Sum(end, m_spacing);
        thickness = std::max(thickness, GetRoomNeeded(Across(axis), *entry, size));
    }
    return MakeSize(axis, Sum(end, GetMargin(axis)), thickness);
}

C2DSize CGroupLayoutCell::MeasureStack(bool measure) const {
    C2DSize content;
    for (const CCellEntry* entry : m_children.GetVisible()) {
        const C2DSize size = GetCellSize(*entry, measure);
        for (const EAxis axis : kAxes)
            Along(axis, content) = std::max(Along(axis, content), GetRoomNeeded(axis, *entry, size));
    }
    return content;
}

C2DSize CGroupLayoutCell::MeasureWrapped(bool measure) const {
    const EAxis axis = GetAxis();
    const int gap = GetMargin(Across(axis));
    const std::vector<SLine> lines = SplitIntoLines(GetWrapLength(), measure);
    int length = 0;
    int thickness = 0;
    for (const SLine& line : lines) {
        length = std::max(length, line.length);
        thickness = Sum(thickness, line.thickness, &line == &lines.front() ? 0 : gap);
    }
    return MakeSize(axis, Sum(length, 2LL * GetMargin(axis)), Sum(thickness, 2LL * gap));
}

/// The length at which lines break while the group's own size is still being worked out.
int CGroupLayoutCell::GetWrapLength() const {
    const EAxis axis = GetAxis();
    const bool fixed = axis == EAxis::kHorizontal ? IsWidthFixed() : IsHeightFixed();
    int extent = Along(axis, GetExplicitSize());
    if (IsAutomatic(axis) || fixed) {
        const int maximum = Along(axis, GetMaxSize());
        // Without a maximum the current size has to serve, as the new one depends on the result.
        extent = maximum >= 0 ? maximum : Along(axis, GetSize());
    }
    return Sum(extent, -2LL * GetMargin(axis));
}

std::vector<CGroupLayoutCell::SLine> CGroupLayoutCell::SplitIntoLines(int length, bool measure) const {
    const EAxis axis = GetAxis();
    const EAxis across = Across(axis);
    std::vector<SLine> lines;
    int next = 0;
    for (const CCellEntry* entry : m_children.GetVisible()) {
        const C2DSize size = GetCellSize(*entry, measure);
        // The first child opens a line even if it is too long, so no line is empty. With a length
        // of 100, spacing of 10 and children of 40, 50 and 20, the second ends at exactly 100 and
        // stays; the third would end at 130 and wraps.
        if (lines.empty() || Sum(next, Along(axis, size)) > length) {
            lines.emplace_back();
            next = 0;
        }
        // Taken only after emplace_back, which may move the lines.
        SLine& line = lines.back();
        line.entries.push_back(entry);
        line.length = Sum(GetExplicitPosition(axis, entry->GetOptions()).value_or(next), Along(axis, size));
        next = Sum(line.length, m_spacing);

        const std::optional<int> inset = GetExplicitPosition(across, entry->GetOptions());
        line.thickness = std::max(line.thickness, Sum(Along(across, size), inset ? Sum(*inset, GetMargin(across)) : 0));
    }
    return lines;
}

// Placing

void CGroupLayoutCell::SetPosition(const C2DPoint& origin, const C2DPoint& position) {
    const C2DPoint base = BeginPlacement(origin, position);
    CEventSuspension suspension;
    suspension.Add(m_children);

    const Entries visible = m_children.GetVisible();
    if (ApplyRelativeSizes(visible))
        UpdateContentSize(false);
    if (!m_reflow && (m_type == kStack ? ApplyStackFlex(visible) : ApplyLineFlex(visible)))
        UpdateContentSize(false);

    // A stack places its hidden children too, so only the other types need the loop below.
    if (m_type == kStack)
        return PlaceStack(base);
    for (const CCellEntry& entry : m_children)
        if (!entry.GetCell().GetVisible())
            entry.GetCell().SetPosition({}, {});
    if (m_reflow)
        PlaceWrapped(base);
    else
        PlaceLine(base);
}

bool CGroupLayoutCell::ApplyRelativeSizes(const Entries& entries) const {
    bool changed = false;
    for (const CCellEntry* entry : entries) {
        C2DSize size = entry->GetCell().GetSize();
        // A negative fraction means that the extent is not relative, while zero asks for no
        // extent. Truncating gives two halves of 101 50 each; rounded up they would need 102.
        for (const EAxis axis : kAxes)
            if (const float fraction = GetRelativeExtent(axis, entry->GetOptions()); fraction >= 0)
                Along(axis, size) = TruncateToPixels(static_cast<float>(GetInnerExtent(axis)) * fraction);
        // This form resizes every entry, where a short-circuiting "or" would stop at the first
        // change.
        changed |= entry->Resize(size);
    }
    return changed;
}

bool CGroupLayoutCell::ApplyLineFlex(const Entries& entries) const {
    float totalFlex = 0;
    for (const CCellEntry* entry : entries)
        totalFlex += entry->GetOptions().GetFlex();

    const EAxis axis = GetAxis();
    CFlexDealer dealer(GetFreeSpace(axis), totalFlex);
    bool changed = false;
    for (const CCellEntry* entry : entries) {
        C2DSize size = entry->GetCell().GetSize();
        Along(axis, size) = Sum(Along(axis, size), dealer.Deal(entry->GetOptions().GetFlex()));
        changed |= entry->Resize(size);
    }
    return changed;
}

/// The child with the largest flex fills the group; the others go that way in proportion.
bool CGroupLayoutCell::ApplyStackFlex(const Entries& entries) const {
    float largestFlex = 0;
    for (const CCellEntry* entry : entries)
        largestFlex = std::max(largestFlex, entry->GetOptions().GetFlex());
    // Also keeps zero out of the division below.
    if (largestFlex == 0)
        return false;

    bool changed = false;
    for (const CCellEntry* entry : entries) {
        // With an inner extent of 100, a child of 40 whose flex is half the largest gets half of
        // the missing 60 and ends at 70. A child that is too large shrinks by the same rule.
        const float share = entry->GetOptions().GetFlex() / largestFlex;
        C2DSize size = entry->GetCell().GetSize();
        for (const EAxis axis : kAxes)
            Along(axis, size) =
                Sum(Along(axis, size),
                    RoundToPixels(static_cast<float>(Difference(GetInnerExtent(axis), Along(axis, size))) * share));
        changed |= entry->Resize(size);
    }
    return changed;
}

int CGroupLayoutCell::GetAlignedPosition(EAxis axis, const CCellEntry& entry) const {
    if (const std::optional<int> position = GetExplicitPosition(axis, entry.GetOptions()))
        return *position;
    // In a group of 100 with a margin of 5, a cell of 30 starts at 5, ends up at 65 for the far
    // side, or sits at 35 in the centre, where the equal margins cancel out. The free space is
    // negative if the cell is larger than the group.
    const int freeSpace = Difference(Along(axis, GetSize()), Along(axis, entry.GetCell().GetSize()));
    switch (GetAlignment(axis, entry.GetOptions())) {
    case EAlignment::kStart:
        return GetMargin(axis);
    case EAlignment::kEnd:
        return Difference(freeSpace, GetMargin(axis));
    default:
        return freeSpace / 2;
    }
}

void CGroupLayoutCell::Place(const CCellEntry& entry, const C2DPoint& base, const C2DPoint& inGroup) const {
    // The second argument counts from inside the margins: with margins of 5, the point (5, 5)
    // becomes position (0, 0).
    entry.GetCell().SetPosition(base + C2DVector(inGroup), inGroup + -C2DVector(GetHMargin(), GetVMargin()));
}

void CGroupLayoutCell::PlaceLine(const C2DPoint& base) const {
    const EAxis axis = GetAxis();
    int next = GetContentStart(axis);
    for (const CCellEntry* entry : m_children.GetVisible()) {
        C2DPoint point;
        Along(axis, point) = GetExplicitPosition(axis, entry->GetOptions()).value_or(next);
        Along(Across(axis), point) = GetAlignedPosition(Across(axis), *entry);
        Place(*entry, base, point);
        next = Sum(Along(axis, point), Along(axis, entry->GetCell().GetSize()), m_spacing);
    }
}

void CGroupLayoutCell::PlaceStack(const C2DPoint& base) const {
    for (const CCellEntry& entry : m_children)
        Place(entry, base,
              {GetAlignedPosition(EAxis::kHorizontal, entry), GetAlignedPosition(EAxis::kVertical, entry)});
}

/// Lays out a stand-in tree of plain lines, so that every option acts inside a line as it does without reflow.
void CGroupLayoutCell::PlaceWrapped(const C2DPoint& base) const {
    // Links a real child to the line and the cell that act for it. The page owns both, so the
    // pointers hold until the function returns.
    struct SStandIn {
        const CCellEntry* entry;
        const ILayoutCell* line;
        const ILayoutCell* cell;
    };

    const EAxis axis = GetAxis();
    const int length = GetInnerExtent(axis);
    // Arranges the lines across the axis, with the same gap between them that MeasureWrapped
    // counts.
    CGroupLayoutCell page(GetSize(), GetHMargin(), GetVMargin(), GetMargin(Across(axis)),
                          m_type == kHorizontal ? kVertical : kHorizontal);
    page.SetAutoSize(false, false);
    page.SetInternalAlign(GetInternalHAlign(), GetInternalVAlign());

    std::vector<SStandIn> standIns;
    for (const SLine& content : SplitIntoLines(length, false)) {
        auto* line = new CGroupLayoutCell(MakeSize(axis, length, 0), 0, 0, m_spacing, m_type);
        page.AddCell(line, {}, true);
        // A line's length is given and its thickness follows its children: in a row only the
        // height is automatic.
        line->SetAutoSize(axis != EAxis::kHorizontal, axis == EAxis::kHorizontal);
        line->SetInternalAlign(GetInternalHAlign(), GetInternalVAlign());
        for (const CCellEntry* entry : content.entries) {
            auto* cell = new CGroupLayoutCell(entry->GetCell().GetSize(), 0, 0, 0, m_type);
            line->AddCell(cell, entry->GetOptions(), true);
            cell->SetAutoSize(false, false);
            standIns.push_back({entry, line, cell});
        }
    }
    // New cells have layout disabled, so the changes above waited; this call measures and places
    // the whole tree at once.
    page.Layout();

    for (const auto& [entry, line, cell] : standIns) {
        entry->Resize(cell->GetSize());
        Place(*entry, base,
              cell->GetPosition() + C2DVector(line->GetPosition()) + C2DVector(GetHMargin(), GetVMargin()));
    }
}

} // namespace Quarx::Layout
