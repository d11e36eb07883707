#include "foundation/core/TextTable.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

namespace Quarx::CoreUtilities {
namespace {

using Table = TTextTable<int>;

TEST(TextTable, AddsEachKeyOnceAndFindsItByText) {
    Table table;
    int first = 1;
    int second = 2;
    EXPECT_TRUE(table.TryEmplace("alpha", std::move(first)).second);
    const auto [entry, added] = table.TryEmplace(std::string("alp").append("ha").c_str(), std::move(second));
    EXPECT_FALSE(added);
    EXPECT_EQ(entry.second, 1);
    EXPECT_EQ(second, 2) << "a refused value is left to the caller";

    ASSERT_NE(table.Find("alpha"), nullptr);
    EXPECT_EQ(*table.Find("alpha"), 1);
    EXPECT_EQ(table.Find("Alpha"), nullptr);
    EXPECT_EQ(table.Find(""), nullptr);
    EXPECT_EQ(table.size(), 1U);
    EXPECT_EQ(Table().Find("alpha"), nullptr);
    EXPECT_FALSE(Table().Extract("alpha"));

    // Empty, whether it never held an entry, was cleared or had room made: nothing to visit, and it takes keys again.
    Table reserved;
    reserved.reserve(100);
    for (Table* empty : {&reserved, &table}) {
        empty->clear();
        EXPECT_TRUE(empty->empty());
        EXPECT_EQ(empty->begin(), empty->end());
        EXPECT_EQ(empty->Find("alpha"), nullptr);
        EXPECT_TRUE(empty->TryEmplace("alpha", 3).second);
        EXPECT_EQ(*empty->Find("alpha"), 3);
    }
}

// Removals in any order, through many growths, against an ordered map as the reference: every key that is left stays
// findable, with its value, and iteration meets each of them once.
TEST(TextTable, StaysTrueToItsEntriesThroughGrowthAndRemovals) {
    Table table;
    std::map<std::string, int> reference;
    std::mt19937 random(7);
    for (int round = 0; round < 4000; ++round) {
        const std::string key = "k" + std::to_string(random() % 1500);
        if (random() % 3 == 0) {
            const auto taken = table.Extract(key.c_str());
            const auto known = reference.find(key);
            ASSERT_EQ(taken.has_value(), known != reference.end()) << key;
            if (taken) {
                EXPECT_EQ(*taken, known->second) << key;
                reference.erase(known);
            }
        } else {
            int value = round;
            const bool added = table.TryEmplace(key.c_str(), std::move(value)).second;
            EXPECT_EQ(added, reference.emplace(key, round).second) << key;
        }
    }

    ASSERT_EQ(table.size(), reference.size());
    for (const auto& [key, value] : reference) {
        ASSERT_NE(table.Find(key.c_str()), nullptr) << key;
        EXPECT_EQ(*table.Find(key.c_str()), value) << key;
    }
    std::map<std::string, int> visited;
    for (const auto& [key, value] : table)
        visited.emplace(key.c_str(), value);
    EXPECT_EQ(visited, reference);
}

TEST(TextTable, KeepsTheTextOfItsKeysInPlaceAndItsOrderUntilARemoval) {
    Table table;
    int value = 0;
    table.TryEmplace("first", std::move(value));
    const char* const text = table.begin()->first;
    for (int index = 0; index < 1000; ++index) {
        value = index;
        table.TryEmplace(("key" + std::to_string(index)).c_str(), std::move(value));
    }
    EXPECT_EQ(table.begin()->first.c_str(), text);
    EXPECT_STREQ(table.begin()->first, "first");
    EXPECT_STREQ(table.back().first, "key999");

    table.reserve(5000);
    EXPECT_EQ(*table.Find("key500"), 500);
    table.clear();
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.Find("first"), nullptr);
}

} // namespace
} // namespace Quarx::CoreUtilities
