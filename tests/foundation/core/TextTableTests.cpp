#include "foundation/core/TextTable.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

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

/// Keys whose plain hashes agree in their low 20 bits, as a hostile skin could choose them: the low bits of that hash
/// depend on the low bits of its state alone. Each block is one of two texts that lead the state to the same low bits,
/// found among random ones, so that `blocks` blocks give 2^blocks keys.
std::vector<std::string> ChooseCollidingKeys(int blocks) {
    constexpr std::uint32_t kLowBits = (1U << 20) - 1;
    constexpr int kBlockLength = 6;
    const auto step = [](std::uint32_t state, const std::string& text) {
        for (const char letter : text)
            state = (state ^ static_cast<unsigned char>(letter)) * 16777619U;
        return state;
    };
    std::mt19937 random(11);
    std::uniform_int_distribution<int> letters('a', 'z');
    std::uint32_t state = 2166136261U;
    std::vector<std::string> keys = {""};
    for (int block = 0; block < blocks; ++block) {
        std::unordered_map<std::uint32_t, std::string> seen;
        std::vector<std::string> pair;
        while (pair.empty()) {
            std::string text(kBlockLength, 'a');
            for (char& letter : text)
                letter = static_cast<char>(letters(random));
            if (const auto [known, added] = seen.emplace(step(state, text) & kLowBits, text);
                !added && known->second != text)
                pair = {known->second, text};
        }
        state = step(state, pair.front());
        std::vector<std::string> longer;
        for (const std::string& key : keys)
            for (const std::string& part : pair)
                longer.push_back(key + part);
        keys = std::move(longer);
    }
    return keys;
}

TEST(TextTable, ChosenKeysFindNoLongRunOfSlots) {
    const std::vector<std::string> keys = ChooseCollidingKeys(12);
    ASSERT_EQ(keys.size(), 4096U);
    ASSERT_EQ(CCharHash()(keys.front().c_str()) & 0xFFFFF, CCharHash()(keys.back().c_str()) & 0xFFFFF);

    Table table;
    for (size_t index = 0; index < keys.size(); ++index) {
        int value = static_cast<int>(index);
        ASSERT_TRUE(table.TryEmplace(keys[index].c_str(), std::move(value)).second) << keys[index];
    }
    EXPECT_LE(table.GetLongestProbe(), Table::kMaxProbe);
    for (size_t index = 0; index < keys.size(); index += 97)
        EXPECT_EQ(*table.Find(keys[index].c_str()), static_cast<int>(index)) << keys[index];
}

/// Gives every key one hash under a table's first seed, and under the later ones too unless they help.
template <bool kLaterSeedsHelp>
struct SCollidingUnderFirstSeed {
    static std::uint32_t Hash(const char* text, std::uint32_t seed) {
        return kLaterSeedsHelp && seed != 0 ? CSeededCharHash::Hash(text, seed) : 7;
    }
    static std::uint32_t DrawSeed() { return drawn++; }

    static inline std::uint32_t drawn = 0;
};

// A run that grows too long makes the table draw another seed; where none helps, it still holds what it was given.
TEST(TextTable, DrawsAnotherSeedForALongRunAndStaysTrueWhereNoneHelps) {
    constexpr int kKeys = 300;
    const auto fill = [](auto& table) {
        for (int index = 0; index < kKeys; ++index) {
            int value = index;
            table.TryEmplace(("key" + std::to_string(index)).c_str(), std::move(value));
        }
        ASSERT_EQ(table.size(), static_cast<size_t>(kKeys));
        for (int index = 0; index < kKeys; index += 7)
            EXPECT_EQ(table.Extract(("key" + std::to_string(index)).c_str()), index);
        EXPECT_EQ(table.Find("key7"), nullptr);
        EXPECT_EQ(*table.Find("key8"), 8);
    };
    TTextTable<int, SCollidingUnderFirstSeed<true>> helped;
    fill(helped);
    EXPECT_LE(helped.GetLongestProbe(), Table::kMaxProbe);
    TTextTable<int, SCollidingUnderFirstSeed<false>> unhelped;
    fill(unhelped);
    EXPECT_GT(unhelped.GetLongestProbe(), Table::kMaxProbe);
    EXPECT_EQ(SCollidingUnderFirstSeed<false>::drawn, 1U + Table::kMaxReseeds);
}

} // namespace
} // namespace Quarx::CoreUtilities
