/*
 * Turns a change to one cell into new sizes and places along the tree. Update marks the cell dirty
 * and, if layout is enabled, measures it again; then it hands over to the parent if siblings are
 * affected, or else places the cell where it was. Events are suspended meanwhile, and resuming
 * compares size and position with a snapshot, so listeners hear of net changes only.
 */
#include "gui/layout/LayoutCell.h"

#include <algorithm>
#include <utility>

namespace Quarx::Layout {

using Core::C2DPoint;
using Core::C2DSize;

namespace {

int Limit(int extent, int minimum, int maximum) {
    // The maximum goes first so that the minimum can overrule it: 50 with a maximum of 30 and a
    // minimum of 40 becomes 30 and then 40.
    if (maximum >= 0)
        extent = std::min(extent, maximum);
    return minimum >= 0 ? std::max(extent, minimum) : extent;
}

} // namespace

void CLayoutCell::SetSize(const C2DSize& size) {
    const C2DSize limited(Limit(m_fixedWidth ? m_size.width : size.width, m_minSize.width, m_maxSize.width),
                          Limit(m_fixedHeight ? m_size.height : size.height, m_minSize.height, m_maxSize.height));
    if (limited == m_size)
        return;
    m_size = limited;
    m_dirty = true;
    m_sizeChanged.Notify();
}

void CLayoutCell::LayoutAt(const C2DPoint& origin) {
    Relayout();
    SetPosition(origin, {});
}

void CLayoutCell::SetParent(IGroupLayoutCell* parent, ILayoutOptions* options) {
    m_parent = parent;
    m_options = options;
}

void CLayoutCell::DetachFromParent() {
    // The options live in the parent's entry, which RemoveCell destroys.
    m_options = nullptr;
    if (IGroupLayoutCell* parent = std::exchange(m_parent, nullptr))
        parent->RemoveCell(this, false);
}

void CLayoutCell::SetVisible(bool visible) {
    if (visible == m_visible)
        return;
    m_visible = visible;
    // Makes Update tell the parent even when the size stays the same.
    m_visibilityChanged = true;
    Update();
}

void CLayoutCell::EnableLayout(bool enabled) {
    m_layoutEnabled = enabled;
    if (enabled && m_dirty)
        Update();
}

void CLayoutCell::Update() {
    m_dirty = true;
    if (!m_layoutEnabled)
        return;

    const bool eventsWereEnabled = EnableEvents(false);
    const C2DSize previous = m_size;
    Relayout();
    RestoreRelativeExtents(previous);

    const bool siblingsAffected = m_visibilityChanged || (m_visible && m_size != previous);
    if (m_parent && siblingsAffected)
        m_parent->Update();
    else
        PlaceAgain();

    m_visibilityChanged = false;
    // Events that an outer caller had suspended stay so until that caller resumes them.
    if (eventsWereEnabled)
        EnableEvents(true);
}

/// An extent that is relative to the parent is the parent's to change.
void CLayoutCell::RestoreRelativeExtents(const C2DSize& previous) {
    if (!m_options || m_options->GetFlex() != 0)
        return;
    // If the parent had set a relative width to 200 and the content measures 120, the width
    // returns to 200, so Update finds nothing to pass on.
    SetSize({m_options->GetRelativeWidth() >= 0 ? previous.width : m_size.width,
             m_options->GetRelativeHeight() >= 0 ? previous.height : m_size.height});
}

bool CLayoutCell::EnableEvents(bool enabled) {
    // The state matches already, so it is also the previous one to answer.
    if (enabled == m_eventsEnabled)
        return enabled;
    m_eventsEnabled = enabled;
    m_sizeChanged.Enable(enabled);
    m_positionChanged.Enable(enabled);
    if (!enabled) {
        m_positionWhenSuspended = m_position;
        m_sizeWhenSuspended = m_size;
        return true;
    }

    // A size listener may suspend the events again, which would hide the move.
    const bool moved = m_position != m_positionWhenSuspended;
    if (m_size != m_sizeWhenSuspended)
        m_sizeChanged.Notify();
    if (moved)
        m_positionChanged.Notify();
    return false;
}

void CLayoutCell::SetFixedSize(const C2DSize& size) {
    m_fixedWidth = true;
    m_fixedHeight = true;
    StoreFixedSize(size);
}

void CLayoutCell::SetFixedHeight(const C2DSize& size) {
    m_fixedHeight = true;
    StoreFixedSize({m_size.width, size.height});
}

void CLayoutCell::SetFixedWidth(const C2DSize& size) {
    m_fixedWidth = true;
    StoreFixedSize({size.width, m_size.height});
}

void CLayoutCell::StoreFixedSize(const C2DSize& size) {
    if (size == m_size)
        return;
    // Written directly, since SetSize would keep the old value of a fixed extent.
    m_size = size;
    OnSizeChanged();
}

void CLayoutCell::OnSizeChanged() {
    m_dirty = true;
    m_sizeChanged.Notify();
    if (!m_layoutEnabled)
        return;
    if (m_parent)
        m_parent->Update();
    else
        PlaceAgain();
}

void CLayoutCell::SetOffset(const Core::C2DVector& offset) {
    if (offset == m_offset)
        return;
    m_offset = offset;
    // No extent changes, so nothing has to be measured.
    PlaceAgain();
}

void CLayoutCell::StorePosition(const C2DPoint& position) {
    if (position == m_position)
        return;
    m_position = position;
    m_positionChanged.Notify();
}

} // namespace Quarx::Layout
