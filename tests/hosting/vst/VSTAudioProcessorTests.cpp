/*
 * Drives the processor of a loaded adapter with a test plug-in that halves its input by default
 * and records the blocks, events and calls it receives. A test changes Settings() before Load(),
 * may then call Init with a block size or channel counts, and renders blocks. It checks both the
 * output samples and the plug-in's record. That record grows from block to block, so tests clear
 * or take it before counting anew.
 */
#include "hosting/vst/VSTAudioProcessor.h"

#include "tests/hosting/TestTransport.h"
#include "tests/hosting/vst/VSTTestSupport.h"
#include "tests/support/allocation/AllocationCounter.h"

namespace Quarx::Audio::VSTHost {
namespace {

using namespace Platform::VST;
using Testing::CTestBlock;
using Testing::TestPlugin;

class VSTAudioProcessor : public Testing::CTestPluginTest {
protected:
    /// One block of a ramp through the plug-in, which halves it by default.
    static void Render(Plugin::IAudioProcessor& processor, CTestBlock& in, CTestBlock& out,
                       const MIDI::IConstMIDIEvents* events = nullptr, MIDI::IMIDITarget* target = nullptr) {
        // The length comes from the input block, so the output block must have room for at least
        // as many frames.
        processor.Process({.inputs = &in.Streams(),
                           .outputs = &out.Streams(),
                           .frames = in.Frames(),
                           .midiEvents = events,
                           .midiTarget = target});
    }
};

TEST_F(VSTAudioProcessor, AppliesTheGainToContiguousAndInterleavedStreams) {
    for (const bool interleaved : {false, true}) {
        const auto adapter = Load();
        auto& processor = adapter->GetAudioProcessor();
        processor.Init(48000, {.maxBlockSize = 64});
        // Differs from the default gain of one half, so the output also shows that the parameter
        // reached the plug-in.
        processor.SetParamValue(0, 0.25);
        CTestBlock in(2, 64, interleaved);
        CTestBlock out(2, 64, interleaved);
        Render(processor, in.FillRamp(), out);
        for (const auto& [channel, frame] : {std::pair{0, 0}, {0, 63}, {1, 10}})
            EXPECT_FLOAT_EQ(out.At(channel, frame), in.At(channel, frame) * 0.25f) << interleaved << channel << frame;
    }
}

TEST_F(VSTAudioProcessor, FeedsEveryInputFromASingleStreamAndSilenceWithoutOne) {
    const auto adapter = Load();
    auto& processor = adapter->GetAudioProcessor();
    CTestBlock mono(1, 16);
    CTestBlock out(2, 16);
    Render(processor, mono.FillRamp(), out);
    // The second output can only be right if the single stream was given to the second input as
    // well.
    EXPECT_FLOAT_EQ(out.At(1, 5), mono.At(0, 5) * 0.5f);

    // The output still holds the samples of the block before, so the zeros show that it was
    // written and not just left alone.
    processor.Process({.outputs = &out.Streams(), .frames = 16});
    EXPECT_EQ(out.At(0, 5), 0);
    EXPECT_EQ(out.At(1, 5), 0);
}

TEST_F(VSTAudioProcessor, CutsLongBlocksOnlyWithoutAMaximumAndGivesEachSliceItsOwnEvents) {
    const auto adapter = Load();
    auto& processor = adapter->GetAudioProcessor();
    // 0 means that no maximum is given, and blocks are then cut into slices of 1024 frames: 3000
    // gives 1024, 1024 and 952.
    processor.Init(48000, {.maxBlockSize = 0});
    const auto notes = Testing::MakeNotes({10, 1030, 2100, 2999});
    CTestBlock in(2, 3000);
    CTestBlock out(2, 3000);
    Testing::CMIDIRecorder target;
    Render(processor, in.FillRamp(), out, &notes, &target);

    const auto& renders = TestPlugin().renders;
    ASSERT_EQ(renders.size(), 3u);
    EXPECT_EQ(renders[0].frames, 1024);
    EXPECT_EQ(renders[1].frames, 1024);
    EXPECT_EQ(renders[2].frames, 952);
    // Times count from the start of the slice: 1030 is 6 in the second slice, while 2100 and 2999
    // are 52 and 951 in the third, which starts at 2048.
    EXPECT_EQ(renders[0].eventTimes, std::vector<std::int32_t>{10});
    EXPECT_EQ(renders[1].eventTimes, std::vector<std::int32_t>{6});
    EXPECT_EQ(renders[2].eventTimes, (std::vector<std::int32_t>{52, 951}));
    EXPECT_FLOAT_EQ(out.At(1, 2500), in.At(1, 2500) * 0.5f);
    // What the plug-in sends back during a slice is timed from the block's start.
    EXPECT_EQ(target.times, (std::vector<double>{10, 1030, 2100, 2999}));

    // Drops the three slices recorded above, so that the next count sees the second rendering
    // alone.
    TestPlugin().renders.clear();
    // With a maximum given, the block goes through in one piece even when it is longer than that
    // maximum.
    processor.Init(48000, {.maxBlockSize = 512});
    Render(processor, in, out);
    ASSERT_EQ(TestPlugin().renders.size(), 1u);
    EXPECT_EQ(TestPlugin().renders[0].frames, 3000);
}

TEST_F(VSTAudioProcessor, EventsSentBetweenBlocksReachTheNextBlockFirst) {
    const auto adapter = Load();
    auto& processor = adapter->GetAudioProcessor();
    // A controller event for frame 7, handed to the host while no block is being rendered. It must
    // be kept until the next one.
    VstMidiEvent cc{kVstMidiType, sizeof(VstMidiEvent), 7, 0, 0, 0, {'\xb0', 1, 2, 0}, 0, 0, 0, 0};
    VstEvents list{1, 0, {reinterpret_cast<VstEvent*>(&cc), nullptr}};
    EXPECT_EQ(CallHost(audioMasterProcessEvents, 0, 0, &list), 1);

    const auto notes = Testing::MakeNotes({3});
    CTestBlock in(2, 32);
    CTestBlock out(2, 32);
    Testing::CMIDIRecorder target;
    Render(processor, in, out, &notes, &target);
    // The waiting event comes before the block's own note although its time, 7, is later than 3:
    // the two sources are joined one after the other and not sorted by time.
    EXPECT_EQ(target.statuses, (std::vector<int>{0xb0, 0x90}));
    EXPECT_EQ(target.times, (std::vector<double>{7, 3}));
}

TEST_F(VSTAudioProcessor, PassesAtMostTheRoomOfEvents) {
    const auto adapter = Load();
    // More events than the 2048 there is room for. The rest, 452 here, are left out, and the block
    // is still rendered.
    CoreUtilities::TDynamicCollection<MIDI::CMIDIEvent, MIDI::IConstMIDIEvent> events(2500);
    CTestBlock in(2, 32);
    CTestBlock out(2, 32);
    Render(adapter->GetAudioProcessor(), in, out, &events);
    EXPECT_EQ(TestPlugin().renders.at(0).eventTimes.size(), 2048u);
}

// A plug-in claims its channels, from none to the most that it may have, whatever the host's streams.
TEST_F(VSTAudioProcessor, RendersAnyChannelsThatAPluginClaims) {
    const struct {
        std::int32_t inputs;
        std::int32_t outputs;
    } cases[] = {{0, 0}, {0, 2}, {2, 0}, {1, 1}, {1024, 1024}, {1024, 1}, {1, 1024}};
    // The host gives two channels each way in every case, so the processor must make up for
    // missing streams and cope with surplus ones. If the plug-in lacks inputs or outputs, the
    // host's first output must be silent; otherwise it carries half of the first input.
    for (const auto& [inputs, outputs] : cases) {
        SCOPED_TRACE(testing::Message() << inputs << " inputs, " << outputs << " outputs");
        Settings().inputs = inputs;
        Settings().outputs = outputs;
        const auto adapter = Load();
        ASSERT_TRUE(adapter);
        auto& processor = adapter->GetAudioProcessor();
        processor.Init(48000, {.maxBlockSize = 64});
        CTestBlock in(2, 64);
        CTestBlock out(2, 64);
        Render(processor, in.FillRamp(), out);
        const float first = in.At(0, 10) * 0.5f;
        EXPECT_FLOAT_EQ(out.At(0, 10), inputs > 0 && outputs > 0 ? first : 0.0f);
    }
}

TEST_F(VSTAudioProcessor, BypassDelaysByTheLatencyWithoutCallingThePlugin) {
    Settings().latency = 64;
    const auto adapter = Load();
    auto& processor = adapter->GetAudioProcessor();
    processor.Init(48000, {.maxBlockSize = 256});
    CTestBlock in(2, 256);
    CTestBlock out(2, 256);
    Render(processor, in.FillRamp(), out);
    // Switched on after one rendered block, so that the delay line already holds a past to play
    // from.
    processor.SetBypass(true);
    Render(processor, in, out);
    // Still the one rendering from before: the bypassed block never reached the plug-in.
    EXPECT_EQ(TestPlugin().renders.size(), 1u);
    // The delay line heard the block that the plug-in rendered.
    EXPECT_FLOAT_EQ(out.At(0, 0), in.At(0, 192));
    // 64 frames late, frame 100 plays frame 36 of the same block, while frame 0 above still plays
    // frame 192 of the block before.
    EXPECT_FLOAT_EQ(out.At(1, 100), in.At(1, 36));

    processor.SetBypass(false);
    Render(processor, in, out);
    EXPECT_EQ(TestPlugin().renders.size(), 2u);
    // This plug-in does not claim a bypass of its own, so it is never told of the switching.
    EXPECT_EQ(TakeCalls().find("bypass"), std::string::npos);
}

// A plug-in may change its latency while it plays. The bypass follows it at once, on the history that it already holds,
// so that the delayed signal stays exact, and the audio thread allocates nothing for it.
TEST_F(VSTAudioProcessor, ALatencyThatChangesWhilePlayingKeepsTheBypassExactAndAllocatesNothing) {
    Settings().latency = 64;
    const auto adapter = Load();
    auto& processor = adapter->GetAudioProcessor();
    constexpr int kFrames = 256;
    processor.Init(48000, {.maxBlockSize = kFrames});
    CTestBlock in(2, kFrames);
    CTestBlock out(2, kFrames);
    int played = 0;
    // Frame n of the stream holds n + 1 in both channels: 0 is what came before it.
    const auto play = [&] {
        for (int frame = 0; frame < kFrames; ++frame) {
            in.At(0, frame) = static_cast<float>(played + frame + 1);
            in.At(1, frame) = in.At(0, frame);
        }
        Render(processor, in, out);
        played += kFrames;
    };
    // 40 blocks give 10240 frames of history, more than the longest latency below, 8192, so every
    // delayed frame is one that was really played.
    for (int block = 0; block < 40; ++block)
        play();
    processor.SetBypass(true);

    // A latency below 0 is none.
    for (const int latency : {64, 1000, 5000, 10, 0, -64, 2048, 8192}) {
        // Written straight into the effect, without telling the host, so the processor has to
        // notice the new value by itself at the next block.
        TestPlugin().lastEffect->initialDelay = latency;
        const int first = played;
        // Starts after the change and covers one call of play, the block in which the new latency
        // takes effect.
        const Testing::CAllocationCounter allocations;
        play();
        EXPECT_EQ(allocations.Count(), 0u) << latency;
        for (const int frame : {0, 1, kFrames - 1}) {
            // Frame n holds n + 1, and the delay reaches back by the latency. In the second round,
            // first is 10496 and the latency 1000, so frame 0 must be 9497. The outer maximum
            // stands for the silence before the stream.
            EXPECT_FLOAT_EQ(out.At(0, frame), static_cast<float>(std::max(first + frame - std::max(latency, 0) + 1, 0)))
                << latency << " at " << frame;
            EXPECT_FLOAT_EQ(out.At(1, frame), out.At(0, frame)) << latency << " at " << frame;
        }
    }
}

TEST_F(VSTAudioProcessor, APluginThatBypassesItselfIsToldAndKeepsRendering) {
    // In contrast to the tests above, the plug-in now handles the bypass itself.
    Settings().bypassesItself = true;
    const auto adapter = Load();
    auto& processor = adapter->GetAudioProcessor();
    // Empties the record of the calls made while loading, so that only the bypass calls are
    // compared below.
    TakeCalls();
    processor.SetBypass(true);
    EXPECT_TRUE(processor.IsBypassed());
    CTestBlock in(2, 16);
    CTestBlock out(2, 16);
    Render(processor, in, out);
    processor.SetBypass(false);
    EXPECT_EQ(TakeCalls(), "bypass on bypass off");
    // The block was rendered while bypassed: a plug-in that bypasses itself must still get its
    // audio.
    EXPECT_EQ(TestPlugin().renders.size(), 1u);
}

TEST_F(VSTAudioProcessor, AnnouncesTheChannelsAsSpeakerArrangements) {
    Settings().inputs = 6;
    Settings().outputs = 6;
    const auto adapter = Load();
    auto& processor = adapter->GetAudioProcessor();
    // Zero, one and two channels have arrangements of their own, and any other count is sent as
    // user defined. 9 is more than the plug-in's six channels and -1 is no count, so both end at
    // 6.
    const struct {
        int channels;
        std::int32_t type;
        int expected;
    } cases[] = {{2, kSpeakerArrStereo, 2},      {1, kSpeakerArrMono, 1},        {0, kSpeakerArrEmpty, 0},
                 {6, kSpeakerArrUserDefined, 6}, {9, kSpeakerArrUserDefined, 6}, {-1, kSpeakerArrUserDefined, 6}};
    for (const auto& [channels, type, expected] : cases) {
        // Cleared for each case because loading and earlier cases may have left entries. One Init
        // must leave exactly two, one for the inputs and one for the outputs.
        TestPlugin().arrangementTypes.clear();
        TestPlugin().arrangementChannels.clear();
        processor.Init(44100, {.inputChannels = channels, .outputChannels = channels});
        EXPECT_EQ(TestPlugin().arrangementTypes, (std::vector<std::int32_t>{type, type})) << channels;
        EXPECT_EQ(TestPlugin().arrangementChannels, (std::vector<std::int32_t>{expected, expected})) << channels;
        EXPECT_EQ(processor.GetIOConfiguration().GetInputs().GetCount(), expected) << channels;
    }
}

TEST_F(VSTAudioProcessor, NamesItsChannelsAndTellsItsTail) {
    // The plug-in's answer is a code at its low end: 0 means that it does not tell, which becomes
    // -1, and 1 means no tail, which becomes 0. Larger answers are frames and pass unchanged.
    for (const auto& [answer, tail] : {std::pair{0, -1}, {1, 0}, {4410, 4410}}) {
        Settings().tail = answer;
        const auto adapter = Load();
        EXPECT_EQ(adapter->GetAudioProcessor().GetTailSize(), tail);
        EXPECT_STREQ(adapter->GetAudioProcessor().GetProcessInfo().GetOutputs()[1].GetName(), "Out 2");
    }
}

using CTransport = Testing::CTestTransport;

TEST_F(VSTAudioProcessor, FillsTheTimeForAPluginThatWantsIt) {
    Settings().wantsTimeInfo = true;
    const auto adapter = Load();
    auto& processor = adapter->GetVSTProcessor();
    // Taken once, before any rendering, and read after each block: the processor must refill this
    // same structure and not replace it.
    const VstTimeInfo& time = *processor.GetTimeInfo();
    CTransport transport;
    CTestBlock in(2, 16);
    CTestBlock out(2, 16);
    const auto render = [&] {
        processor.Process({.inputs = &in.Streams(), .outputs = &out.Streams(), .frames = 16, .transport = &transport});
    };
    render();
    EXPECT_EQ(time.tempo, 100);
    EXPECT_EQ(time.timeSigNumerator, 4);
    // Tempo and time signature hold usable values while their flags say that they are not valid,
    // so a plug-in has to look at the flags first. The musical position, in contrast, is flagged
    // as valid.
    EXPECT_EQ(time.flags & (kVstTempoValid | kVstTimeSigValid), 0);
    EXPECT_NE(time.flags & kVstPpqPosValid, 0);
    EXPECT_EQ(time.samplePos, 4800);
    EXPECT_EQ(time.ppqPos, 2.5);
    EXPECT_EQ(time.smpteOffset, 120);
    EXPECT_EQ(time.smpteFrameRate, kVstSmpte25fps);

    transport = {};
    transport.tempo = 120;
    transport.numerator = 3;
    transport.denominator = 8;
    transport.playing = true;
    render();
    // Playback has just begun, so the changed flag is up together with the playing flag.
    EXPECT_EQ(time.flags & (kVstTransportPlaying | kVstTransportChanged | kVstTempoValid | kVstTimeSigValid),
              kVstTransportPlaying | kVstTransportChanged | kVstTempoValid | kVstTimeSigValid);
    EXPECT_EQ(time.tempo, 120);
    // Renders again with the transport untouched: playing stays set, but changed must drop, since
    // it marks only the block in which the state switched.
    render();
    EXPECT_EQ(time.flags & (kVstTransportPlaying | kVstTransportChanged), kVstTransportPlaying);
}

} // namespace
} // namespace Quarx::Audio::VSTHost
