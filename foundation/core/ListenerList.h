#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Quarx::Core {

/// The listeners of an event provider. At any depth of nested walks a listener may add or remove listeners, or
/// destroy the list itself. Listeners belong to one provider, so they are neither copied nor assigned. The entries lie
/// in one array, since most events have a listener or two and a block apiece would cost more than the entries.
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
        const std::size_t added = m_items.size();
        m_items.push_back(listener);
        for (Walk* walk = m_innermost; walk; walk = walk->outer) {
            if (walk->next < added)
                continue;
            // A walk at the end reaches the new entry only if it goes to the end as the list now stands.
            walk->next = walk->order == EOrder::kOwnPosition ? added : kEnded;
        }
    }

    void RemoveFirst(const Listener* listener) {
        if (const auto found = std::ranges::find(m_items, listener); found != m_items.end())
            Erase(static_cast<std::size_t>(found - m_items.begin()));
    }

    void RemoveAll(const Listener* listener) {
        for (std::size_t index = 0; index < m_items.size();) {
            if (m_items[index] == listener)
                Erase(index);
            else
                ++index;
        }
    }

    /// Runs, in order, every entry that is not already running. Allocates nothing.
    template <class... Arguments>
    void ExecuteAll(EOrder order, Arguments&... arguments) {
        Walk walk(*this, order);
        while (walk.list && walk.next < m_items.size()) {
            const std::size_t index = walk.next++;
            if (IsRunning(index))
                continue;
            walk.running = index;
            m_items[index]->Execute(arguments...);
            walk.running = kNone;
        }
    }

private:
    /// The position of a walk that may not go on, and the running entry of a walk that runs none.
    static constexpr std::size_t kEnded = static_cast<std::size_t>(-1);
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    /// A walk in progress, on the stack of its caller. Its positions are indexes, which a removal moves down.
    struct Walk {
        Walk(TListenerList& owner, EOrder walkOrder) : list(&owner), outer(owner.m_innermost), order(walkOrder) {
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
        std::size_t next = 0;
        EOrder order;
        std::size_t running = kNone;
    };

    bool IsRunning(std::size_t index) const {
        const Walk* walk = m_innermost;
        while (walk && walk->running != index)
            walk = walk->outer;
        return walk != nullptr;
    }

    void Erase(std::size_t index) {
        for (Walk* walk = m_innermost; walk; walk = walk->outer) {
            if (walk->next != kEnded && walk->next > index)
                --walk->next;
            if (walk->running == index)
                walk->running = kNone;
            else if (walk->running != kNone && walk->running > index)
                --walk->running;
        }
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
    }

    std::vector<Listener*> m_items;
    Walk* m_innermost = nullptr;
};

} // namespace Quarx::Core
