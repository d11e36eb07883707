#pragma once

#include <algorithm>
#include <iterator>
#include <list>

namespace Quarx::Core {

/// The listeners of an event provider. At any depth of nested walks a listener may add or remove listeners, or
/// destroy the list itself. Listeners belong to one provider, so they are neither copied nor assigned.
template <class Listener>
class TListenerList {
public:
    enum class EOrder {
        /// Walks share one position, which moves on before a listener runs: a nested walk ends the outer one,
        /// and what the last listener adds waits for the next walk.
        kSharedPosition,
        /// Every walk goes to the end of the list as it then stands.
        kOwnPosition
    };

    TListenerList() = default;
    TListenerList(const TListenerList&) {}
    TListenerList& operator=(const TListenerList&) { return *this; }

    ~TListenerList() {
        for (Walk* walk = m_innermost; walk; walk = walk->outer)
            walk->list = nullptr;
    }

    bool IsEmpty() const { return m_items.empty(); }

    void Add(Listener* listener) {
        if (!listener)
            return;
        m_items.push_back({listener});
        for (Walk* walk = m_innermost; walk; walk = walk->outer) {
            if (walk->order == EOrder::kOwnPosition && walk->next == m_items.end())
                walk->next = std::prev(m_items.end());
        }
    }

    void RemoveFirst(const Listener* listener) {
        const auto holdsListener = [listener](const Item& item) { return item.listener == listener; };
        if (const auto found = std::find_if(m_items.begin(), m_items.end(), holdsListener); found != m_items.end())
            Erase(found);
    }

    void RemoveAll(const Listener* listener) {
        for (auto item = m_items.begin(); item != m_items.end();)
            item = item->listener == listener ? Erase(item) : std::next(item);
    }

    /// Runs, in order, every entry that is not already running. Allocates nothing.
    template <class... Arguments>
    void ExecuteAll(EOrder order, Arguments&... arguments) {
        Walk walk(*this, order);
        while (walk.list && walk.next != m_items.end()) {
            Item& item = *walk.next++;
            if (IsRunning(item))
                continue;
            walk.running = &item;
            item.listener->Execute(arguments...);
            walk.running = nullptr;
        }
    }

private:
    struct Item {
        Listener* listener;
    };
    using Position = typename std::list<Item>::iterator;

    /// A walk in progress, on the stack of its caller.
    struct Walk {
        Walk(TListenerList& owner, EOrder walkOrder)
            : list(&owner), outer(owner.m_innermost), next(owner.m_items.begin()), order(walkOrder) {
// The optimiser cannot see that the walk stays linked only in a list that no longer exists.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
            owner.m_innermost = this;
#pragma GCC diagnostic pop
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

        ~Walk() {
            if (!list)
                return;
            list->m_innermost = outer;
            if (outer && order == EOrder::kSharedPosition)
                outer->next = next;
        }

        TListenerList* list; // null once the list is destroyed
        Walk* outer;
        Position next;
        EOrder order;
        const Item* running = nullptr;
    };

    bool IsRunning(const Item& item) const {
        const Walk* walk = m_innermost;
        while (walk && walk->running != &item)
            walk = walk->outer;
        return walk != nullptr;
    }

    Position Erase(Position item) {
        for (Walk* walk = m_innermost; walk; walk = walk->outer) {
            if (walk->next == item)
                ++walk->next;
            if (walk->running == &*item)
                walk->running = nullptr;
        }
        return m_items.erase(item);
    }

    std::list<Item> m_items;
    Walk* m_innermost = nullptr;
};

} // namespace Quarx::Core
