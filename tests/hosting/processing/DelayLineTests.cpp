/*
 * Feeds the delay line ramps whose sample values name their own frames, so that an output value
 * tells which input frame came out. Consecutive calls of Process form one stream: what a block
 * leaves in the line comes out in the next one.
 */
#include "hosting/processing/MultiChannelDelayLine.h"

#include "audio/streams/AudioStreams.h"

#include <gtest/gtest.h>

namespace Quarx::Audio {
namespace {

/// Frame i of every input is i + 1.
struct Block {
    explicit Block(int channels, int frames)
        : inputs(DSP::CAudioStreams::CreateWithBuffers(channels, frames)),
          outputs(DSP::CAudioStreams::CreateWithBuffers(channels, frames)), frames(frames) {
        for (int channel = 0; channel < channels; ++channel) {
            for (int frame = 0; frame < frames; ++frame)
                (*inputs)[channel].GetBuffer()[frame] = static_cast<float>(frame + 1);
        }
    }
    // The context only borrows the streams, so the block must outlive it. Each call names the same
    // buffers, and a later block overwrites the output of the one before.
    DSP::ProcessContext Context() { return {.inputs = inputs.get(), .outputs = outputs.get(), .frames = frames}; }
    float Out(int channel, int frame) { return (*outputs)[channel].GetConstBuffer()[frame]; }

    std::unique_ptr<DSP::CAudioStreams> inputs;
    std::unique_ptr<DSP::CAudioStreams> outputs;
    int frames;
};

TEST(MultiChannelDelayLine, DelaysEachChannelByItsFrames) {
    CMultiChannelDelayLine line;
    line.Configure(64, 2);
    line.SetDelay(64);
    Block block(2, 100);
    line.Process(block.Context());
    // Frames 0 to 63 come before the stream began and are silent. Frame 64 plays input frame 0,
    // value 1, and frame 99 plays frame 35, value 36.
    EXPECT_EQ(block.Out(0, 63), 0);
    EXPECT_EQ(block.Out(0, 64), 1);
    EXPECT_EQ(block.Out(1, 99), 36);

    line.SetChannelDelay(1, 0);
    line.Process(block.Context());
    // Frame 10 of the second block is stream frame 110; 64 earlier lies frame 46, value 47.
    // Channel 1 now has no delay and plays its own frame 10, value 11.
    EXPECT_EQ(block.Out(0, 10), 47);
    EXPECT_EQ(block.Out(1, 10), 11);
}

TEST(MultiChannelDelayLine, IgnoresChannelsThatDoNotExist) {
    CMultiChannelDelayLine line(2);
    // One below the range, the lowest int and one past the end. The lowest int is written as a
    // subtraction because 2147483648 does not fit an int.
    for (const int channel : {-1, -2147483647 - 1, 2})
        line.SetChannelDelay(channel, 5);
    Block block(2, 8);
    line.Process(block.Context());
    EXPECT_EQ(block.Out(0, 0), 1);
    EXPECT_EQ(block.Out(1, 0), 1);
}

TEST(MultiChannelDelayLine, PlaysItsTailOnceTheInputStops) {
    CMultiChannelDelayLine line;
    line.Configure(100, 1);
    line.SetDelay(100);
    Block block(1, 64);
    line.Process(block.Context());
    DSP::ProcessContext tail = block.Context();
    tail.inputs = nullptr;
    EXPECT_TRUE(line.Process(tail));
    // The tail starts at stream frame 64, so the first input sample, due at frame 100, comes at
    // frame 36.
    EXPECT_EQ(block.Out(0, 36), 1);
    // This block spans stream frames 128 to 191 and still holds the end of the tail, which runs to
    // frame 163. The next one has nothing left to play and answers false.
    EXPECT_TRUE(line.Process(tail));
    EXPECT_FALSE(line.Process(tail));
}

// A plug-in's latency and its channels are its own to claim: the room stays bounded for all channels together, and
// a delay beyond it plays the oldest frame held, never a recent one.
TEST(MultiChannelDelayLine, BoundsItsRoomWhateverTheDelayAndTheChannels) {
    constexpr std::size_t kRoomOfAllChannels = std::size_t{1} << 26;
    const struct {
        int delay;
        int channelsBefore;
        int channels;
    } cases[] = {
        {(1 << 24) + 5, 1, 1},
        {1 << 30, 1024, 1024},
        {1 << 24, 2, 1024},
        {2147483647, 4, 4},
    };
    for (const auto& [delay, channelsBefore, channels] : cases) {
        SCOPED_TRACE(testing::Message() << delay << " frames, " << channels << " channels");
        CMultiChannelDelayLine line;
        // The first call may take more room for each channel than the second can grant: two
        // channels of 2^24 frames stay within the bound, 1024 would need 2^34 samples.
        line.Configure(delay, channelsBefore);
        line.Configure(delay, channels);
        line.SetDelay(delay);
        EXPECT_LE(line.GetRoom(), kRoomOfAllChannels);
        Block block(channels, 100);
        line.Process(block.Context());
        for (const int channel : {0, channels - 1})
            EXPECT_EQ(block.Out(channel, 99), 0) << channel;
    }
}

} // namespace
} // namespace Quarx::Audio
