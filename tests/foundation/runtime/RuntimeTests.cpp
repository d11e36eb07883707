/*
 * Checks the registry that creates objects from type ids, and the dynamic object that hands out
 * interfaces by id. Registrations are shared by the whole process, so the test that adds a pair
 * also takes it out again. Ownership is checked through lifetime handles, heap use through an
 * allocation counter, and copied ids by changing the caller's text afterwards.
 */
#include "foundation/core/EventProvider.h"
#include "foundation/runtime/DynamicObject.h"
#include "foundation/runtime/ObjectFactory.h"
#include "tests/support/allocation/AllocationCounter.h"

#include <gtest/gtest.h>

#include <string>

QUARX_TYPE_INFO(Quarx::Core::CEventProvider, "CEventProvider", "{0B0E7E57-0000-4000-8000-000000000001}");

namespace Quarx::Runtime {
namespace {

using Core::CEventProvider;
using Core::IEventProvider;

TEST(Registry, BasicTypesAreRegisteredAtStartUpUnderTheirExactIds) {
    const auto number = CreateObject<double>("{78341601-E4A6-4c98-88F4-79B2619C9AE1}");
    ASSERT_TRUE(number);
    EXPECT_EQ(*number, 0.0);
    // Only the case of one letter differs, "4C98" for "4c98": ids are compared exactly.
    EXPECT_FALSE(CreateObject<double>("{78341601-E4A6-4C98-88F4-79B2619C9AE1}"));
    // An object is found by its id together with the requested type, so the id of double gives
    // nothing as a float.
    EXPECT_FALSE(CreateObject<float>(TypeId<double>()));
    EXPECT_FALSE(CreateObject<double>(nullptr));
}

TEST(Registry, APairIsRegisteredOnceAndHandsOutTheInterface) {
    using Factory = TObjectFactory<CEventProvider, IEventProvider>;
    EXPECT_TRUE(Factory::Register());
    EXPECT_FALSE(Factory::Register());
    EXPECT_TRUE(dynamic_cast<CEventProvider*>(CreateObject<IEventProvider>(TypeId<CEventProvider>()).get()));
    // Given the id of the class instead of the interface, the factory answers null.
    EXPECT_EQ(Factory::Instance().CreateObject(TypeId<CEventProvider>()), nullptr);

    // Without this, a second run in the same process would find the pair registered and fail at
    // the first Register.
    UnregisterFactory(TypeId<CEventProvider>(), TypeId<IEventProvider>());
    EXPECT_FALSE(CanCreateObject(TypeId<CEventProvider>(), TypeId<IEventProvider>()));
}

TEST(DynamicObject, OffersEachInterfaceOnceAndDeletesWhatItOwnsOrRefuses) {
    CDynamicObject object;
    auto* first = new CEventProvider;
    auto* second = new CEventProvider;
    // The handles must be taken before the pointers are handed over, because a refused object is
    // deleted inside AddInterface.
    const auto firstLife = first->WatchLifetime();
    const auto secondLife = second->WatchLifetime();
    EXPECT_TRUE(object.AddInterface<IEventProvider>(first, true));
    EXPECT_FALSE(object.AddInterface<IEventProvider>(second, true));
    EXPECT_FALSE(object.AddInterface(new Core::TOwnership<int>(new int, true), ""));
    EXPECT_TRUE(secondLife.expired());
    EXPECT_EQ(QueryInterface<IEventProvider>(&object), first);
    EXPECT_EQ(object.GetInterface(nullptr), nullptr);

    object.RemoveInterface(TypeId<IEventProvider>());
    EXPECT_TRUE(firstLife.expired());
    EXPECT_EQ(QueryInterface<IEventProvider>(&object), nullptr);
}

TEST(DynamicObject, ABorrowedInterfaceTakesNoHeapAndAnIdOfTheCallersIsCopied) {
    CDynamicObject object(2);
    CEventProvider event;
    // The counter starts after the object and the event are built, so the 0 covers the call to
    // AddInterface alone.
    const Testing::CAllocationCounter allocations;
    EXPECT_TRUE(object.AddInterface<IEventProvider>(&event, false));
    EXPECT_EQ(allocations.Count(), 0U);

    std::string id = "caller's id";
    EXPECT_TRUE(object.AddInterface(new Core::TOwnership<int>(new int(7), true), id.c_str()));
    // Overwrites the caller's text after the call; the lookup below works only if the object holds
    // its own copy.
    id = "another text";
    EXPECT_EQ(*static_cast<int*>(object.GetInterface("caller's id")), 7);
    EXPECT_EQ(QueryInterface<IEventProvider>(&object), &event);
}

TEST(DynamicObject, KeepsCopiedIdsThroughGrowthAndRemovals) {
    CDynamicObject object(1);
    const std::string ids[] = {"first", "second", "third"};
    // Each value is the index of its id, so a mix-up of entries after the removal would show as a
    // wrong number.
    for (int index = 0; index < 3; ++index)
        EXPECT_TRUE(object.AddInterface(new Core::TOwnership<int>(new int(index), true), ids[index].c_str()));
    object.RemoveInterface("first");
    EXPECT_EQ(object.GetInterface("first"), nullptr);
    EXPECT_EQ(*static_cast<int*>(object.GetInterface("second")), 1);
    EXPECT_EQ(*static_cast<int*>(object.GetInterface("third")), 2);
}

} // namespace
} // namespace Quarx::Runtime
