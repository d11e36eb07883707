#include "foundation/core/Command.h"
#include "foundation/core/Ownership.h"
#include "foundation/core/RefCountItem.h"
#include "foundation/core/ValueVector.h"

#include <gtest/gtest.h>

#include <thread>

namespace Quarx::Core {
namespace {

struct Tracked {
    Tracked() { ++alive; }
    Tracked(const Tracked&) { ++alive; }
    ~Tracked() { --alive; }
    Tracked* Clone() const { return new Tracked(*this); }
    void Meet(Tracked* other) { met = other; }

    Tracked* met = nullptr;
    static inline int alive = 0;
};

TEST(Ownership, DeletesOnlyWhatItOwnsAndReplaces) {
    Tracked borrowed;
    {
        TOwnership<Tracked> holder(new Tracked, true);
        holder.Set(holder.Get(), true);
        TOwnership<Tracked> moved = std::move(holder);
        EXPECT_EQ(Tracked::alive, 2);
        moved.Set(&borrowed, false);
        EXPECT_EQ(Tracked::alive, 1);
    }
    EXPECT_EQ(Tracked::alive, 1);
}

TEST(Ownership, ACopyOwnsACloneEvenOfABorrowedObject) {
    const Tracked borrowed;
    const TOwnershipWithClone<const Tracked> original(&borrowed, false);
    TOwnershipWithClone<const Tracked> copy;
    copy = original;
    EXPECT_NE(copy.Get(), &borrowed);
    EXPECT_EQ(Tracked::alive, 2);
    copy = {};
    EXPECT_EQ(Tracked::alive, 1);
}

TEST(Ownership, AWrapperPassesItsArgumentAndDeletesAnOwnedOne) {
    Tracked target;
    auto* argument = new Tracked;
    TArgCommandWrapper<TArgCommand<Tracked, Tracked*>>({&target, &Tracked::Meet}, argument, true).Execute();
    EXPECT_EQ(target.met, argument);
    EXPECT_EQ(Tracked::alive, 1);
}

TEST(RefCountItem, LivesUntilTheLastOfManyThreadsLetsGo) {
    using Pointer = RefCountItemPtr<const Tracked&>;
    Containers::ValueVector<Pointer::Item&, Pointer> items(1);
    items.SetValue(0, *Pointer::Adopt(new MTRefCountItem<const Tracked&, OwnedPtr<Tracked>>(new Tracked)));
    {
        const auto share = [&items] {
            for (int round = 0; round < 10000; ++round)
                Pointer(items.GetValue(0)).Reset();
        };
        const std::jthread first(share), second(share);
    }
    EXPECT_EQ(items.GetValue(0).GetRefCount(), 1);
    items.GetStored(0).Reset();
    EXPECT_EQ(Tracked::alive, 0);
}

} // namespace
} // namespace Quarx::Core
