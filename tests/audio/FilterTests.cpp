/*
 * Checks the filter base through a simple gain and delay, together with the property sets that
 * carry parameter changes into a block. SRoad supplies the usual sequence of computing variations,
 * processing and committing; the property tests perform these steps by hand to look at the state
 * between them.
 */
#include "audio/filter/FilterPropertiesAdapters.h"
#include "audio/filter/OutputDataSync.h"
#include "foundation/core/Connection.h"
#include "tests/audio/FilterRoad.h"

#include <gmock/gmock.h>

#include <array>

using namespace Quarx;
using namespace Quarx::Audio;
using namespace Quarx::Audio::DSP;
using namespace Quarx::Testing;
using testing::ElementsAre;

TEST(Filter, GainGlidesWithinTheBlockOfItsChangeAndThenHolds) {
    SRoad road(2);
    EXPECT_THAT(road.Run({1, 1, 1, 1}), ElementsAre(0, 0, 2, 2));
    road.SetGain(6);
    // From 2 to 6 in four frames is a step of 1 a frame. The block ends at 5 and the next one
    // starts on 6.
    EXPECT_THAT(road.Run({1, 1, 1, 1}), ElementsAre(2, 3, 4, 5));
    // The leading 2 comes out two frames later, as 12.
    EXPECT_THAT(road.Run({2, 1, 1, 1, 1, 1, 1, 1}), ElementsAre(6, 6, 12, 6, 6, 6, 6, 6));
    road.SetGain(4);
    EXPECT_THAT(road.Run({1, 1}), ElementsAre(6, 5));
    EXPECT_THAT(road.Run({1}), ElementsAre(4));
}

TEST(Filter, RunsOutItsTailInWholeBlocksAndThenOnlyFollowsItsParameters) {
    SRoad road(5);
    for (int round = 0; round < 2; ++round) {
        road.Run({1, 2});
        // The tail of five frames takes three blocks of two. The samples 1 and 2 leave doubled,
        // five frames after they entered, across the second and third block.
        for (const Samples& tail : {Samples{0, 0}, Samples{0, 2}, Samples{4, 0}}) {
            EXPECT_EQ(road.Run({0, 0}), tail);
            EXPECT_TRUE(road.computed);
        }
        // An input this small counts as silence, and with the tail used up the block is skipped.
        EXPECT_THAT(road.Run({1e-11f, 0}), ElementsAre(0, 0));
        EXPECT_FALSE(road.computed);
    }
    road.SetGain(9);
    road.Run({0, 0, 0});
    EXPECT_EQ(road.filter.gain, 9);
    // Two rounds skipped two frames each and the last block three. Its gain change was still taken
    // over.
    EXPECT_EQ(road.filter.skippedFrames, 7);

    // A tail of -1 never runs out, so silence keeps being computed, except for a context without
    // streams.
    road.filter.SetTailSize(-1);
    road.Run({0});
    EXPECT_TRUE(road.computed);
    EXPECT_FALSE(road.filter.ProcessSilence({.frames = 4}));
}

TEST(Filter, InitLimitsTheChannelsToTheChosenConfiguration) {
    CGainDelayFilter filter;
    filter.layouts.AddConfiguration(4, 3);
    // Here -1 takes all 4 inputs of the configuration, and 5 outputs are cut to its 3. An input
    // count of 0, as in the second call, is taken literally.
    filter.Init(48000, {.ioConfigurationIndex = 0, .inputChannels = -1, .outputChannels = 5});
    EXPECT_EQ(filter.GetConnectedInputsCount(), 4);
    EXPECT_EQ(filter.GetConnectedOutputsCount(), 3);
    EXPECT_EQ(filter.gain, 0);
    filter.Init(48000, {.ioConfigurationIndex = 3, .inputChannels = 0});
    EXPECT_EQ(filter.GetConnectedInputsCount(), 0);
    EXPECT_EQ(filter.GetConnectedOutputsCount(), 1);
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
    // A changed string is reported like a parameter that moves by 1 across the block: 1 / 4 frames
    // = 0.25.
    EXPECT_EQ(copy.GetVariations(kStrings)[0][0], 0.25);
    EXPECT_TRUE(copy.GetPendingProperties().IsAnyDirty(kStrings));

    variations.CopyDirtyValues();
    // The four references are the label itself, the pending and current sets, and the pending set
    // of the copy. Releasing the items and copying the emptied state leaves just the first.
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
    // The window starts at the second parameter, whose value is 7, so the pending gain change lies
    // outside it and even the dirty state is hidden.
    window.SetRange(kParams, 1, 1);
    EXPECT_EQ(window.GetVariations(kParams).GetCount(), 0);
    EXPECT_EQ(window.GetPendingProperties().GetParamsValues()[0], 7);
    EXPECT_FALSE(window.GetPendingProperties().IsAnyDirty());

    window.SelectInstance(road.filter, 0);
    ASSERT_EQ(window.GetVariations(kParams).GetCount(), 1);
    // The gain moves from 2 to 4 in two frames, 1 a frame, and the other parameter stands still.
    EXPECT_TRUE(CParamsValues(2, std::array{1.0, 0.0}.data()).Equals(window.GetVariations(kParams)[0]));
}

TEST(ProductInfo, ACopyNotifiesForEachDifferenceAndFixesTheShortName) {
    const CFilterProductInfo source("Maker", "New", "2", "", nullptr, 3, "Old");
    CFilterProductInfo info("Maker", "Old", "1", nullptr, "", 3);
    CFilterProductInfo copy = info;
    copy.SetName("Renamed");
    // No short name was given, so the copy fixes the name it had at that time, and renaming leaves
    // it alone.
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
    // The period at this rate is 960 frames, or 20 ms: 959 are one too few.
    sync.Advance(959);
    EXPECT_FALSE(sync.IsTimeToOutput());
    sync.Advance(1);
    EXPECT_TRUE(sync.IsTimeToOutput());
    sync.Reset();
    EXPECT_FALSE(sync.IsTimeToOutput());
}
