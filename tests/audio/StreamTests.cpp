/*
 * Tests single audio streams, with their offset, step, ownership and silence flag, and the
 * functions that copy, mix, scale and fade whole sets of them. Most tests write through the
 * streams and then compare the underlying samples, so a write outside a stream's own samples shows
 * as well.
 */
#include "audio/streams/DynamicAudioStream.h"
#include "audio/streams/EmptyStream.h"
#include "audio/streams/StreamFunctions.h"
#include "tests/audio/Signals.h"

#include <gtest/gtest.h>

using namespace Quarx::Audio::DSP;
using namespace Quarx::Testing;

TEST(AudioStream, AnInterleavedChannelTouchesOnlyItsOwnSamples) {
    Samples interleaved{1, 2, 3, 4, 5, 6};
    CAudioStream left(interleaved.data(), 6, 0, 2);
    CAudioStream right(interleaved.data(), 6, 1, 2);
    // Left holds 1, 3, 5 and right holds 2, 4, 6, so right becomes 3, 7, 11. Marking left as
    // silent then also zeroes its samples.
    MixStream(left, right, 3);
    left.SetSilent(true);
    EXPECT_EQ(interleaved, (Samples{0, 3, 0, 7, 0, 11}));
    // Overlap goes by the memory spanned, not by shared samples. Left ends at index 4, so a stream
    // at index 5 is clear of it.
    EXPECT_TRUE(StreamsOverlap(left, right));
    EXPECT_FALSE(StreamsOverlap(left, CAudioStream(interleaved.data(), 1, 5)));

    CopyStream(right, left, 2);
    EXPECT_FALSE(left.IsSilent());
    EXPECT_EQ(interleaved, (Samples{3, 3, 7, 7, 0, 11}));
}

TEST(AudioStream, ACopyDuplicatesExactlyTheOwnedSamples) {
    // The stream starts at index 1 with a step of 2 and so has two samples, 2 and 4. The copy
    // keeps that step, which puts the 4 at [2].
    const CAudioStream interleaved(new float[4]{1, 2, 3, 4}, 4, 1, 2, true);
    // A step of 0 repeats one sample 100 times. The copy must read just the one that was
    // allocated.
    const CAudioStream constant(new float[1]{5}, 100, 0, 0, true);
    const CAudioStream copies[] = {interleaved, constant};
    EXPECT_NE(copies[0].GetConstBuffer(), interleaved.GetConstBuffer());
    EXPECT_EQ(copies[0].GetLength(), 2);
    EXPECT_EQ(copies[0].GetConstBuffer()[2], 4);
    EXPECT_EQ(copies[1].GetLength(), 100);
    EXPECT_EQ(copies[1].GetConstBuffer()[0], 5);
}

TEST(AudioStream, NoStreamClaimsSilenceOverSound) {
    const auto streams = CAudioStreams::CreateWithBuffers(1, 2);
    ClearStreams(*streams);
    Samples sound{1, 2};
    float* buffers[] = {sound.data()};
    streams->SetBuffers(buffers, 2);
    EXPECT_FALSE((*streams)[0].IsSilent());

    CDynamicAudioStream dynamic;
    dynamic.Resize(2);
    CopyStream((*streams)[0], dynamic, 2);
    dynamic.Resize(1);
    // Silence clears the one sample in use. Growing back to two must not bring back the old 2
    // behind it.
    dynamic.SetSilent(true);
    dynamic.Resize(2);
    EXPECT_EQ(dynamic.GetConstBuffer()[1], 0);
}

TEST(StreamFunctions, SurplusDestinationsGetTheLastSourceOrSilence) {
    const SBuffers sources({{1, 2}, {3, 4}});
    SBuffers destinations({{9, 9}, {9, 9}, {9, 9}});
    CopyStreams(sources.streams, destinations.streams, 2);
    MixStreams(sources.streams, destinations.streams, 1);
    EXPECT_EQ(destinations.channels, (Channels{{2, 2}, {6, 4}, {6, 4}}));

    // One silent frame leaves the second frame sounding, so the flag has to stay off until both
    // are overwritten.
    CopyStreamsSilenceRest(CEmptyStreams(1, 2), destinations.streams, 1);
    EXPECT_EQ(destinations.channels, (Channels{{0, 2}, {0, 4}, {0, 4}}));
    EXPECT_FALSE(destinations.streams[0].IsSilent());
    CopyStreamsSilenceRest(CEmptyStreams(1, 2), destinations.streams, 2);
    EXPECT_TRUE(destinations.streams[0].IsSilent() && destinations.streams[2].IsSilent());
}

TEST(StreamFunctions, AttenuationFlushesDenormalsAndSilenceHasAThreshold) {
    // Halving -2e-38 gives a denormal, which becomes 0. The first sample falls to 2e-10, still
    // sound, and then to 1e-10, which counts as silence.
    SBuffers buffers({{4e-10f, -2e-38f}});
    ScaleStreams(buffers.streams, 0.5f, 2);
    EXPECT_EQ(buffers.channels[0], (Samples{2e-10f, 0}));
    EXPECT_FALSE(AreStreamsSilent(buffers.streams, kSilenceThreshold));
    ScaleStreams(buffers.streams, 0.5f, 2);
    EXPECT_TRUE(AreStreamsSilent(buffers.streams, kSilenceThreshold));
    // With a step of 0 the same 1e-10 sample fills eight places, and that stream is no longer
    // silent.
    EXPECT_FALSE(IsStreamSilent(CAudioStream(buffers.channels[0].data(), 8, 0, 0), kSilenceThreshold));
}

TEST(StreamFunctions, EveryChannelOfAFadeStartsAtTheSameGainAndStopsAtTheEnd) {
    const SBuffers a({{8, 8, 8, 8}});
    SBuffers outputs({{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}});
    float gain = 1;
    // The gain weights the second set, here empty, and the first gets the remainder: 8 * 0, then 8
    // * 0.25. Two frames leave the gain at 0.5, from which the next call fades 4, 2, 0 and returns
    // false on reaching the end.
    EXPECT_TRUE(CrossfadeStreams(a.streams, CAudioStreams(), outputs.streams, 2, &gain, -0.25f, 2));
    EXPECT_EQ(outputs.channels, (Channels{{0, 2, 1, 1}, {0, 2, 1, 1}, {1, 1, 1, 1}}));
    EXPECT_FALSE(FadeStreams(a.streams, outputs.streams, 4, &gain, -0.25f));
    EXPECT_EQ(outputs.channels[2], (Samples{4, 2, 0, 0}));
    EXPECT_EQ(gain, 0);
}
