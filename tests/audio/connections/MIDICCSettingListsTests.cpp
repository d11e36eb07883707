/*
 * Tests the two ways to transfer a list of MIDI CC settings. Copying writes field by field into
 * existing entries, raises their change events and keeps the length of the target. Assigning takes
 * over the length as well and raises no event on the entry observed.
 */
#include "audio/connections/MIDICCSettingLists.h"
#include "tests/support/EventCounter.h"

#include <gtest/gtest.h>

namespace Quarx::Audio::Plugin {
namespace {

/// Settings in which every field differs from that of a new one.
CMIDICCSettings MakeEdited(int count) {
    CMIDICCSettings settings(count);
    for (int index = 0; index < count; ++index) {
        CMIDICCSetting& setting = settings[index];
        setting.SetType(IMIDICCSetting::kTypeNote);
        setting.SetChannel(3);
        setting.SetMIDIEnabled(true);
        setting.SetAutomationEnabled(true);
        // The number depends on the index, so an entry copied to the wrong place is noticed.
        setting.SetNumber(10 + index);
        setting.SetCurve(DataModel::Objects::kCurveExp);
        setting.SetMin(-1);
        setting.SetMax(1);
    }
    return settings;
}

TEST(MIDICCSettingLists, CopyingNotifiesForEachFieldThatChangesAndStopsAtTheShorterList) {
    const CMIDICCSettings source = MakeEdited(3);
    CMIDICCSettings longer(5);
    Testing::CEventCounter changes(longer[2].GetChangeEvent());

    CopyMIDICCSettings(source, longer);
    // MakeEdited changes eight fields, and each gives one event. A repeated copy finds them all
    // equal and gives none.
    EXPECT_EQ(changes.Take(), 8);
    EXPECT_TRUE(longer[2] == source[2]);
    EXPECT_TRUE(longer[3] == CMIDICCSetting());

    CopyMIDICCSettings(source, longer);
    EXPECT_EQ(changes.Take(), 0);

    CMIDICCSettings shorter(2);
    CopyMIDICCSettings(source, shorter);
    EXPECT_EQ(shorter.GetCount(), 2);
    EXPECT_TRUE(shorter[1] == source[1]);
}

TEST(MIDICCSettingLists, AssigningTakesTheLengthAndIsSilent) {
    CMIDICCSettings list(3);
    Testing::CEventCounter changes(list[0].GetChangeEvent());
    // From three entries the list keeps its length, grows to five and shrinks to one, so the last
    // entry checked is a kept, a new and a remaining one.
    for (const int count : {3, 5, 1}) {
        const CMIDICCSettings source = MakeEdited(count);
        AssignMIDICCSettings(list, source);
        ASSERT_EQ(list.GetCount(), count);
        EXPECT_TRUE(list[count - 1] == source[count - 1]);
    }
    EXPECT_EQ(changes.Take(), 0);

    AssignMIDICCSettings(list, CMIDICCSettings());
    EXPECT_EQ(list.GetCount(), 0);
}

} // namespace
} // namespace Quarx::Audio::Plugin
