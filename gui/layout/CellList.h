#pragma once

#include "gui/layout/LayoutInterfaces.h"

#include <list>
#include <vector>

namespace Quarx::Layout {

/// A child of a group or of a table's row, with the options that the parent keeps for it.
class CCellEntry {
public:
    CCellEntry(ILayoutCell& cell, const CLayoutOptions& options, bool owned)
        : m_cell(cell), m_options(options), m_owned(owned) {}
    /// Deletes an owned cell and does not touch any other, which may be gone already.
    ~CCellEntry();
    CCellEntry(const CCellEntry&) = delete;
    CCellEntry& operator=(const CCellEntry&) = delete;

    ILayoutCell& GetCell() const { return m_cell; }
    CLayoutOptions& GetOptions() { return m_options; }
    const CLayoutOptions& GetOptions() const { return m_options; }
    void Disown() { m_owned = false; }

    /// Answers whether the cell was asked for another size than it had.
    bool Resize(const Core::C2DSize& size) const;

private:
    ILayoutCell& m_cell;
    CLayoutOptions m_options;
    bool m_owned;
};

/// The entries of a group or a row in layout order, with the place where the next one goes.
class CCellList {
public:
    CCellList() = default;
    CCellList(const CCellList&) = delete;
    CCellList& operator=(const CCellList&) = delete;

    CCellEntry& Insert(ILayoutCell& cell, const CLayoutOptions& options, bool owned);
    /// Answers whether the cell was there. A cell that survives has no parent afterwards.
    bool Remove(const ILayoutCell* cell, bool deleteIfOwned);
    /// Hands over all entries, their cells unlinked from the parent.
    std::list<CCellEntry> TakeAll();

    bool Contains(const ILayoutCell* cell) const;
    int GetCount() const { return static_cast<int>(m_entries.size()); }

    /// Null inserts at the front, a stranger at the end.
    void SetInsertAfter(const ILayoutCell* cell);
    ILayoutCell* GetInsertAfter() const;
    void InsertAtEnd() { m_insertionPoint = m_entries.end(); }

    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }
    /// The entries whose cells' own visible flag is set.
    std::vector<const CCellEntry*> GetVisible() const;

private:
    std::list<CCellEntry> m_entries;
    std::list<CCellEntry>::iterator m_insertionPoint = m_entries.end();
};

/// Holds back the events of some cells while it lives, so that a placement in several passes tells of each once.
class CEventSuspension {
public:
    CEventSuspension() = default;
    ~CEventSuspension();
    CEventSuspension(const CEventSuspension&) = delete;
    CEventSuspension& operator=(const CEventSuspension&) = delete;

    void Add(const CCellList& cells);

private:
    std::vector<ILayoutCell*> m_toResume;
};

} // namespace Quarx::Layout
