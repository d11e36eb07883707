/*
 * Keeps a parent's children in a list whose nodes never move, and tracks where the next one goes.
 * An insertion leaves the insertion point behind the new entry; a removal puts it back at the end.
 * Destroying an entry deletes an owned cell, so cells are unlinked from the parent first. A
 * separate guard silences cells and resumes them when it is destroyed.
 */
#include "gui/layout/CellList.h"

#include <algorithm>

namespace Quarx::Layout {

namespace {

auto Find(auto& entries, const ILayoutCell* cell) {
    return std::ranges::find(entries, cell, [](const CCellEntry& entry) { return &entry.GetCell(); });
}

} // namespace

CCellEntry::~CCellEntry() {
    if (m_owned)
        delete &m_cell;
}

bool CCellEntry::Resize(const Core::C2DSize& size) const {
    if (size == m_cell.GetSize())
        return false;
    m_cell.SetSize(size);
    return true;
}

CCellEntry& CCellList::Insert(ILayoutCell& cell, const CLayoutOptions& options, bool owned) {
    return *m_entries.emplace(m_insertionPoint, cell, options, owned);
}

bool CCellList::Remove(const ILayoutCell* cell, bool deleteIfOwned) {
    // Erasing the entry at the insertion point would leave that iterator dangling, so it moves
    // first, even if the cell turns out to be a stranger.
    InsertAtEnd();
    const auto entry = Find(m_entries, cell);
    if (entry == m_entries.end())
        return false;
    entry->GetCell().SetParent(nullptr, nullptr);
    if (!deleteIfOwned)
        entry->Disown();
    m_entries.erase(entry);
    return true;
}

std::list<CCellEntry> CCellList::TakeAll() {
    std::list<CCellEntry> taken;
    // Splicing moves the nodes themselves, so an insertion point among them would now belong to
    // the other list; hence the reset below.
    taken.splice(taken.end(), m_entries);
    InsertAtEnd();
    for (const CCellEntry& entry : taken)
        entry.GetCell().SetParent(nullptr, nullptr);
    return taken;
}

bool CCellList::Contains(const ILayoutCell* cell) const {
    return Find(m_entries, cell) != m_entries.end();
}

void CCellList::SetInsertAfter(const ILayoutCell* cell) {
    // In a list of A, B and C, naming A makes the next cell go before B.
    m_insertionPoint = cell ? Find(m_entries, cell) : m_entries.begin();
    if (cell && m_insertionPoint != m_entries.end())
        ++m_insertionPoint;
}

ILayoutCell* CCellList::GetInsertAfter() const {
    return m_insertionPoint == m_entries.begin() ? nullptr : &std::prev(m_insertionPoint)->GetCell();
}

std::vector<const CCellEntry*> CCellList::GetVisible() const {
    std::vector<const CCellEntry*> visible;
    visible.reserve(m_entries.size());
    for (const CCellEntry& entry : m_entries)
        if (entry.GetCell().GetVisible())
            visible.push_back(&entry);
    return visible;
}

CEventSuspension::~CEventSuspension() {
    for (ILayoutCell* cell : m_toResume)
        cell->EnableEvents(true);
}

void CEventSuspension::Add(const CCellList& cells) {
    // EnableEvents answers the previous state, so a cell that was silent already is left to
    // whoever silenced it.
    for (const CCellEntry& entry : cells)
        if (entry.GetCell().EnableEvents(false))
            m_toResume.push_back(&entry.GetCell());
}

} // namespace Quarx::Layout
