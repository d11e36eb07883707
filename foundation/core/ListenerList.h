#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>

namespace Quarx::Core {

/// The listeners of an event provider. At any depth of nested walks a listener may add or remove listeners, or
/// destroy the list itself. Listeners belong to one provider, so they are neither copied nor assigned. The entries lie
/// in one array, since most events have a listener or two and a block apiece would cost more than the entries. The
/// list itself is one pointer to that array, which also holds the count and the walks: most events have no listener,
/// and an object with many events keeps them all close together.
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
        if (!m_block)
            return;
        for (Walk* walk = m_block->innermost; walk; walk = walk->outer)
            walk->list = nullptr;
        ::operator delete(m_block);
    }

    bool IsEmpty() const { return Size() == 0; }

    void Add(Listener* listener) {
        if (!listener)
            return;
        const std::size_t added = Size();
        if (!m_block || m_block->size == m_block->capacity)
            Grow();
        Items()[added] = listener;
        ++m_block->size;
        for (Walk* walk = m_block->innermost; walk; walk = walk->outer) {
            if (walk->next < added)
                continue;
            // A walk at the end reaches the new entry only if it goes to the end as the list now stands.
            walk->next = walk->order == EOrder::kOwnPosition ? added : kEnded;
        }
    }

    void RemoveFirst(const Listener* listener) {
        Listener** const end = Items() + Size();
        if (const auto found = std::find(Items(), end, listener); found != end)
            Erase(static_cast<std::size_t>(found - Items()));
    }

    void RemoveAll(const Listener* listener) {
        for (std::size_t index = 0; index < Size();) {
            if (Items()[index] == listener)
                Erase(index);
            else
                ++index;
        }
    }

    /// Runs, in order, every entry that is not already running. Allocates nothing.
    template <class... Arguments>
    void ExecuteAll(EOrder order, Arguments&... arguments) {
        if (IsEmpty())
            return;
        Walk walk(*this, order);
        while (walk.list && walk.next < Size()) {
            const std::size_t index = walk.next++;
            if (IsRunning(index))
                continue;
            walk.running = index;
            Items()[index]->Execute(arguments...);
            walk.running = kNone;
        }
    }

private:
    /// The position of a walk that may not go on, and the running entry of a walk that runs none.
    static constexpr std::size_t kEnded = static_cast<std::size_t>(-1);
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    /// A walk in progress, on the stack of its caller. Its positions are indexes, which a removal moves down. A walk
    /// starts only on a list with entries, so the array that links the walks exists for as long as any of them.
    struct Walk {
        Walk(TListenerList& owner, EOrder walkOrder) : list(&owner), outer(owner.m_block->innermost), order(walkOrder) {
// The optimiser cannot see that the walk stays linked only in a list that no longer exists.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
            owner.m_block->innermost = this;
#pragma GCC diagnostic pop
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

        ~Walk() {
            if (!list)
                return;
            list->m_block->innermost = outer;
            if (outer && order == EOrder::kSharedPosition)
                outer->next = next;
        }

        TListenerList* list; // null once the list is destroyed
        Walk* outer;
        std::size_t next = 0;
        EOrder order;
        std::size_t running = kNone;
    };

    /// The head of the array of entries, which follow it. Once made it stays until the list is destroyed, also
    /// when its entries are removed.
    struct Block {
        std::uint32_t size;
        std::uint32_t capacity;
        Walk* innermost;
    };

    std::size_t Size() const {
        return m_block ? m_block->size : 0;
    }
    Listener** Items() const {
        return reinterpret_cast<Listener**>(m_block + 1);
    }

    /// The first array has room for one entry, as most events that have listeners have one: with its head that
    /// fills the smallest block the heap hands out.
    void Grow() {
        const std::uint32_t capacity = m_block ? 2 * m_block->capacity : 1;
        auto* const grown = static_cast<Block*>(::operator new(sizeof(Block) + capacity * sizeof(Listener*)));
        *grown = m_block ? *m_block : Block{0, 0, nullptr};
        grown->capacity = capacity;
        if (m_block) {
            std::copy_n(Items(), m_block->size, reinterpret_cast<Listener**>(grown + 1));
            ::operator delete(m_block);
        }
        m_block = grown;
    }

    bool IsRunning(std::size_t index) const {
        const Walk* walk = m_block->innermost;
        while (walk && walk->running != index)
            walk = walk->outer;
        return walk != nullptr;
    }

    void Erase(std::size_t index) {
        for (Walk* walk = m_block->innermost; walk; walk = walk->outer) {
            if (walk->next != kEnded && walk->next > index)
                --walk->next;
            if (walk->running == index)
                walk->running = kNone;
            else if (walk->running != kNone && walk->running > index)
                --walk->running;
        }
        Listener** const items = Items();
        std::copy(items + index + 1, items + m_block->size, items + index);
        --m_block->size;
    }

    Block* m_block = nullptr;
};

} // namespace Quarx::Core
