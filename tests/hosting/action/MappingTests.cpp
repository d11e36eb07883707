/*
 * Checks how a params map ties the parameters of a hosted plug-in to the three skin controls.
 * Choices are made through a slot's menu or entries are written directly, then the map, the
 * labels, the messages and the control values are read back. An entry's place in the list decides
 * which control it drives, and its two numbers are the slot, counted from zero, and the parameter.
 * Where a parameter moves after it is mapped, Tick has to run before its effect is read.
 */
#include "tests/hosting/action/HostingProduct.h"

#include <gmock/gmock.h>

namespace Quarx::Testing {
namespace {

using namespace Audio::PluginHost;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::Not;
using Entry = CParamsMappingTable::PluginParamIndex;
using Entries = CParamsMappingTable::Entries;

/// The test plug-in keeps its values in single precision.
constexpr double kSinglePrecision = 1e-5;

struct ParamsMapping : SHostingTest {
    // Replaces the whole table at once without going through the menu, so a test can store entries
    // that no menu choice would make, such as parameter 99 or those of another slot.
    void SetMap(CEditedInstance& instance, const Entries& entries) {
        CParamsMappingTable table;
        table.GetEntries() = entries;
        instance.Get<DataModel::ICaptureCustomProperty>("dsp.input_property2").SetValue(table);
    }
};

// With three controls, {0, 1}, free, {1, 4} takes parameter 3 in the gap, while a shorter list
// grows at its end. Parameter 1 held twice is freed in both places, and -1 frees all of slot 0.
// Freed entries stay in the list as default ones, since erasing them would shift later entries
// onto other controls.
TEST_F(ParamsMapping, TakesTheLowestFreeControlOfNoSlotRemovesAMappedOneAndKeepsPlaces) {
    auto instance = Open();
    LoadTestPlugin(*instance);
    CLoadAudioPluginAction& action = ActionOf(*instance, "Slot1");
    const Entry free;
    const struct {
        Entries before;
        int param;
        bool result;
        Entries after;
    } cases[] = {
        {{{0, 1}, free, {1, 4}}, 3, true, {{0, 1}, {0, 3}, {1, 4}}},
        {{{0, 1}, {0, 3}, {1, 4}}, 2, false, {{0, 1}, {0, 3}, {1, 4}}},
        {{{0, 1}, {1, 4}}, 2, true, {{0, 1}, {1, 4}, {0, 2}}},
        {{{0, 1}, {1, 4}, {0, 1}}, 1, true, {free, {1, 4}, free}},
        {{{0, 1}, {1, 4}, {0, 2}}, -1, true, {free, {1, 4}, free}},
        {{{1, 1}, {1, 2}, {1, 3}, {1, 0}}, 0, false, {{1, 1}, {1, 2}, {1, 3}, {1, 0}}},
    };
    for (const auto& [before, param, result, after] : cases) {
        // Each case works on its own local table, so no result depends on the case before it.
        CParamsMappingTable table;
        table.GetEntries() = before;
        EXPECT_EQ(action.MapParameter(table, param), result) << param;
        EXPECT_THAT(table.GetEntries(), ElementsAreArray(after)) << param;
    }
}

TEST_F(ParamsMapping, MappingStartsTheControlAtTheParametersRelativePosition) {
    auto instance = Open();
    LoadTestPlugin(*instance);
    // The parameter is moved before it is mapped, so the 5 can only come from the mapping itself:
    // 0.5 of the parameter's range is 5 on the control.
    HostedParam(*instance, 0, 1).SetValue(0.5);
    Choose(*instance, "Slot1", {"Params Map", "P1"});
    EXPECT_EQ(instance->SkinParam("dsp.input1").GetValue(), 5);
    EXPECT_EQ(Text(*instance, "ctl.name0"), "P1");
    EXPECT_EQ(Text(*instance, "slot1.message"), "P1 mapped to Control A");

    // A mapped item carries its control in its label, so the same parameter must now be chosen by
    // the longer text. Choosing it again unmaps it.
    Choose(*instance, "Slot1", {"Params Map", "P1 (Control A)"});
    EXPECT_THAT(MapOf(*instance), ElementsAre(Entry()));
    EXPECT_THAT(MenuOf(*instance, "Slot1"), HasSubstr("Params Map [Map All Params"));
    EXPECT_THAT(MenuOf(*instance, "Slot1"), Not(HasSubstr("*Params Map")));
}

TEST_F(ParamsMapping, StoredEntriesOfOtherSlotsOrOutOfRangeMarkNothing) {
    auto instance = Open();
    LoadTestPlugin(*instance);
    // The fourth entry is valid but lies past the three controls, so it is labelled by its
    // zero-based place, "Assign # 3", instead of a control name.
    SetMap(*instance, {{0, -5}, {0, 99}, {1, 0}, {0, 2}});
    EXPECT_EQ(Text(*instance, "ctl.name0"), "");
    EXPECT_EQ(Text(*instance, "ctl.name2"), "");
    EXPECT_THAT(MenuOf(*instance, "Slot1"),
                HasSubstr("*Params Map [Map All Params, Learn Mode (Off), Reset All Assignments, -, Gain, P1, "
                          "*P2 (Assign # 3), P3]"));
}

// A plug-in of a thousand parameters lists them as the presets are listed, in ranges that each fit on the screen.
TEST_F(ParamsMapping, ManyParametersAreListedInRangesOfWhatFitsInAMenu) {
    // The count must be set before the plug-in is loaded. Ranges hold 128 parameters: seven of
    // them cover 0 to 895, which leaves P896 - P999 for the last.
    Settings().params = 1000;
    auto instance = Open();
    LoadTestPlugin(*instance);
    SetMap(*instance, {{0, 900}});
    const std::string menu = MenuOf(*instance, "Slot1");
    EXPECT_THAT(menu, HasSubstr("*Params Map [Map All Params, Learn Mode (Off), Reset All Assignments, -, Gain - P127 "
                                "[Gain, P1, "));
    EXPECT_THAT(menu, HasSubstr(", P896 - P999 [P896, "));
    EXPECT_THAT(menu, HasSubstr(", *P900 (Control A), P901, "));

    Choose(*instance, "Slot1", {"Params Map", "P128 - P255", "P200"});
    EXPECT_EQ(Text(*instance, "slot1.message"), "P200 mapped to Control B");
}

TEST_F(ParamsMapping, MapAllFillsTheFreeControlsAndSaysWhatDidNotFit) {
    auto instance = Open();
    LoadTestPlugin(*instance);
    // Four parameters meet three controls, so P3 is the one left out, and the first three stay
    // mapped despite the message.
    Choose(*instance, "Slot1", {"Params Map", "Map All Params"});
    EXPECT_THAT(MapOf(*instance), ElementsAre(Entry(0, 0), Entry(0, 1), Entry(0, 2)));
    EXPECT_EQ(Text(*instance, "slot1.message"), "Not enough controls for all parameters.");
    EXPECT_EQ(Value(*instance, "ctl.on2"), 1);

    Choose(*instance, "Slot1", {"Params Map", "Reset All Assignments"});
    EXPECT_THAT(MapOf(*instance), ElementsAre(Entry(), Entry(), Entry()));
}

TEST_F(ParamsMapping, TheControlFollowsItsParameterUnlessTheUserHoldsIt) {
    auto instance = Open();
    LoadTestPlugin(*instance);
    Choose(*instance, "Slot1", {"Params Map", "Gain"});
    DataModel::ICaptureParam& control = instance->SkinParam("dsp.input1");
    // 0.2 has no exact single-precision form, hence the tolerance here, where the 0.5 of the
    // earlier test could be compared exactly.
    HostedParam(*instance, 0, 0).SetValue(0.2);
    Tick();
    EXPECT_NEAR(control.GetValue(), 2, kSinglePrecision);

    control.Capture();
    HostedParam(*instance, 0, 0).SetValue(0.9);
    Tick();
    EXPECT_NEAR(control.GetValue(), 2, kSinglePrecision) << "the user's gesture wins";
    control.Release();

    DataModel::ICaptureParam& hosted = HostedParam(*instance, 0, 0);
    hosted.Capture();
    hosted.SetValue(0.6);
    Tick();
    EXPECT_TRUE(control.IsCaptured()) << "the parameter's gesture is the control's";
    EXPECT_NEAR(control.GetValue(), 6, kSinglePrecision);
    hosted.Release();
    // The end of the gesture also reaches the control through a Tick.
    Tick();
    EXPECT_FALSE(control.IsCaptured());
}

TEST_F(ParamsMapping, ALearnerStaysArmedWhenAllControlsAreTaken) {
    auto instance = Open();
    LoadTestPlugin(*instance);
    SetMap(*instance, {{1, 0}, {1, 1}, {1, 2}});
    Choose(*instance, "Slot1", {"Params Map", "Learn Mode (Off)"});
    HostedParam(*instance, 0, 3).SetValue(0.5);
    Tick();
    EXPECT_EQ(Text(*instance, "slot1.message"), "Mapping failed: no control available.");

    // Freeing the middle control is enough: Learn Mode is not chosen again, and the next move of
    // the parameter, from 0.5 to 0.6, takes place 1.
    SetMap(*instance, {{1, 0}, {}, {1, 2}});
    HostedParam(*instance, 0, 3).SetValue(0.6);
    Tick();
    EXPECT_THAT(MapOf(*instance), ElementsAre(Entry(1, 0), Entry(0, 3), Entry(1, 2)));
}

} // namespace
} // namespace Quarx::Testing
