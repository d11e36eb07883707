/*
 * Runs the hosted units of the test bundles through the audio processor and compares what comes
 * out with what a probe recorded inside the unit. A typical test opens a unit, calls Init with the
 * index of a channel configuration, wraps a CBlock in a process context and calls Process, then
 * reads the output streams and the probe. The sample position carries over from one Process call
 * to the next on the same processor, so the order of blocks matters. The context holds plain
 * pointers to streams, events and transport, which have to outlive the call.
 */
#include "audio/TransportInfo.h"
#include "audio/streams/DynamicAudioStream.h"
#include "hosting/au/AUAudioProcessor.h"
#include "hosting/processing/BufferMIDITarget.h"
#include "tests/hosting/au/bundles/TestBundles.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

namespace Quarx::Audio::AUHost {
namespace {

using namespace Testing::AU;

// The expected frame counts below rest on this rate: 0.01 seconds are 480 frames, and a beat at
// tempo 120 is 24000.
constexpr double kRate = 48000;

/// Streams of one block, the inputs filled with a value.
struct CBlock {
    // Fills the inputs alone. In the body, frames means the parameter, which hides the member of
    // the same name.
    CBlock(int inputs, int outputs, int frames, float value = 1) : frames(frames) {
        DSP::ResizeStreams(in, inputs, frames);
        DSP::ResizeStreams(out, outputs, frames);
        for (DSP::CDynamicAudioStream& stream : in)
            std::fill_n(stream.GetBuffer(), frames, value);
    }

    // The context points into this block. A temporary such as CBlock(2, 4, 10).Context() still
    // works as an argument of Process, because the temporary lives until the full call expression
    // ends.
    DSP::ProcessContext Context() { return {.inputs = &in, .outputs = &out, .frames = frames}; }

    DSP::CDynamicAudioStreams in;
    DSP::CDynamicAudioStreams out;
    int frames;
};

// A transport with fixed answers that agree with kRate, as 96000 frames are 2 seconds. The
// position 4.25 lies a quarter of a beat past beat 4, in a 3/4 bar that began at 3.
class CTransport final : public DSP::ITransportInfo {
public:
    double GetTempo() const override { return 120; }
    int GetTimeSignatureNumerator() const override { return 3; }
    int GetTimeSignatureDenominator() const override { return 4; }
    bool IsPlaying() const override { return playing; }
    bool IsLooping() const override { return false; }
    bool IsRecording() const override { return false; }
    int64_t GetSamplePosition() const override { return 96000; }
    double GetTimeInSeconds() const override { return 2; }
    double GetQuarterNotePosition() const override { return 4.25; }
    double GetBarStartPosition() const override { return 3; }
    double GetLoopStartPosition() const override { return 0; }
    double GetLoopEndPosition() const override { return 0; }
    int GetSMPTEFrameRate() const override { return 0; }
    double GetSMPTEOffset() const override { return 0; }

    bool playing = true;
};

// Gives inputs/outputs pairs in the order of the supported configurations. The position of a pair
// in this text is therefore the index that Init takes: in "1/1 2/2 3/3", index 1 means two inputs
// and two outputs.
std::string DescribeConfigurations(const DSP::IProcessInfo& info) {
    std::ostringstream text;
    for (const DSP::IIOConfiguration& configuration : info.GetSupportedConfigurations())
        text << (text.view().empty() ? "" : " ") << configuration.GetInputs().GetCount() << "/"
             << configuration.GetOutputs().GetCount();
    return text.str();
}

// A configuration is chosen by its index, so a change in the order of the derived configurations
// changes what the tests below run with.
void Init(CAUAudioProcessor& processor, int configuration, int maxBlockSize = 512) {
    processor.Init(kRate, {.maxBlockSize = maxBlockSize, .ioConfigurationIndex = configuration});
}

TEST(AUAudioProcessor, DerivesItsConfigurationsFromTheChannelsThatTheUnitDeclares) {
    const struct {
        OSType type;
        OSType subtype;
        const char* expected;
    } cases[] = {
        {kAudioUnitType_Effect, kGainUnit, "1/1 2/2 3/3 4/4 5/5 6/6 7/7 8/8"},
        {kAudioUnitType_MusicDevice, kBypassUnit, "1/1 1/2"},
        {kAudioUnitType_Generator, kGeneratorUnit, "0/0 0/1 0/2"},
        {kAudioUnitType_Effect, kStereoElementsUnit, "2/2 4/2"},
        {kAudioUnitType_Effect, kTwoOutputsUnit, "1/1 2/2 3/3 4/4 5/5 6/6 7/7 8/8 1/2 2/4 3/6 4/8 5/10 6/12 7/14 8/16"},
    };
    // Each case opens its own unit. The assertion has to come before Processor(), since a unit
    // that could not be instantiated leaves no plug-in to ask.
    for (const auto& [type, subtype, expected] : cases) {
        COpenUnit open(subtype, type);
        ASSERT_TRUE(open.plugin);
        EXPECT_EQ(DescribeConfigurations(open.Processor().GetProcessInfo()), expected);
    }
    // Before any Init, the process info reports the widest configuration: 8 inputs, and 16 outputs
    // spread over two buses.
    COpenUnit twoOutputs(kTwoOutputsUnit);
    const DSP::IProcessInfo& widest = twoOutputs.Processor().GetProcessInfo();
    EXPECT_EQ(widest.GetInputs().GetCount(), 8);
    EXPECT_EQ(widest.GetOutputs().GetCount(), 16);
    EXPECT_EQ(widest.GetOutputBuses().GetCount(), 2);
}

TEST(AUAudioProcessor, PullsTheInputThroughTheRenderCallbackAndRendersTheUnitsGain) {
    COpenUnit open(kGainUnit);
    CAUAudioProcessor& processor = open.Processor();
    // Index 1 is 2/2 for this unit. The block of 256 frames stays below the default maximum of
    // 512, so a single render is expected.
    Init(processor, 1);
    processor.SetParamValue(kGain, 0.5);

    CBlock block(2, 2, 256);
    processor.Process(block.Context());

    // Stops the test here if nothing was rendered, because the next line indexes the first render.
    ASSERT_EQ(open.probe.renders.size(), 1u);
    EXPECT_EQ(open.probe.renders[0].frames, 256u);
    EXPECT_EQ(open.probe.pulledFirstSamples, (std::vector<float>{1, 1}));
    // Inputs of 1 times the gain of 0.5. One channel is checked at its last frame and the other at
    // its first, so a block that was rendered only in part would show.
    EXPECT_FLOAT_EQ(block.out[0].GetConstBuffer()[255], 0.5f);
    EXPECT_FLOAT_EQ(block.out[1].GetConstBuffer()[0], 0.5f);
    EXPECT_EQ(open.probe.formats.size(), 2u);
    EXPECT_EQ(open.probe.formats[0].channels, 2u);
}

TEST(AUAudioProcessor, CutsLongBlocksIntoSlicesWithoutAMaximumBlockSize) {
    COpenUnit open(kTwoOutputsUnit);
    CAUAudioProcessor& processor = open.Processor();
    // Index 8 is 1/2 and index 9 is 2/4 in the list that this unit declares. A maximum of 0 stands
    // for no maximum, and the processor then picks the slice length itself.
    Init(processor, 9, 0); // two inputs, two stereo output buses

    CBlock block(2, 4, 3000);
    processor.Process(block.Context());

    const struct {
        UInt32 bus;
        UInt32 frames;
        // 3000 frames split into 1024, 1024 and a rest of 952. Within a slice both buses render at
        // the same sample time, bus 0 first, and only then does the time move on by the slice
        // length.
        Float64 sampleTime;
    } expected[] = {{0, 1024, 0}, {1, 1024, 0}, {0, 1024, 1024}, {1, 1024, 1024}, {0, 952, 2048}, {1, 952, 2048}};
    ASSERT_EQ(open.probe.renders.size(), std::size(expected));
    for (size_t index = 0; index < std::size(expected); ++index) {
        EXPECT_EQ(open.probe.renders[index].bus, expected[index].bus) << index;
        EXPECT_EQ(open.probe.renders[index].frames, expected[index].frames) << index;
        EXPECT_EQ(open.probe.renders[index].sampleTime, expected[index].sampleTime) << index;
    }
    // Frame 2999 is the last one of the third slice, at 2048 + 951, so this shows that the slices
    // are written one behind the other in the output.
    EXPECT_FLOAT_EQ(block.out[1].GetConstBuffer()[2999], 1);

    // The next block starts where the previous one ended, at 3000, and not at the start of its
    // last slice or at zero.
    processor.Process(CBlock(2, 4, 10).Context());
    EXPECT_EQ(open.probe.renders.back().sampleTime, 3000);
}

TEST(AUAudioProcessor, PassesBlocksByWhileTheUnitRefusesItsFormats) {
    COpenUnit open(kRefusingUnit);
    CAUAudioProcessor& processor = open.Processor();
    // The unit refuses configuration 1 and accepts configuration 0. A refusal leaves the processor
    // not ready, yet Process may still be called: it renders nothing and writes silence, although
    // the input holds 0.25.
    Init(processor, 1);
    EXPECT_FALSE(processor.IsReady());
    CBlock block(2, 2, 64, 0.25f);
    processor.Process(block.Context());
    EXPECT_TRUE(open.probe.renders.empty());
    EXPECT_FLOAT_EQ(block.out[0].GetConstBuffer()[0], 0);

    // A later Init with formats that the unit accepts makes the same processor ready again. The
    // probe has counted no render until then.
    Init(processor, 0);
    EXPECT_TRUE(processor.IsReady());
    processor.Process(block.Context());
    EXPECT_EQ(open.probe.renders.size(), 1u);
}

TEST(AUAudioProcessor, SendsShortEventsAsNotesAndLongerOnesAsSystemExclusive) {
    COpenUnit open(kGainUnit);
    CAUAudioProcessor& processor = open.Processor();
    Init(processor, 0);

    // The events have to stay in place until Process returns, as the context takes only their
    // address.
    MIDI::CBufferMIDITarget events(8);
    const struct {
        std::vector<uint8_t> bytes;
        double time;
    } sent[] = {{{0x90, 60, 100}, 12.7}, {{}, 13}, {{0xF0, 1, 2, 0xF7}, 20}, {{0xC0, 5}, 30}};
    // Four cases: a three-byte note whose time 12.7 becomes offset 12, an empty event that is
    // dropped, a four-byte event that goes out as system exclusive, and a two-byte event whose
    // absent second data byte is sent as 0.
    for (const auto& [bytes, time] : sent) {
        MIDI::CMIDIEvent event;
        std::copy(bytes.begin(), bytes.end(), event.GetData());
        event.SetLength(static_cast<int>(bytes.size()));
        event.SetTime(time);
        events.SendEvent(event);
    }
    CBlock block(1, 1, 64);
    DSP::ProcessContext context = block.Context();
    context.midiEvents = &events.GetEvents();
    processor.Process(context);

    ASSERT_EQ(open.probe.notes.size(), 2u);
    EXPECT_EQ(open.probe.notes[0].status, 0x90u);
    EXPECT_EQ(open.probe.notes[0].data2, 100u);
    EXPECT_EQ(open.probe.notes[0].offset, 12u);
    EXPECT_EQ(open.probe.notes[1].status, 0xC0u);
    EXPECT_EQ(open.probe.notes[1].data2, 0u);
    EXPECT_EQ(open.probe.sysExLengths, std::vector<UInt32>{4});
}

/// Three packets, the middle one empty, laid out as a unit sends them.
struct CPacketList {
    // Builds the list byte by byte without padding: 4 bytes of count, then for each packet 8 bytes
    // of time, 2 bytes of length and the data. That makes 4 + 13 + 10 + 15 = 42 bytes. The second
    // packet starts at offset 17, which is not aligned, so the fields are copied with memcpy and
    // not assigned through a pointer.
    CPacketList() {
        std::vector<UInt8> bytes(sizeof(UInt32));
        const auto add = [&](UInt64 time, std::vector<UInt8> data) {
            const auto length = static_cast<UInt16>(data.size());
            const size_t at = bytes.size();
            bytes.resize(at + sizeof time + sizeof length);
            std::memcpy(&bytes[at], &time, sizeof time);
            std::memcpy(&bytes[at + sizeof time], &length, sizeof length);
            bytes.insert(bytes.end(), data.begin(), data.end());
        };
        add(5, {0x90, 64, 1});
        add(6, {});
        // Five data bytes, one more than arrives: the test of kept events expects a length of 4
        // with 0x55 at the end.
        add(7, {0x80, 64, 0, 0x55, 0x66});
        const UInt32 count = 3;
        // Fills the four bytes that were set aside at the front, and has to match the number of
        // add calls above.
        std::memcpy(bytes.data(), &count, sizeof count);
        storage = bytes;
    }
    // Points into storage, so the result is valid as long as this object lives.
    const MIDIPacketList* Get() const { return reinterpret_cast<const MIDIPacketList*>(storage.data()); }
    std::vector<UInt8> storage;
};

/// Has the unit send the packets at once.
void SendPackets(AudioUnit unit, const AudioTimeStamp& timeStamp) {
    const CPacketList packets;
    // Holds a pointer into the local list. That suffices because the unit sends within the
    // property call below and has no use for the list afterwards.
    const TestMIDIOutput output{packets.Get(), timeStamp};
    AudioUnitSetProperty(unit, kTestProperty_SendMIDI, kAudioUnitScope_Global, 0, &output, sizeof output);
}

// Processes one mono block of 64 frames, so the processor needs a configuration with one input and
// one output, which is index 0 for the gain unit.
void ProcessInto(CAUAudioProcessor& processor, MIDI::IMIDITarget& target) {
    CBlock block(1, 1, 64);
    DSP::ProcessContext context = block.Context();
    context.midiTarget = &target;
    processor.Process(context);
}

TEST(AUAudioProcessor, KeepsWhatTheUnitSendsBetweenBlocksForTheNextBlocksTarget) {
    COpenUnit open(kGainUnit);
    CAUAudioProcessor& processor = open.Processor();
    Init(processor, 0);
    // Sent while no block is running and with an empty time stamp, so the processor has to hold
    // the events, and the packet's own time 5 becomes the time in the next block. Of the three
    // packets two arrive, as the empty one is dropped.
    SendPackets(open.Unit(), {});
    MIDI::CBufferMIDITarget received(8);
    ProcessInto(processor, received);

    const MIDI::IConstMIDIEvents& events = received.GetEvents();
    ASSERT_EQ(events.GetCount(), 2);
    EXPECT_EQ(events[0].GetData()[0], 0x90);
    EXPECT_EQ(events[0].GetTime(), 5);
    EXPECT_EQ(events[1].GetLength(), 4);
    EXPECT_EQ(events[1].GetData()[3], 0x55);
}

TEST(AUAudioProcessor, TimesWhatTheUnitSendsFromTheRenderTimeStampWhenItGivesASampleTime) {
    COpenUnit open(kGainUnit);
    CAUAudioProcessor& processor = open.Processor();
    Init(processor, 0);
    // Moves the sample position to 100, so that a time in samples and a time within the block
    // differ.
    processor.Process(CBlock(1, 1, 100).Context());

    AudioTimeStamp timeStamp{};
    timeStamp.mSampleTime = 130;
    timeStamp.mFlags = kAudioTimeStampSampleTimeValid;
    SendPackets(open.Unit(), timeStamp);
    MIDI::CBufferMIDITarget received(8);
    ProcessInto(processor, received);
    ASSERT_EQ(received.GetEvents().GetCount(), 2);
    // The next block starts at 100, so sample time 130 lies 30 frames into it. The packet's own
    // time of 5 does not enter the result.
    EXPECT_EQ(received.GetEvents()[0].GetTime(), 30);
}

TEST(AUAudioProcessor, SilencesInputsThatTheUnitAsksForBeyondTheConfiguration) {
    COpenUnit open(kGainUnit);
    CAUAudioProcessor& processor = open.Processor();
    Init(processor, 1);
    // Makes the unit ask for three input buffers where the configuration has two. The third has to
    // read as zeros and not as whatever the buffer held before.
    const TestPull pull{.extraBuffers = 1};
    AudioUnitSetProperty(open.Unit(), kTestProperty_Pull, kAudioUnitScope_Global, 0, &pull, sizeof pull);

    processor.Process(CBlock(2, 2, 32).Context());

    EXPECT_EQ(open.probe.pulledFirstSamples, (std::vector<float>{1, 1, 0}));
    EXPECT_TRUE(open.probe.pullFlags & kAudioUnitRenderAction_OutputIsSilence);
    EXPECT_TRUE(open.probe.beyondPullFlags & kAudioUnitRenderAction_OutputIsSilence);
}

TEST(AUAudioProcessor, LendsItsOwnInputBuffersToAUnitThatBringsNone) {
    COpenUnit open(kGainUnit);
    CAUAudioProcessor& processor = open.Processor();
    Init(processor, 1);
    const TestPull pull{.withoutBuffers = true};
    AudioUnitSetProperty(open.Unit(), kTestProperty_Pull, kAudioUnitScope_Global, 0, &pull, sizeof pull);

    CBlock block(2, 2, 32, 0.75f);
    processor.Process(block.Context());

    ASSERT_EQ(open.probe.pulledData.size(), 2u);
    // Compares addresses, not samples: the unit gets the block's own input buffer without a copy.
    // The output of 0.75 then shows that the unit read from it at its initial gain of 1.
    EXPECT_EQ(open.probe.pulledData[0], block.in[0].GetConstBuffer());
    EXPECT_FLOAT_EQ(block.out[1].GetConstBuffer()[31], 0.75f);
}

TEST(AUAudioProcessor, AnswersTheUnitsQuestionsFromTheTransportOfTheBlock) {
    COpenUnit open(kGainUnit);
    CAUAudioProcessor& processor = open.Processor();
    Init(processor, 0);
    const CTransport transport;
    CBlock block(1, 1, 16);
    DSP::ProcessContext context = block.Context();
    context.transport = &transport;
    processor.Process(context);

    EXPECT_EQ(open.probe.tempo, 120);
    EXPECT_EQ(open.probe.beat, 4.25);
    EXPECT_EQ(open.probe.samplesToNextBeat, 18000u); // three quarters of a beat of 24000 frames
    EXPECT_EQ(open.probe.numerator, 3);
    EXPECT_EQ(open.probe.denominator, 4u);
    EXPECT_EQ(open.probe.downBeat, 3);
    EXPECT_TRUE(open.probe.playing);
    EXPECT_EQ(open.probe.samplePosition, 96000);
    // The transport starts to play with this block, so the first answer reports a change, and the
    // second no longer does.
    EXPECT_TRUE(open.probe.changedFirst);
    EXPECT_FALSE(open.probe.changedSecond);
}

TEST(AUAudioProcessor, BypassesAUnitWithoutTheBypassPropertyThroughADelayOfItsLatency) {
    COpenUnit open(kGainUnit);
    CAUAudioProcessor& processor = open.Processor();
    // Set before Init, after which the processor reports 0.01 × 48000 = 480 frames. The expected
    // tail of 24000 frames is half a second.
    SetLatency(open.Unit(), 0.01);
    Init(processor, 0);
    EXPECT_EQ(processor.GetLatency(), 480);
    EXPECT_EQ(processor.GetTailSize(), 24000);

    processor.SetBypass(true);
    EXPECT_TRUE(processor.IsBypassed());
    CBlock block(1, 1, 1000, 0);
    // A single impulse in silence makes the delay visible. It has to leave at frame 480, while the
    // unit itself is not rendered at all.
    block.in[0].GetBuffer()[0] = 1;
    processor.Process(block.Context());

    EXPECT_TRUE(open.probe.renders.empty());
    EXPECT_EQ(block.out[0].GetConstBuffer()[0], 0);
    EXPECT_EQ(block.out[0].GetConstBuffer()[480], 1);
}

// A unit's latency is its own to claim: one of hours, past what a frame count holds, or not a number, gives a count
// that the delay can take, and the bypass still delays by what it holds.
TEST(AUAudioProcessor, TakesAnyLatencyThatAUnitClaims) {
    // One day at 48000 frames a second is 4,147,200,000 frames, more than an int holds, so the
    // count stops at the largest int. Negative values and NaN give 0.
    constexpr int kLargest = std::numeric_limits<int>::max();
    const struct {
        double seconds;
        int frames;
    } cases[] = {
        {0, 0},
        {3600.0 * 24, kLargest},
        {1e300, kLargest},
        {std::numeric_limits<double>::infinity(), kLargest},
        {-1e300, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& [seconds, frames] : cases) {
        SCOPED_TRACE(seconds);
        COpenUnit open(kGainUnit);
        CAUAudioProcessor& processor = open.Processor();
        SetLatency(open.Unit(), seconds);
        Init(processor, 0);
        EXPECT_EQ(processor.GetLatency(), frames);
        processor.SetBypass(true);
        CBlock block(1, 1, 1000, 0);
        block.in[0].GetBuffer()[0] = 1;
        processor.Process(block.Context());
        // With no latency the impulse passes at frame 0. With the largest one, the first frame of
        // the output has to be silent.
        EXPECT_EQ(block.out[0].GetConstBuffer()[0], frames == 0 ? 1 : 0);
    }
}

TEST(AUAudioProcessor, KeepsRenderingAUnitThatBypassesItself) {
    COpenUnit open(kBypassUnit, kAudioUnitType_MusicDevice);
    CAUAudioProcessor& processor = open.Processor();
    // Index 0 is 1/1 for this unit, so the input can be compared with the output directly.
    Init(processor, 0);
    processor.SetParamValue(kGain, 0.5);
    processor.SetBypass(true);
    UInt32 value = 0;
    // In and out: the call reads the room that value offers and stores the size that it wrote.
    UInt32 size = sizeof value;
    AudioUnitGetProperty(open.Unit(), kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global, 0, &value, &size);
    EXPECT_EQ(value, 1u);
    EXPECT_TRUE(processor.IsBypassed());

    CBlock block(1, 1, 16);
    processor.Process(block.Context());
    EXPECT_EQ(open.probe.renders.size(), 1u);
    // The unit is still rendered, but passes the input of 1 through, where its gain of 0.5 would
    // give 0.5.
    EXPECT_FLOAT_EQ(block.out[0].GetConstBuffer()[0], 1);
}

} // namespace
} // namespace Quarx::Audio::AUHost
