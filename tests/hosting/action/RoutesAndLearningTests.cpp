// What a slot's menu does to the routes of MIDI, and the map's learning of the parameter that moves.
#include "hosting/tables/MIDIRoutingTable.h"
#include "tests/hosting/action/HostingProduct.h"

#include <gmock/gmock.h>

#include <thread>

namespace Quarx::Testing {
namespace {

// The suite's tests are in four files.
using LoadAction = SHostingTest;

// In the expected routes the first pair of numbers is the source and the second the target, with 0
// for the host's ports and 1 for this slot. Pads is the second input, so Channel 3 of it gives 0,
// 1, 1, 0, 3, and Out B gives 1, 0, 0, 1. A route without the fifth number stands for all
// channels.
TEST_F(LoadAction, MIDIChoicesChangeTheRoutesAndTheNextMenusCheckMarks) {
    auto instance = Open();
    LoadTestPlugin(*instance);
    EXPECT_THAT(MenuOf(*instance, "Slot1"),
                testing::HasSubstr("MIDI Input [*None, All Inputs, -, Keys [*None, All Channels"));

    Choose(*instance, "Slot1", {"MIDI Input", "Pads", "Channel 3"});
    Choose(*instance, "Slot1", {"MIDI Output", "Out B"});
    // Reads the property again at each call, so every check sees the routes as the last menu
    // choice left them.
    const auto routes = [&] {
        const auto& value = instance->Get<DataModel::IConstCaptureCustomProperty>("dsp.input_property3").GetValue();
        return Runtime::QueryInterface<Audio::PluginHost::CMIDIRoutingTable>(&value)->GetConnections();
    };
    using Route = Audio::PluginHost::CMIDIRoutingTable::MIDIConnection;
    EXPECT_THAT(routes(), testing::ElementsAre(Route(0, 1, 1, 0, 3), Route(1, 0, 0, 1)));
    const std::string menu = MenuOf(*instance, "Slot1");
    EXPECT_THAT(menu, testing::HasSubstr("*MIDI Input [None, All Inputs, -, Keys [*None, All Channels, -, Channel 1"));
    EXPECT_THAT(menu, testing::HasSubstr("*Pads [None, All Channels, -, Channel 1, Channel 2, *Channel 3, Channel 4"));
    EXPECT_THAT(menu, testing::HasSubstr("*MIDI Output [None, All Outputs, -, Out A, *Out B, Out C]"));

    // The route of Pads is widened from Channel 3 to all channels instead of being joined by a
    // second one, and the output route is left alone.
    Choose(*instance, "Slot1", {"MIDI Input", "All Inputs"});
    EXPECT_THAT(routes(), testing::ElementsAre(Route(0, 0, 1, 0), Route(0, 1, 1, 0), Route(1, 0, 0, 1)));
    EXPECT_THAT(MenuOf(*instance, "Slot1"),
                testing::HasSubstr("*MIDI Input [None, *All Inputs, -, *Keys [None, *All Channels"));
    // None clears just the inputs. The output goes because choosing a checked output again removes
    // it, and both steps are needed for an empty list.
    Choose(*instance, "Slot1", {"MIDI Input", "None"});
    Choose(*instance, "Slot1", {"MIDI Output", "Out B"});
    EXPECT_THAT(routes(), testing::IsEmpty());
}

TEST_F(LoadAction, InLearnModeAParameterMovedOnAnotherThreadTakesTheFirstFreeControlAndIsFollowed) {
    auto instance = Open();
    LoadTestPlugin(*instance);
    Choose(*instance, "Slot1", {"Params Map", "Learn Mode (Off)"});
    EXPECT_TRUE(ActionOf(*instance, "Slot1").IsLearning());

    // Joining the thread first guarantees that the parameter has already moved when the map is
    // found empty, so the wait is for Tick and not for the thread.
    std::thread([&] { HostedParam(*instance, 0, 2).SetValue(0.5); }).join();
    EXPECT_THAT(MapOf(*instance), testing::IsEmpty()) << "nothing happens before the model's thread runs";
    Tick();
    EXPECT_THAT(MapOf(*instance), testing::ElementsAre(Audio::PluginHost::CParamsMappingTable::PluginParamIndex(0, 2)));
    EXPECT_EQ(instance->SkinParam("dsp.input1").GetValue(), 5);
    EXPECT_EQ(Text(*instance, "ctl.name0"), "P2");
    EXPECT_EQ(Value(*instance, "ctl.on0"), 1);
    EXPECT_EQ(Text(*instance, "slot1.message"), "P2 mapped to Control A");

    // The second move changes the control from 5 to 2.5 but adds no entry, although Learn Mode is
    // still on, as the menu below shows.
    std::thread([&] { HostedParam(*instance, 0, 2).SetValue(0.25); }).join();
    Tick();
    EXPECT_EQ(instance->SkinParam("dsp.input1").GetValue(), 2.5);
    EXPECT_THAT(MapOf(*instance), testing::ElementsAre(Audio::PluginHost::CParamsMappingTable::PluginParamIndex(0, 2)))
        << "a mapped parameter learns no more";
    EXPECT_THAT(MenuOf(*instance, "Slot1"),
                testing::HasSubstr("*Params Map [Map All Params, *Learn Mode (On), Reset All Assignments, -, Gain, P1, "
                                   "*P2 (Control A), P3]"));
}

} // namespace
} // namespace Quarx::Testing
