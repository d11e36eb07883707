/*
 * Tests how channel layouts are listed, matched and derived, and how a channel map routes host
 * channels through a processor. The layout tests query lists that AddLayout helps to build and
 * check which configuration index or count comes back. The map tests get a map from MakeMap or
 * from XML, and Route runs CTenfoldProcessor through it on three host channels. Output i is ten
 * times input i, so the numbers left in the host buffers show which channel went where.
 */
#include "audio/AudioProcessor.h"
#include "audio/layout/LayoutQueries.h"
#include "audio/layout/ProcessorIOMap.h"
#include "audio/streams/StreamFunctions.h"
#include "foundation/serialization/XmlDataObject.h"
#include "tests/audio/Signals.h"
#include "tests/support/allocation/AllocationCounter.h"

#include <gtest/gtest.h>

using namespace Quarx;
using namespace Quarx::Audio::DSP;
using namespace Quarx::Testing;
using Serialization::CXmlDataObject;
using Numbers = std::vector<int>;

namespace {

void AddLayout(CProcessInfo& info, const Numbers& inputBuses, const Numbers& outputBuses) {
    CIOConfiguration& layout = info.AddConfiguration();
    for (const int channels : inputBuses)
        layout.AddInputBus("In", channels);
    for (const int channels : outputBuses)
        layout.AddOutputBus("Out", channels);
}

// The tests refer to configurations by their position here, counted from 0, so an entry inserted
// in the middle shifts the expected numbers. The 2 and 2 given to the constructor take no
// position.
CProcessInfo MakeLayouts() {
    CProcessInfo info(2, 2);
    AddLayout(info, {2}, {2});
    AddLayout(info, {2, 1}, {2});    // 1: a side chain beats the first
    AddLayout(info, {2}, {2, 2, 2}); // 2: more outputs do not beat a side chain
    info.AddConfiguration(1, 1);
    AddLayout(info, {1}, {1, 1}); // 4: more output buses
    info.AddConfiguration(9, 9);  // too wide without buses
    AddLayout(info, {9}, {8});    // 6
    AddLayout(info, {4, 0}, {4}); // an empty bus
    info.AddConfiguration(3, 2);
    return info;
}

/// Writes ten times input i to output i, one channel after the other.
class CTenfoldProcessor : public Audio::Plugin::IAudioProcessor {
public:
    void Process(const ProcessContext& context) override {
        // The counts come from the context and not from m_info, so a map with three entries a side
        // gets three channels processed.
        const int channels = std::min(context.inputs->GetCount(), context.outputs->GetCount());
        // Each output is finished before the next input is read. If host channels 0 and 1 cross in
        // place without protection, channel 0 writes 10 over host 1, and channel 1 then reads that
        // 10 where it needs 2.
        for (int channel = 0; channel < channels; ++channel) {
            CopyStream((*context.inputs)[channel], (*context.outputs)[channel], context.frames);
            ScaleStream((*context.outputs)[channel], 10, context.frames);
        }
    }

    const IProcessInfo& GetProcessInfo() const override { return m_info; }
    const IIOConfiguration& GetIOConfiguration() const override { return m_info; }
    int GetTailSize() const override { return 0; }
    int GetLatency() const override { return 0; }
    void Init(double, const ProcessingSetup&) override {}
    void Start() override {}
    void Reset() override {}
    void Stop() override {}
    void SetBypass(bool) override {}
    bool IsBypassed() const override { return false; }
    Containers::IVector<DataModel::ICaptureParam>& GetParams() override { return m_params; }
    const Containers::IConstVector<DataModel::ICaptureParam>& GetConstParams() const override { return m_params; }
    void SetParamValue(int, double) override {}

private:
    CProcessInfo m_info{2, 2};
    CoreUtilities::TCollection<DataModel::ICaptureParam> m_params;
};

/// An empty list leaves its side unset.
CProcessorIOMap MakeMap(const Numbers& inputs, const Numbers& outputs) {
    CProcessorIOMap map;
    map.SetInputsCount(inputs.empty() ? -1 : inputs.size());
    map.SetOutputsCount(outputs.empty() ? -1 : outputs.size());
    for (size_t channel = 0; channel < inputs.size(); ++channel)
        map.SetInputMapping(channel, inputs[channel]);
    for (size_t channel = 0; channel < outputs.size(); ++channel)
        map.SetOutputMapping(channel, outputs[channel]);
    return map;
}

/// Three host channels of one frame, holding 1, 2 and 3, processed in place.
Channels Route(CProcessorIOMap& map) {
    CTenfoldProcessor processor;
    SBuffers host({{1}, {2}, {3}});
    // No host channel starts with a 7, so scratch content that leaks into the result shows up.
    SBuffers scratch({{7}, {7}, {7}});
    // Counting starts once the buffers exist and is read before the result is copied out, so it
    // covers the Process call alone.
    const CAllocationCounter allocations;
    map.Process(processor, {&host.streams, &host.streams, 1}, scratch.streams);
    EXPECT_EQ(allocations.Count(), 0u);
    return host.channels;
}

} // namespace

TEST(Layouts, TheBestOfEachMainWidthIsOfferedInOrder) {
    // The main input widths 1, 2, 3 and 9 give 4, 1, 8 and 6. Width 4 is absent: its one layout,
    // 7, has an empty bus.
    EXPECT_EQ(QueryIOConfigurations(MakeLayouts()), (Core::Array<int>{4, 1, 8, 6}));
    EXPECT_EQ(QueryIOConfigurations(CProcessInfo(2, 0)), Core::Array<int>{0});
}

TEST(Layouts, TheNearestMatchGoesByChannelsAndThenByBuses) {
    const CProcessInfo info = MakeLayouts();
    // A row holds input and output channels, input and output buses, and the expected index. Three
    // inputs on one bus pick 8, but on two buses they pick 1, whose buses of 2 and 1 add up to
    // three. No layout has seven outputs, so 2 with its six is the nearest. Two buses on both
    // sides find nothing and give -1.
    const int cases[][5] = {{-1, -1, 1, 1, 0}, {3, 2, 1, 1, 8}, {3, 2, 2, 1, 1}, {3, 2, 3, 1, 1},
                            {3, 2, 0, 0, 8},   {2, 7, 1, 1, 2}, {2, 2, 2, 2, -1}};
    for (const auto& [inputs, outputs, inputBuses, outputBuses, nearest] : cases)
        EXPECT_EQ(FindIOConfiguration(info, inputs, outputs, inputBuses, outputBuses), nearest) << inputBuses;

    ProcessingSetup setup{.inputChannels = 2, .outputChannels = 7};
    ClampToIOConfiguration(info, setup);
    EXPECT_EQ(setup.outputChannels, 6);
}

TEST(Layouts, ASideWithoutBusesIsOneBusAndOneWithoutChannelsMirrorsTheOther) {
    const CProcessInfo analyser(2, 0);
    int inputs = 0;
    int outputs = 0;
    GetIOChannelCounts(GetIOConfiguration(analyser, 0), inputs, outputs);
    EXPECT_EQ(outputs, 2);
    // Channels without buses count as one bus, and a side with neither counts as none, even though
    // its channel count was mirrored above.
    EXPECT_EQ(GetInputBusesCount(analyser), 1);
    EXPECT_EQ(GetOutputBusesCount(analyser), 0);
    EXPECT_EQ(GetMaxInputBusesCount(analyser), 0);
    EXPECT_EQ(GetInputBusChannelsCount(analyser, 1), 0);
    EXPECT_EQ(GetIOConfigurationIndex(analyser, 0), kMainConfiguration);
    EXPECT_FALSE(AnyConfigurationHasSeveralInputBuses(analyser));
}

TEST(Layouts, TheMainConfigurationCanBeDerivedFromTheListedOnes) {
    CProcessInfo info;
    AddLayout(info, {4}, {1});
    AddLayout(info, {2, 1}, {6});
    // The buses come from the second configuration, with 3 + 6 channels, but the channel counts
    // cover both: 4 inputs from the first and 6 outputs from the second. Input bus 1 therefore
    // starts at channel 2 although there are four inputs.
    info.TakeBusesFromWidestConfiguration();
    info.FitIOToConfigurations();
    const CProcessInfo copy = info;
    EXPECT_TRUE(copy == info);
    EXPECT_EQ(copy.GetInputs().GetCount(), 4);
    EXPECT_STREQ(copy.GetOutputs()[5].GetName(), "Out");
    EXPECT_EQ(GetInputBus(copy, 1)->GetFirstChannel(), 2);
    EXPECT_EQ(GetMaxInputBusChannelsCount(copy, 0), 4);
    // A rename in info must not reach the copy, so the two differ from here on.
    info.GetInput(0).SetName("Left");
    EXPECT_FALSE(copy == info);
}

TEST(ProcessorIOMap, CrossedChannelsComeOutRightInPlace) {
    // A map is indexed by processor channel and names a host channel. With {2, -1} and {-1, 0},
    // input 0 takes host 2 and input 1 gets silence; output 0 is dropped and output 1 puts 0 on
    // host 0. A host channel that does not exist, such as 9, counts as unmapped, and a host
    // channel that no output reaches keeps its content.
    const struct {
        Numbers inputs, outputs;
        Channels expected;
    } cases[] = {{{}, {}, {{10}, {20}, {3}}},         {{0, 1}, {1, 0}, {{20}, {10}, {3}}},
                 {{}, {1, 0}, {{20}, {10}, {3}}},     {{1, 0}, {0, 1}, {{20}, {10}, {3}}},
                 {{2, -1}, {-1, 0}, {{0}, {2}, {3}}}, {{2, 9}, {1, 9}, {{1}, {30}, {3}}},
                 {{0, 0}, {0, 1}, {{10}, {10}, {3}}}, {{1, 0, 0}, {2, 1, 0}, {{10}, {10}, {20}}}};
    for (const auto& [inputs, outputs, expected] : cases) {
        CProcessorIOMap map = MakeMap(inputs, outputs);
        EXPECT_EQ(Route(map), expected) << testing::PrintToString(inputs) << testing::PrintToString(outputs);
    }
}

TEST(ProcessorIOMap, StartsAsTheIdentityAndGrowsWithUnmappedChannels) {
    CProcessorIOMap map;
    EXPECT_FALSE(map.IsSet());
    // The first count maps channels to themselves, while a channel added later starts at -1.
    map.SetInputsCount(2);
    map.SetInputsCount(3);
    EXPECT_EQ(map, MakeMap({0, 1, -1}, {}));
    // Channel 0 began on host channel 0 as well, yet the reverse lookup now names 2. Host channel
    // 2 feeds nothing, hence -1.
    map.SetInputMapping(2, 0);
    EXPECT_EQ(map.GetInputReverseMapping(0), 2);
    EXPECT_EQ(map.GetInputReverseMapping(2), -1);
}

TEST(ProcessorIOMap, SurvivesAnXmlRoundTrip) {
    const CProcessorIOMap map = MakeMap({1, 0}, {2, -1});
    CXmlDataObject written("ioMap");
    ASSERT_TRUE(map.SerializeTo(written));
    EXPECT_GT(written.ToText().Find(R"(<inputsMap inCount="2" in0="1" in1="0"/>)"), 0);

    CXmlDataObject read("ioMap");
    CProcessorIOMap restored;
    ASSERT_TRUE(read.Parse(written.ToText()) && restored.DeSerializeFrom(read));
    EXPECT_EQ(restored, map);
    // Input 0 reads 2 from host 1, and output 0 writes 20 to host 2. Output 1 is unmapped, so
    // hosts 0 and 1 keep their values.
    EXPECT_EQ(Route(restored), (Channels{{1}, {2}, {20}}));
}

TEST(ProcessorIOMap, ADamagedRecordLeavesAMapThatCanRun) {
    // The outputsCount attribute sets the size, and a shorter list leaves the rest at -1: two
    // channels with one entry give {1, -1}. A missing list, a negative or huge outCount or an
    // entry far out of range fails the read but leaves the stated number of unmapped channels. If
    // outputsCount itself is too large, the side stays unset.
    const struct {
        const char* count;
        const char* entries;
        bool read;
        Numbers expected;
    } cases[] = {{"2", R"(<outputsMap outCount="1" out0="1"/>)", true, {1, -1}},
                 {"2", "", false, {-1, -1}},
                 {"1", R"(<outputsMap outCount="-5"/>)", false, {-1}},
                 {"1", R"(<outputsMap outCount="2000000000"/>)", false, {-1}},
                 {"1", R"(<outputsMap outCount="1" out0="2147483647"/>)", false, {-1}},
                 {"2147483647", R"(<outputsMap outCount="1" out0="0"/>)", false, {}}};
    for (const auto& [count, entries, read, expected] : cases) {
        const std::string text =
            std::string(R"(<m inputsCount="-1" outputsCount=")") + count + "\">" + entries + "</m>";
        CXmlDataObject document("m");
        ASSERT_TRUE(document.Parse(text.c_str()));
        CProcessorIOMap map;
        EXPECT_EQ(map.DeSerializeFrom(document), read) << text;
        EXPECT_EQ(map, MakeMap({}, expected)) << text;
        // The routed values do not matter here: the map has to run, without allocating, even after
        // a failed read.
        Route(map);
    }
}
