/*
 * Checks the crossfade between a filter and its delayed dry input when bypass is switched. The
 * filter doubles its input, so RunRamp reports 2 for filtered sound, 1 for bypassed sound and
 * values between during a fade. Run and RunRamp continue the same stream, so the blocks of a test
 * build on each other.
 */
#include "tests/audio/FilterRoad.h"

#include <gmock/gmock.h>

using namespace Quarx;
using namespace Quarx::Audio::DSP;
using namespace Quarx::Testing;
using testing::ElementsAre;

TEST(Bypass, FadesBetweenTimeAlignedSignalsInBothDirections) {
    SRoad road(4);
    road.RunRamp(8);
    road.bypass.SetBypass(true);
    // A latency of 4 gives a fade of four frames, each moving 0.25 from 2 towards 1.
    EXPECT_THAT(road.RunRamp(6), ElementsAre(2, 1.75, 1.5, 1.25, 1, 1));
    for (int block = 0; block < 3; ++block)
        EXPECT_THAT(road.RunRamp(5), testing::Each(1));
    EXPECT_GT(road.filter.skippedFrames, 0);

    // The filter's input fades in unheard; its delayed ramp then meets the output crossfade.
    road.bypass.SetBypass(false);
    EXPECT_THAT(road.RunRamp(4), testing::Each(1));
    // At step k of 4 the dry share is 1 - k/4, and the wet share k/4 meets filter input that was
    // itself faded in by k/4. For k = 1 that makes 0.75 + 2 * 0.25 * 0.25 = 0.875.
    EXPECT_THAT(road.RunRamp(6), ElementsAre(1, 0.875, 1, 1.375, 2, 2));
    EXPECT_THAT(road.RunRamp(3), testing::Each(2));
}

TEST(Bypass, AReversalRetracesTheFadeFromWhereItStands) {
    SRoad road(4);
    road.RunRamp(8);
    road.bypass.SetBypass(true);
    EXPECT_THAT(road.RunRamp(3), ElementsAre(2, 1.75, 1.5));
    road.bypass.SetBypass(false);
    // The next frame of the running fade is still 1.25; from there the same steps lead back up to
    // 2.
    EXPECT_THAT(road.RunRamp(2), ElementsAre(1.25, 1.5));
    EXPECT_THAT(road.RunRamp(3), ElementsAre(1.75, 2, 2));
    EXPECT_THAT(road.RunRamp(2), testing::Each(2));
}

TEST(Bypass, SilentBlocksMoveTheCrossfadeAndDrainTheDrySignal) {
    SRoad road(4);
    road.Run({4, 4, 4, 4});
    road.bypass.SetBypass(true);
    // The delayed 4s are worth 8 filtered and 4 dry, so the fade falls by 1 a frame until the
    // delay has run empty.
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
    // The times arrive as 5 and 3, so passing through does not sort the events.
    EXPECT_THAT(road.sentTimes, ElementsAre(5, 3));
    EXPECT_EQ(road.filter.receivedEvents, 0);

    road.bypass.SetBypass(false);
    EXPECT_THAT(road.Run({1, 2}), ElementsAre(2, 4));
    // The filter now receives both events itself and sends one of its own, with time 0.
    EXPECT_THAT(road.sentTimes, ElementsAre(5, 3, 0));
    EXPECT_EQ(road.filter.receivedEvents, 2);

    // A filter that handles bypass itself keeps running: the output stays doubled and the filter
    // is merely told.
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
        // Prefilled with 9 so that an output channel left unwritten would show.
        SBuffers outputs({{9, 9}, {9, 9}});
        road.bypass.SetBypass(true);
        // Three blocks of two frames outlast the longest latency in the table.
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
    // Four frames before the 3 and the 4 came 9s that are no longer held, so these two outputs are
    // 0; then 1, 2 and 3 follow on time.
    EXPECT_THAT(road.Run({3, 4, 5, 6, 7}), ElementsAre(0, 0, 1, 2, 3));
    EXPECT_EQ(road.bypass.GetLatency(), 4);
}
