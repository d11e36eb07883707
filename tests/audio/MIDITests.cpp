/*
 * Checks the MIDI event accessors byte by byte and compares the event sort with
 * std::ranges::stable_sort. The sort tests use Items, whose second half records the starting
 * place. SortAsEvents stores the key as the time and the place as the pitch bend, sorts the events
 * and converts them back, so a comparison with SortForReference also catches equal keys that
 * swapped places. One test calls BlockMergeSort on Items directly to choose its cache size.
 */
#include "audio/midi/EventFields.h"
#include "audio/midi/EventSort.h"
#include "audio/midi/sort/BlockMergeSort.h"
#include "tests/support/allocation/AllocationCounter.h"

#include <gmock/gmock.h>

#include <random>

using namespace Quarx::Audio::MIDI;
using testing::ElementsAre;

namespace {

// Reads kMaxEventLength bytes whatever length the event states, so bytes past that length can be
// checked too.
std::vector<int> BytesOf(const IConstMIDIEvent& event) {
    return {event.GetData(), event.GetData() + kMaxEventLength};
}

/// A key with the place where it started.
using Item = std::pair<double, int>;

bool HasLowerKey(const Item& a, const Item& b) {
    return a.first < b.first;
}

std::vector<Item> MakeItems(int count, int distinctKeys, std::mt19937& random) {
    std::vector<Item> items;
    for (int index = 0; index < count; ++index)
        items.emplace_back(random() % distinctKeys, index);
    return items;
}

std::vector<Item> SortAsEvents(std::vector<Item> items) {
    std::vector<CMIDIEvent> events(items.size());
    for (size_t index = 0; index < items.size(); ++index) {
        events[index].SetTime(items[index].first);
        // A pitch bend reaches 8191, which bounds the places it can carry; the longest list here
        // has 5000 items.
        SetPitchBend(events[index], items[index].second);
    }
    const Quarx::Testing::CAllocationCounter allocations;
    SortEventsByTime(events.data(), static_cast<int>(events.size()));
    EXPECT_EQ(allocations.Count(), 0u);
    for (size_t index = 0; index < items.size(); ++index)
        items[index] = {events[index].GetTime(), GetPitchBend(events[index])};
    return items;
}

std::vector<Item> SortForReference(std::vector<Item> items) {
    std::ranges::stable_sort(items, HasLowerKey);
    return items;
}

} // namespace

TEST(MIDIEvent, EachTypeHasItsStatusByteAndKeepsTheChannel) {
    const int statuses[] = {0x8F, 0x9F, 0xBF, 0xCF, 0xEF, 0xAF, 0xDF};
    CMIDIEvent event;
    EXPECT_EQ(GetEventType(event), kOtherEvent);
    SetEventChannel(event, 16);
    SetNoteNumber(event, 0xFF);
    SetNoteVelocity(event, 100);
    for (int type = 0; type < kOtherEvent; ++type) {
        // Setting kOtherEvent or channel 0 afterwards must change nothing. Channel 16 is stored as
        // 0xF, so type 0 gives 0x8F, and the note number 0xFF was cut to 0x7F.
        SetEventType(event, type);
        SetEventType(event, kOtherEvent);
        SetEventChannel(event, 0);
        EXPECT_THAT(BytesOf(event), ElementsAre(statuses[type], 0x7F, 100, 0));
        EXPECT_EQ(GetEventType(event), type);
    }
    SetEventChannel(event, 17);
    EXPECT_EQ(GetEventChannel(event), 1);
}

TEST(MIDIEvent, PitchBendHasItsLowBitsFirst) {
    // The value plus 8192 is split into two groups of 7 bits: -1 becomes 8191, or 0x1FFF, which
    // gives 0x7F low and 0x3F high.
    const int cases[][3] = {{0, 0x00, 0x40}, {-8192, 0x00, 0x00}, {8191, 0x7F, 0x7F}, {-1, 0x7F, 0x3F}};
    for (const auto& [value, low, high] : cases) {
        CMIDIEvent event;
        SetPitchBend(event, value);
        EXPECT_THAT(BytesOf(event), ElementsAre(0, low, high, 0));
        EXPECT_EQ(GetPitchBend(event), value);
    }
}

TEST(MIDIEvent, MissingBytesAreNeitherReadNorWritten) {
    CMIDIEvent event;
    event.SetLength(2);
    SetEventData2(event, 5);
    // A pitch bend needs both data bytes. With the second one missing, the first stays 0 as well.
    SetPitchBend(event, 5);
    EXPECT_THAT(BytesOf(event), ElementsAre(0, 0, 0, 0));
    EXPECT_EQ(GetEventData2(event), -1);

    const struct : IConstMIDIEvent {
        int GetLength() const override { return 3; }
        const uint8_t* GetData() const override { return nullptr; }
        double GetTime() const override { return 1.5; }
    } withoutData{};
    EXPECT_EQ(GetEventChannel(withoutData), 0);
    EXPECT_EQ(GetEventData1(withoutData), -1);
    EXPECT_THAT(BytesOf(CMIDIEvent(withoutData)), ElementsAre(0, 0, 0, 0));
}

TEST(EventSort, EqualsAReferenceStableSortWithoutTheHeap) {
    std::mt19937 random(1);
    std::vector<int> counts = {255, 256, 1023, 1024, 1025, 2048, 3333, 5000};
    for (int count = 0; count <= 70; ++count)
        counts.push_back(count);
    for (const int count : counts) {
        for (const int distinctKeys : {1, 2, 9, 200, 1 << 30}) {
            auto items = MakeItems(count, distinctKeys, random);
            ASSERT_EQ(SortAsEvents(items), SortForReference(items)) << count << " of " << distinctKeys;
            // Sorting the pairs in descending order puts equal keys in falling order of place. A
            // stable sort has to keep them that way, not bring back the original order.
            std::ranges::sort(items, std::greater());
            ASSERT_EQ(SortAsEvents(items), SortForReference(items)) << count << " descending of " << distinctKeys;
        }
    }
}

// Only a cache this small brings the second internal buffer into play at sizes that a test can afford.
TEST(EventSort, BlocksLargerThanTheCacheAreMergedStablyToo) {
    std::mt19937 random(2);
    for (int round = 0; round < 600; ++round) {
        auto items = MakeItems(random() % 700, 1 + random() % (round % 2 ? 24 : 500), random);
        // In every third round the first third of the items share one key, which puts a long run
        // of equal keys ahead of mixed ones.
        for (size_t index = 0; round % 3 == 0 && index < items.size() / 3; ++index)
            items[index].first = 5;
        const auto expected = SortForReference(items);
        BlockMergeSort<1>(items.data(), items.data() + items.size(), HasLowerKey);
        ASSERT_EQ(items, expected) << round;
    }
}

TEST(EventSort, TimesThatAreNoNumbersGoLast) {
    std::mt19937 random(3);
    auto items = MakeItems(3000, 100, random);
    // The reference is sorted while all keys are still numbers. Keys from 50 up then become NaN,
    // which does not even equal itself, so only the front of the result, with the smaller keys, is
    // compared.
    std::vector<Item> expected = SortForReference(items);
    for (Item& item : items)
        item.first = item.first < 50 ? item.first : std::nan("");
    const std::vector<Item> sorted = SortAsEvents(items);
    std::erase_if(expected, [](const Item& item) { return item.first >= 50; });
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), sorted.begin()));
}
