#include "audio/filter/FilterBypassManager.h"
#include "audio/filter/FilterPropertiesAdapters.h"
#include "audio/filter/OutputDataSync.h"
#include "audio/streams/StreamFunctions.h"
#include "foundation/core/Connection.h"
#include "tests/audio/GainDelayFilter.h"
#include "tests/audio/Signals.h"
#include "tests/support/allocation/AllocationCounter.h"

#include <gmock/gmock.h>

#include <numeric>

using namespace Quarx;
using namespace Quarx::Audio;
using namespace Quarx::Audio::DSP;
using namespace Quarx::Testing;
using testing::ElementsAre;

namespace {

/// Drives a filter as the plug-in does, in place. Every block checks that it allocates nothing.
struct SRoad : MIDI::IMIDITarget {
    // At this rate the crossfade time is one frame, so a stage lasts as long as the latency.
    static constexpr double kSampleRate = 100;

    explicit SRoad(int latency, int inputs = 1, int outputs = 1) : filter(latency) {
        filter.layouts = CProcessInfo(inputs, outputs);
        variations.ResizeAndReset(filter, 1);
        filter.Init(kSampleRate, {.reset = true, .maxBlockSize = 8});
        bypass.Init(&filter, kSampleRate, 8);
        bypass.SetCrossfadeTime(10);
        sentTimes.reserve(16);
    }

    void SetGain(double gain) {
        variations.GetPendingProperties().GetParamsValues().SetValue(0, gain);
        variations.GetPendingProperties().GetDirtyFlags(kParams)[0].SetDirty();
    }

    Samples Run(Samples input) {
        SBuffers buffers({input});
        const CAllocationCounter allocations;
        ProcessContext context{&buffers.streams, &buffers.streams, int(input.size()), nullptr, &events, this};
        if (variations.GetPendingProperties().IsAnyDirty()) {
            variations.ComputeVariations(context.frames);
            context.variations = &variations;
        }
        if (AreStreamsSilent(buffers.streams, kSilenceThreshold))
            computed = bypass.ProcessSilence(context);
        else
            bypass.Process(context);
        if (context.variations)
            variations.CopyDirtyValues();
        EXPECT_EQ(allocations.Count(), 0u);
        return buffers.channels[0];
    }

    /// Runs the next frames of the ramp 1, 2, 3..., and answers the output in relation to the delayed input.
    Samples RunRamp(int frames) {
        Samples ramp(frames);
        std::iota(ramp.begin(), ramp.end(), static_cast<float>(time + 1));
        Samples ratios = Run(ramp);
        for (float& ratio : ratios)
            ratio /= static_cast<float>(std::max(++time - filter.GetLatency(), 1));
        return ratios;
    }

    bool SendEvent(const MIDI::IConstMIDIEvent& event) override {
        if (events.GetCount() > 0)
            sentTimes.push_back(event.GetTime());
        return true;
    }

    bool SendEvents(const MIDI::IConstMIDIEvents& all) override {
        for (const auto& event : all)
            SendEvent(event);
        return true;
    }

    CGainDelayFilter filter;
    CFilterPropertiesVariations variations;
    CFilterBypassManager bypass;
    CoreUtilities::TDynamicCollection<MIDI::CMIDIEvent, MIDI::IConstMIDIEvent> events;
    std::vector<double> sentTimes;
    bool computed = false;
    int time = 0;
};

} // namespace

TEST(Filter, GainGlidesWithinTheBlockOfItsChangeAndThenHolds) {
    SRoad road(2);
    EXPECT_THAT(road.Run({1, 1, 1, 1}), ElementsAre(0, 0, 2, 2));
    road.SetGain(6);
    EXPECT_THAT(road.Run({1, 1, 1, 1}), ElementsAre(2, 3, 4, 5));
    EXPECT_THAT(road.Run({2, 1, 1, 1, 1, 1, 1, 1}), ElementsAre(6, 6, 12, 6, 6, 6, 6, 6));
    road.SetGain(4);
    EXPECT_THAT(road.Run({1, 1}), ElementsAre(6, 5));
    EXPECT_THAT(road.Run({1}), ElementsAre(4));
}

TEST(Filter, RunsOutItsTailInWholeBlocksAndThenOnlyFollowsItsParameters) {
    SRoad road(5);
    for (int round = 0; round < 2; ++round) {
        road.Run({1, 2});
        for (const Samples& tail : {Samples{0, 0}, Samples{0, 2}, Samples{4, 0}}) {
            EXPECT_EQ(road.Run({0, 0}), tail);
            EXPECT_TRUE(road.computed);
        }
        EXPECT_THAT(road.Run({1e-11f, 0}), ElementsAre(0, 0));
        EXPECT_FALSE(road.computed);
    }
    road.SetGain(9);
    road.Run({0, 0, 0});
    EXPECT_EQ(road.filter.gain, 9);
    EXPECT_EQ(road.filter.skippedFrames, 7);

    road.filter.SetTailSize(-1);
    road.Run({0});
    EXPECT_TRUE(road.computed);
    EXPECT_FALSE(road.filter.ProcessSilence({.frames = 4}));
}

TEST(Filter, InitLimitsTheChannelsToTheChosenConfiguration) {
    CGainDelayFilter filter;
    filter.layouts.AddConfiguration(4, 3);
    filter.Init(48000, {.ioConfigurationIndex = 0, .inputChannels = -1, .outputChannels = 5});
    EXPECT_EQ(filter.GetConnectedInputsCount(), 4);
    EXPECT_EQ(filter.GetConnectedOutputsCount(), 3);
    EXPECT_EQ(filter.gain, 0);
    filter.Init(48000, {.ioConfigurationIndex = 3, .inputChannels = 0});
    EXPECT_EQ(filter.GetConnectedInputsCount(), 0);
    EXPECT_EQ(filter.GetConnectedOutputsCount(), 1);
}

TEST(Bypass, FadesBetweenTimeAlignedSignalsInBothDirections) {
    SRoad road(4);
    road.RunRamp(8);
    road.bypass.SetBypass(true);
    EXPECT_THAT(road.RunRamp(6), ElementsAre(2, 1.75, 1.5, 1.25, 1, 1));
    for (int block = 0; block < 3; ++block)
        EXPECT_THAT(road.RunRamp(5), testing::Each(1));
    EXPECT_GT(road.filter.skippedFrames, 0);

    // The filter's input fades in unheard; its delayed ramp then meets the output crossfade.
    road.bypass.SetBypass(false);
    EXPECT_THAT(road.RunRamp(4), testing::Each(1));
    EXPECT_THAT(road.RunRamp(6), ElementsAre(1, 0.875, 1, 1.375, 2, 2));
    EXPECT_THAT(road.RunRamp(3), testing::Each(2));
}

TEST(Bypass, AReversalRetracesTheFadeFromWhereItStands) {
    SRoad road(4);
    road.RunRamp(8);
    road.bypass.SetBypass(true);
    EXPECT_THAT(road.RunRamp(3), ElementsAre(2, 1.75, 1.5));
    road.bypass.SetBypass(false);
    EXPECT_THAT(road.RunRamp(2), ElementsAre(1.25, 1.5));
    EXPECT_THAT(road.RunRamp(3), ElementsAre(1.75, 2, 2));
    EXPECT_THAT(road.RunRamp(2), testing::Each(2));
}

TEST(Bypass, SilentBlocksMoveTheCrossfadeAndDrainTheDrySignal) {
    SRoad road(4);
    road.Run({4, 4, 4, 4});
    road.bypass.SetBypass(true);
    EXPECT_THAT(road.Run({0, 0, 0, 0, 0}), ElementsAre(8, 7, 6, 5, 0));
    road.Run({3});
    EXPECT_THAT(road.Run({0, 0, 0, 0}), ElementsAre(0, 0, 0, 3));
}

TEST(Bypass, WithoutLatencyItSwitchesAtOnceAndPassesMidiThrough) {
    SRoad road(0);
    road.events.Resize(2);
    road.events[0].SetTime(5);
    road.events[1].SetTime(3);
    road.filter.SetTailSize(-1);
    road.bypass.SetBypass(true);
    EXPECT_THAT(road.Run({1, 2}), ElementsAre(1, 2));
    EXPECT_THAT(road.sentTimes, ElementsAre(5, 3));
    EXPECT_EQ(road.filter.receivedEvents, 0);

    road.bypass.SetBypass(false);
    EXPECT_THAT(road.Run({1, 2}), ElementsAre(2, 4));
    EXPECT_THAT(road.sentTimes, ElementsAre(5, 3, 0));
    EXPECT_EQ(road.filter.receivedEvents, 2);

    road.filter.handlesBypass = true;
    road.bypass.SetBypass(true);
    EXPECT_THAT(road.Run({1, 2}), ElementsAre(2, 4));
    EXPECT_TRUE(road.filter.IsBypassed());
}

TEST(Bypass, ChannelsThatAreNotThereReadAsSilence) {
    const struct {
        int latency, filterInputs, filterOutputs;
        bool hasInput;
        Channels expected;
    } cases[] = {{2, 1, 2, true, {{1, 1}, {1, 1}}},  {2, 2, 0, true, {{1, 1}, {0, 0}}},
                 {0, 2, 2, true, {{1, 1}, {0, 0}}},  {2, 0, 2, false, {{0, 0}, {0, 0}}},
                 {2, 2, 2, false, {{0, 0}, {0, 0}}}, {0, 0, 2, false, {{0, 0}, {0, 0}}}};
    for (const auto& [latency, filterInputs, filterOutputs, hasInput, expected] : cases) {
        SRoad road(latency, filterInputs, filterOutputs);
        const SBuffers input({{1, 1}});
        SBuffers outputs({{9, 9}, {9, 9}});
        road.bypass.SetBypass(true);
        for (int block = 0; block < 3; ++block)
            road.bypass.Process({hasInput ? &input.streams : nullptr, &outputs.streams, 2});
        EXPECT_EQ(outputs.channels, expected) << latency << filterInputs << filterOutputs;
    }
}

TEST(Bypass, AGrownLatencyReadsUnrecordedHistoryAsZero) {
    SRoad road(1);
    road.bypass.SetBypass(true);
    road.bypass.Reset();
    road.Run({9, 9, 9, 9, 9, 9, 9, 1});
    road.Run({2});
    road.filter.SetLatency(4);
    EXPECT_THAT(road.Run({3, 4, 5, 6, 7}), ElementsAre(0, 0, 1, 2, 3));
    EXPECT_EQ(road.bypass.GetLatency(), 4);
}

TEST(Properties, AChangedItemIsSharedByBothSetsAfterItsBlock) {
    const CGainDelayFilter filter;
    CFilterPropertiesVariations variations;
    variations.ResizeAndReset(filter, 2);
    EXPECT_STREQ(variations.GetCurrentProperties().GetStrings()[0].Get(), "none");
    EXPECT_TRUE(variations.GetCurrentProperties().IsAnyDirty(kCustomProperties));
    EXPECT_FALSE(variations.GetPendingProperties().IsAnyDirty());

    const auto label =
        Core::RefCountItemPtr<StringValue>::Adopt(new Core::RefCountItem<StringValue, Core::CCharString>("a"));
    variations.GetPendingProperties().GetStrings().SetValue(0, *label);
    variations.GetPendingProperties().GetDirtyFlags(kStrings)[0].SetDirty();
    variations.ComputeVariations(4);
    EXPECT_EQ(variations.GetVariations(kParams).GetCount(), 0);
    CFilterPropertiesVariations copy;
    copy.CopyFrom(variations);
    EXPECT_EQ(copy.GetVariations(kStrings)[0][0], 0.25);
    EXPECT_TRUE(copy.GetPendingProperties().IsAnyDirty(kStrings));

    variations.CopyDirtyValues();
    EXPECT_EQ(label->GetRefCount(), 4);
    EXPECT_EQ(variations.GetVariations(kStrings).GetCount(), 0);
    EXPECT_FALSE(variations.GetPendingProperties().IsAnyDirty() || variations.GetCurrentProperties().IsAnyDirty());
    variations.ReleaseItems();
    copy.CopyFrom(variations);
    EXPECT_EQ(label->GetRefCount(), 1);
}

TEST(Properties, AWindowHidesTheVariationsOfOtherInputs) {
    SRoad road(0);
    road.SetGain(4);
    road.variations.ComputeVariations(2);
    CFilterPropertiesVariationsAdapter window(road.variations);
    window.SetRange(kParams, 1, 1);
    EXPECT_EQ(window.GetVariations(kParams).GetCount(), 0);
    EXPECT_EQ(window.GetPendingProperties().GetParamsValues()[0], 7);
    EXPECT_FALSE(window.GetPendingProperties().IsAnyDirty());

    window.SelectInstance(road.filter, 0);
    ASSERT_EQ(window.GetVariations(kParams).GetCount(), 1);
    EXPECT_TRUE(CParamsValues(2, std::array{1.0, 0.0}.data()).Equals(window.GetVariations(kParams)[0]));
}

TEST(ProductInfo, ACopyNotifiesForEachDifferenceAndFixesTheShortName) {
    const CFilterProductInfo source("Maker", "New", "2", "", nullptr, 3, "Old");
    CFilterProductInfo info("Maker", "Old", "1", nullptr, "", 3);
    CFilterProductInfo copy = info;
    copy.SetName("Renamed");
    EXPECT_STREQ(copy.GetShortName(), "Old");

    int notifications = 0;
    const Core::CConnection connection(copy.GetChangedEvent(), [&] { ++notifications; });
    copy.SetCopyright(nullptr);
    copy = source;
    EXPECT_EQ(notifications, 3);
    EXPECT_STREQ(copy.GetVersion(), "2");
}

TEST(OutputDataSync, IsDueOnceAPeriodHasBeenCounted) {
    COutputDataSync sync;
    sync.SetSampleRate(48000);
    sync.Advance(959);
    EXPECT_FALSE(sync.IsTimeToOutput());
    sync.Advance(1);
    EXPECT_TRUE(sync.IsTimeToOutput());
    sync.Reset();
    EXPECT_FALSE(sync.IsTimeToOutput());
}
