/*
 * Checks undo and redo on a small document that records which numbers a restore hands to it. The
 * history stores the document through SerializeTo and restores it through DeSerializeFrom, either
 * whole or as a difference to the neighbouring state. The fixture turns events into letters, so
 * that their order can be compared as text. A long random run is checked against a plain vector of
 * states, and the last test looks at the difference between two snapshots directly.
 */
#include "foundation/core/Connection.h"
#include "foundation/serialization/IncrementalHistoryManager.h"
#include "foundation/serialization/IncrementalMemDataObject.h"

#include <gtest/gtest.h>

#include <random>

namespace Quarx::Serialization {
namespace {

/// Three numbers on each of three levels; a 0 is not stored.
struct Document : ISerializable {
    static constexpr int kLevels = 3;
    static constexpr int kWidth = 3;
    static constexpr const char* kNames[kWidth] = {"a", "b", "c"};
    using State = std::array<int, kLevels * kWidth>;

    bool SerializeTo(IWriteDataStream& stream) const override { return Write(stream, 0); }

    bool DeSerializeFrom(const IReadDataStream& stream) override {
        handed.clear();
        return Read(stream, 0);
    }

    bool Write(IWriteDataStream& stream, int level) const {
        EXPECT_TRUE(IsUndoContext(stream.GetContext()));
        for (int column = 0; column < kWidth; ++column) {
            // Skipping zeros makes a number that becomes 0 an item that disappears, the case in
            // which a difference is not enough.
            if (const int value = state[level * kWidth + column])
                stream.WriteInt(kNames[column], value);
        }
        // The last level, 2, ends the recursion without writing a child.
        return level + 1 == kLevels ||
               stream.WriteNested("child", [&](auto& child) { return Write(child, level + 1); });
    }

    bool Read(const IReadDataStream& stream, int level) {
        EXPECT_TRUE(IsUndoContext(stream.GetContext()));
        // In a whole level an absent item means 0, so this level and the deeper ones are zeroed
        // first. In a difference an absent item means unchanged, and zeroing would lose it.
        if (!stream.HasChanged())
            std::fill(state.begin() + level * kWidth, state.end(), 0);
        for (int column = 0; column < kWidth; ++column) {
            // Positions run level by level: level 1, column 1 is number 4.
            if (stream.ReadInt(kNames[column], state[level * kWidth + column]))
                handed.push_back(level * kWidth + column);
        }
        return stream.ReadNested("child", [&](auto& child) { return Read(child, level + 1); });
    }

    State state{1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::vector<int> handed;
};

class History : public testing::Test {
protected:
    History() { history.SetIncrementalRestore(true); }

    /// Runs the operation and answers the events that it fired.
    std::string EventsOf(void (IHistoryManager::*operation)()) {
        std::string log;
        const Core::CConnection added(history.GetHistoryChangedEvent(), [&] { log += 'H'; });
        // A small letter means that the event came while the history was restoring, a capital one
        // that it came outside a restore. The connections are declared after the text and end
        // before it does.
        const Core::CConnection undo(history.GetUndoStateChangedEvent(),
                                     [&] { log += history.IsRestoring() ? 'u' : 'U'; });
        const Core::CConnection redo(history.GetRedoStateChangedEvent(),
                                     [&] { log += history.IsRestoring() ? 'r' : 'R'; });
        (history.*operation)();
        return log;
    }

    std::string Store(int index, int value) {
        document.state[index] = value;
        return EventsOf(&IHistoryManager::StoreState);
    }

    // The history keeps working on this document by its address, so the document is declared first
    // and outlives it.
    Document document;
    CIncrementalHistoryManager history{&document};
};

TEST_F(History, FiresItsEventsInOrder) {
    // The first state only changes the history, since there is nothing to go back to; storing an
    // equal state fires nothing, and the second different one makes undo possible.
    EXPECT_EQ(Store(0, 1), "H");
    EXPECT_EQ(Store(0, 1), "");
    EXPECT_EQ(Store(0, 2), "HU");
    EXPECT_EQ(EventsOf(&IHistoryManager::Undo), "ur");
    EXPECT_EQ(EventsOf(&IHistoryManager::Undo), "");
    EXPECT_EQ(EventsOf(&IHistoryManager::UpdateCurrentState), "");
    EXPECT_EQ(EventsOf(&IHistoryManager::Redo), "ru");
    history.Undo();
    // After an undo, a new state drops the one that could be redone: undo becomes possible, redo
    // stops, and two states remain.
    EXPECT_EQ(Store(0, 3), "HUR");
    EXPECT_EQ(history.GetEntryCount(), 2);
    // Undo was possible already, so only the history event is left.
    EXPECT_EQ(Store(0, 4), "H");
    history.Undo();
    // The undo stands on the middle of three states, so clearing ends both redo and undo.
    EXPECT_EQ(EventsOf(&IHistoryManager::ClearHistory), "RU");
}

TEST_F(History, HandsOverOnlyWhatChangedOrAWholeLevelThatLostAnItem) {
    history.StoreState();
    Store(4, 2);
    history.Undo();
    EXPECT_EQ(document.handed, std::vector{4});

    EXPECT_EQ(Store(7, 0), "HUR");
    history.Undo();
    // Going back brings number 7 in again, which a difference can say by holding that one item.
    EXPECT_EQ(document.handed, std::vector{7});
    history.Redo();
    // Going forward takes number 7 away. The whole last level is handed over instead: 6 and 8 are
    // read, and 7 stays at the zero that Read filled in.
    EXPECT_EQ(document.handed, (std::vector{6, 8}));
    EXPECT_EQ(document.state[7], 0);
}

TEST_F(History, The129thStateDropsTheOldest) {
    history.SetMaxEntries(0);
    // With a maximum of 0 nothing is stored and no event is fired.
    EXPECT_EQ(Store(8, 1), "");
    history.SetMaxEntries(128);
    for (int value = 1; value <= 129; ++value)
        Store(8, value);
    while (history.CanUndo())
        history.Undo();
    EXPECT_EQ(history.GetEntryCount(), 128);
    // The values 1 to 129 are 129 states; with room for 128 the state of value 1 is gone, and
    // undoing ends at 2.
    EXPECT_EQ(document.state[8], 2);
}

TEST_F(History, AnyMixOfStoringUpdatingUndoingAndRedoingRestoresEveryState) {
    constexpr std::size_t kMaximum = 6;
    history.SetMaxEntries(kMaximum);
    history.StoreState();
    std::vector<Document::State> expected{document.state};
    // The model: the expected states in order, and the index of the one that the document shows.
    std::size_t current = 0;
    std::mt19937 random(1);
    // With only the values 0 to 2, items often vanish and come back.
    const auto edit = [&] { document.state[random() % document.state.size()] = static_cast<int>(random() % 3); };

    for (int step = 0; step < 5000; ++step) {
        // Every tenth step switches to whole restores, so both ways have to work on the same
        // stored states.
        history.SetIncrementalRestore(step % 10 != 0);
        switch (random() % 6) {
        case 0:
            edit();
            history.UpdateCurrentState();
            // An update replaces the current state in place and leaves the later ones to be
            // redone.
            expected[current] = document.state;
            break;
        case 1:
            edit();
            history.StoreState();
            // An unchanged document stores nothing and so must not cut off the later states.
            if (document.state != expected[current]) {
                expected.resize(current + 1);
                expected.push_back(document.state);
                // The comparison adds 1 or 0 to the iterator: a seventh state removes the oldest,
                // otherwise the range is empty.
                expected.erase(expected.begin(), expected.begin() + (expected.size() > kMaximum));
                current = expected.size() - 1;
            }
            break;
        case 2:
        case 3:
            history.Undo();
            // Stays at 0 when there is nothing to undo; the redo below stops at the last state in
            // the same way.
            current -= current > 0;
            break;
        default:
            history.Redo();
            current += current + 1 < expected.size();
        }
        ASSERT_EQ(document.state, expected[current]) << step;
    }
}

TEST(Snapshot, HasADifferenceOnlyWithItsNeighbours) {
    CIncrementalMemDataObject first, stranger, difference;
    first.WriteString("text", "same");
    first.WriteData("blob", "old", 3);
    // Naming the first snapshot here makes the two neighbours; the stranger is linked to neither,
    // so no difference is computed and the target stays empty.
    CIncrementalMemDataObject second(&first, false, nullptr);
    second.WriteString("text", "same");
    second.WriteData("blob", "new", 3);

    EXPECT_FALSE(CIncrementalMemDataObject::ComputeDifference(stranger, second, difference));
    EXPECT_EQ(difference.GetItemCount(), 0);
    EXPECT_TRUE(CIncrementalMemDataObject::ComputeDifference(first, second, difference));
    EXPECT_TRUE(difference.HasChanged() && difference.HasItem("blob"));
    EXPECT_FALSE(difference.HasItem("text"));
}

} // namespace
} // namespace Quarx::Serialization
