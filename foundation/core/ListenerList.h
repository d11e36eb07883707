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
        for (Walk* walk = innermost_; walk; walk = walk->outer)
            walk->list = nullptr;
    }

    bool IsEmpty() const { return items_.empty(); }

    void Add(Listener* listener) {
        if (!listener)
            return;
        items_.push_back({listener});
        for (Walk* walk = innermost_; walk; walk = walk->outer) {
            if (walk->order == EOrder::kOwnPosition && walk->next == items_.end())
                walk->next = std::prev(items_.end());
        }
    }

    void RemoveFirst(const Listener* listener) {
        const auto holdsListener = [listener](const Item& item) { return item.listener == listener; };
        if (const auto found = std::find_if(items_.begin(), items_.end(), holdsListener); found != items_.end())
            Erase(found);
    }

    void RemoveAll(const Listener* listener) {
        for (auto item = items_.begin(); item != items_.end();)
            item = item->listener == listener ? Erase(item) : std::next(item);
    }

    /// Runs, in order, every entry that is not already running. Allocates nothing.
    template <class... Arguments>
    void ExecuteAll(EOrder order, Arguments&... arguments) {
        Walk walk(*this, order);
        while (walk.list && walk.next != items_.end()) {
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
            : list(&owner), outer(owner.innermost_), next(owner.items_.begin()), order(walkOrder) {
            owner.innermost_ = this;
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

        ~Walk() {
            if (!list)
                return;
            list->innermost_ = outer;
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
        const Walk* walk = innermost_;
        while (walk && walk->running != &item)
            walk = walk->outer;
        return walk != nullptr;
    }

    Position Erase(Position item) {
        for (Walk* walk = innermost_; walk; walk = walk->outer) {
            if (walk->next == item)
                ++walk->next;
            if (walk->running == &*item)
                walk->running = nullptr;
        }
        return items_.erase(item);
    }

    std::list<Item> items_;
    Walk* innermost_ = nullptr;
};

} // namespace Quarx::Core
