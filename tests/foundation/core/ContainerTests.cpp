#include "foundation/core/Array.h"
#include "foundation/core/Folder.h"
#include "foundation/core/NamedAttributes.h"
#include "foundation/core/StdIterator.h"
#include "foundation/core/ValueVector.h"
#include "foundation/core/VectorAdapter.h"
#include "tests/support/allocation/AllocationCounter.h"

#include <gtest/gtest.h>

#include <list>

namespace Quarx::Containers {
namespace {

using Numbers = std::vector<int>;

Numbers Collect(const auto& vector) {
    Numbers numbers;
    for (const int number : vector)
        numbers.push_back(number);
    return numbers;
}

TEST(DynamicVector, StepGrowthToleratesOneSpareElementAndKeepsTheContent) {
    const int source[] = {1, 2, 3};
    Core::TDynamicVector<int> vector(3, source);
    const struct {
        int count;
        bool allowShrink;
        int capacity;
        Numbers content;
    } steps[] = {{5, true, 5, {1, 2, 3, 0, 0}},
                 {4, true, 5, {1, 2, 3, 0}},
                 {2, false, 5, {1, 2}},
                 {2, true, 2, {1, 2}},
                 {-1, true, 0, {}}};
    for (const auto& [count, allowShrink, capacity, content] : steps) {
        vector.Resize(count, allowShrink);
        EXPECT_EQ(vector.GetCapacity(), capacity) << count;
        EXPECT_EQ(Collect(vector), content);
    }
}

TEST(DynamicVector, TheNonCopyingKindStartsAfreshAndAnArrayClearsNewItems) {
    Core::TNCDynamicVector<std::unique_ptr<int>> fresh(1);
    fresh[0] = std::make_unique<int>();
    fresh.Resize(2);
    EXPECT_EQ(fresh[0], nullptr);

    Core::Array<int> array{1, 2};
    array.Resize(1);
    array.Resize(2);
    array.Resize(3, -1);
    EXPECT_EQ(Collect(array), (Numbers{1, 0, -1}));
}

TEST(VectorAdapter, WindowsAndMappersReachTheElementsOfTheirSource) {
    Core::Array<int> source{10, 11, 12, 13};
    TVectorAdapter<int, Core::Array<int>> tail(source, 1);
    TVectorMapper<int> swapped;
    swapped.Resize(2);
    swapped.Map(0, tail, 2);
    swapped.Map(1, tail, 0);
    swapped[1] = 99;
    EXPECT_EQ(Collect(tail), (Numbers{99, 12, 13}));
    EXPECT_EQ(Collect(TConstVectorAdapter<int>(swapped, 0, 1)), Numbers{13});

    ValueVector<int> values;
    values.Append(4);
    values.Append(5);
    EXPECT_EQ(Collect(TConstValueVectorAdapter<int>(values, 1)), Numbers{5});
}

TEST(Collection, ElementsHeldByPointerNeverMove) {
    CoreUtilities::TCollection<int> collection;
    const int* second = (collection.Resize(2), &collection[1]);
    collection.Resize(100);
    collection.RemoveAt(0);
    EXPECT_EQ(&collection.GetConstAt(0), second);
}

TEST(Folder, CopiesAreDeep) {
    Folder<int> root("root");
    root.EditSubFolders().Append(Folder<int>("drums")).EditFiles().Append(7);
    const Folder<int> copy = root;
    root.EditSubFolders()[0].EditFiles()[0] = 8;
    EXPECT_STREQ(copy.GetSubFolders()[0].GetName(), "drums");
    EXPECT_EQ(Collect(copy.GetSubFolders()[0].GetFiles()), Numbers{7});
}

TEST(Folder, ListsOfManyItemsAreMadeWithFewAllocations) {
    // Growing by a constant step reallocates, and moves everything held, at every addition.
    constexpr int kItems = 100000;
    constexpr std::size_t kMaxAllocations = 100;
    Folder<int> root("root");
    const Testing::CAllocationCounter allocations;
    for (int index = 0; index < kItems; ++index)
        root.EditFiles().Append(index);
    for (int index = 0; index < kItems / 10; ++index)
        root.EditSubFolders().Append(Folder<int>());
    EXPECT_LT(allocations.Count(), kMaxAllocations);
    EXPECT_EQ(root.GetFiles()[kItems - 1], kItems - 1);
    EXPECT_EQ(root.GetSubFolders().GetCount(), kItems / 10);
}

TEST(StdIterator, StartsAtTheEndAndFallsOffEitherSide) {
    std::list list{1, 2};
    TStd2WaysIterator<int, std::list<int>> iterator(list);
    iterator.Next();
    iterator.Previous();
    EXPECT_TRUE(iterator.IsEnd());
    Numbers visited;
    for (iterator.First(); !iterator.IsEnd(); iterator.Next())
        visited.push_back(iterator.Get());
    for (iterator.Last(); !iterator.IsEnd(); iterator.Previous())
        visited.push_back(iterator.GetConst());
    EXPECT_EQ(visited, (Numbers{1, 2, 2, 1}));
}

TEST(NamedAttributes, IgnoresEmptyNamesAndCopiesIndependently) {
    CNamedAttributes table{{"a", nullptr}, {"b", "1"}, {"", "x"}, {nullptr, "y"}};
    const IConstNamedAttributes& view = table;
    table = view;
    const CNamedAttributes copy(view);
    table.RemoveValue("b");
    EXPECT_EQ(table.GetValue("b"), nullptr);
    EXPECT_EQ(copy.GetCount(), 2U);
    EXPECT_STREQ(copy.GetValue("a"), "");
    EXPECT_STREQ(copy.GetValue("b"), "1");
    EXPECT_EQ(copy.GetValue("B"), nullptr);
}

} // namespace
} // namespace Quarx::Containers
