/*
 * Checks how the host's VST3 processor negotiates bus layouts, sets a plug-in up, cuts long
 * blocks, and passes on notes, transport, parameter changes and bypass. The fixture's tests work
 * through a probe shared with the test plug-in: a test writes into probe.settings how the plug-in
 * shall behave, loads it, renders into block, and compares what was recorded in probe.calls,
 * probe.journal or probe.probedChannels. Settings that bear on loading or set-up therefore have to
 * be written before the plug-in is loaded. The last two tests need no plug-in and call the
 * conversions of events and arrangements directly.
 */
#include "audio/layout/LayoutQueries.h"
#include "hosting/vst3/VST3Bounds.h"
#include "tests/audio/Signals.h"
#include "tests/hosting/RecordedHostingLog.h"
#include "tests/hosting/TestTransport.h"
#include "tests/hosting/vst3/TestModuleFixture.h"
#include "tests/support/allocation/AllocationCounter.h"

#include <functional>

using namespace Quarx;
using namespace Quarx::Audio::VST3Host;
using namespace Quarx::Testing::VST3;
using Steinberg::Vst::Event;

namespace {

// A mask in which bit n stands for n channels: 0x1FE sets bits 1 to 8, so a bus may have one to
// eight channels, but not none.
constexpr unsigned kAnyChannels = 0x1FE;

// Holds one plug-in and one rendered block per test. Tests that need an I/O configuration of their
// own load the plug-in themselves instead of calling Start, since the index has to be looked up
// before Init.
class VST3Processor : public CTestModuleTest {
protected:
    /// Loads and initialises the plug-in as a host at 48 kHz would.
    CVST3AudioProcessor& Start(Audio::DSP::ProcessingSetup setup = {.maxBlockSize = 512}) {
        // The old instance goes before the new one is made. Assigning straight away would have
        // both alive during the load, and both would report to the same probe.
        plugin.reset();
        plugin = bundle.Load();
        EXPECT_TRUE(plugin);
        plugin->GetAudioProcessor().Init(48000, setup);
        // Render calls recorded up to here are dropped, so a test counts just its own blocks. The
        // journal and the probed channels stay, and the arrangement tests rely on that.
        probe.calls.clear();
        return plugin->GetProcessor();
    }

    // Answers the index of the first configuration with these counts, or -1 if there is none, so
    // callers check it before they pass it to Init. The number of buses is compared too, because
    // four input channels may be one bus of four or two stereo buses.
    int FindConfiguration(int inputs, int outputs, int inputBuses) const {
        const auto& configurations = plugin->GetProcessor().GetProcessInfo().GetSupportedConfigurations();
        for (int index = 0; index < configurations.GetCount(); ++index) {
            const auto& configuration = configurations[index];
            if (configuration.GetInputs().GetCount() == inputs && configuration.GetOutputs().GetCount() == outputs &&
                configuration.GetInputBuses().GetCount() == inputBuses)
                return index;
        }
        return -1;
    }

    // Null until Start or the test itself loads it; FindConfiguration dereferences it unchecked.
    std::unique_ptr<CVST3PluginAdapter> plugin;
    // Render's target, reused by successive renders, so expectations on it belong right after the
    // render that they are about.
    SBlock block;
};

} // namespace

// One input and one output bus with one to eight channels each give 8 * 8 = 64 pairs to try. All
// are tried, whatever the plug-in accepts: with bit 2 alone just the pair of two and two remains,
// with every bit set all 64 do.
TEST_F(VST3Processor, AcceptedArrangementsBecomeConfigurations) {
    const struct {
        unsigned accepted;
        int configurations;
    } cases[] = {{1 << 2, 1}, {kAnyChannels, 64}};
    for (const auto& [accepted, configurations] : cases) {
        // Both cases expect the same 65 probes, so the record of the first must be gone before the
        // second loads.
        probe.Reset();
        probe.settings.acceptedChannels = accepted;
        Start();
        EXPECT_EQ(probe.probedChannels.size(), 64u + 1) << "and once more to start";
        const auto& info = plugin->GetProcessor().GetProcessInfo();
        EXPECT_EQ(info.GetSupportedConfigurations().GetCount(), configurations) << accepted;
        EXPECT_EQ(info.GetInputs().GetCount(), accepted == kAnyChannels ? 8 : 2);
        EXPECT_STREQ(info.GetSupportedConfigurations()[0].GetInputBuses()[0].GetName(), "In 0");
    }
}

// Eight buses with eight possible counts each would make 8^8, over 16 million, combinations.
// Probing stops after 4096, with one more call to start, and the list of configurations has a
// limit of its own, which a plug-in that accepts everything reaches.
TEST_F(VST3Processor, ManyBusesAreProbedWithinBounds) {
    probe.settings.inputBuses = 4;
    probe.settings.outputBuses = 4;
    probe.settings.acceptedChannels = kAnyChannels;
    Start();
    EXPECT_EQ(probe.probedChannels.size(), 4096u + 1);
    EXPECT_EQ(plugin->GetProcessor().GetProcessInfo().GetSupportedConfigurations().GetCount(), kMaxConfigurations);
}

// Two stereo input buses offer four channels, but the host asks for two, so the first bus is
// switched on and the second explicitly off.
TEST_F(VST3Processor, TheChannelCountLimitsTheActiveBuses) {
    probe.settings.inputBuses = 2;
    plugin = bundle.Load();
    ASSERT_TRUE(plugin);
    const int both = FindConfiguration(4, 2, 2);
    ASSERT_GE(both, 0);
    // Loading has left calls in the journal; the comparison below is about Init alone.
    probe.journal.clear();
    plugin->GetAudioProcessor().Init(48000, {.maxBlockSize = 256, .ioConfigurationIndex = both, .inputChannels = 2});
    // The order is part of the expectation: VST3 wants setupProcessing while the plug-in is
    // inactive, and processing switched on after activation. The numbers of activateBus are
    // direction (0 input, 1 output), index and state, so "0 1 0" is the second input bus being
    // switched off.
    const std::vector<std::string> expected = {"setActive 0",       "setupProcessing 256 48000", "activateBus 0 0 1",
                                               "activateBus 0 1 0", "activateBus 1 0 1",         "setActive 1",
                                               "setProcessing 1"};
    EXPECT_EQ(probe.journal, expected);
    // Addresses are compared: the processor has to refer to the entry in the list, not to a copy
    // of it.
    EXPECT_EQ(&plugin->GetAudioProcessor().GetIOConfiguration(),
              &plugin->GetProcessor().GetProcessInfo().GetSupportedConfigurations()[both]);
}

// With a maxBlockSize of 0 the slices are 1024 frames long, so 2500 frames become 1024 + 1024 +
// 452.
TEST_F(VST3Processor, LongBlocksAreCutAndNotesReachTheirSliceAndChannel) {
    auto& processor = Start({.maxBlockSize = 0});
    Audio::MIDI::CBufferMIDITarget events(8);
    // Time 1100 lies in the second slice at 1100 - 1024 = 76, and 2400 in the third, which starts
    // at 2048. MakeNoteOn counts channels from 1, VST3 from 0, so 1 and 16 arrive as 0 and 15.
    events.SendEvent(MakeNoteOn(1, 60, 100, 1100));
    events.SendEvent(MakeNoteOn(16, 64, 127, 2400));
    Render(processor, {0.5f, 0.5f}, 2, 2500, block, &events.GetEvents());

    ASSERT_EQ(probe.calls.size(), 3u);
    EXPECT_EQ(probe.calls[0].frames, 1024);
    EXPECT_EQ(probe.calls[1].frames, 1024);
    EXPECT_EQ(probe.calls[2].frames, 452);
    EXPECT_TRUE(probe.calls[0].notes.empty());
    ASSERT_EQ(probe.calls[1].notes.size(), 1u);
    const Note& first = probe.calls[1].notes[0];
    EXPECT_EQ(first.type, Event::kNoteOnEvent);
    EXPECT_EQ(first.offset, 76);
    EXPECT_EQ(first.channel, 0);
    EXPECT_EQ(first.pitch, 60);
    EXPECT_FLOAT_EQ(first.value, 100 / 127.0f);
    ASSERT_EQ(probe.calls[2].notes.size(), 1u);
    EXPECT_EQ(probe.calls[2].notes[0].channel, 15);

    // The plug-in echoes each note an octave higher, at its own place in the block.
    const auto& echoed = block.midiOut.GetEvents();
    // The way back adds the start of the slice again: offset 76 in the second slice returns as
    // time 1100, and pitch 60 + 12 as 72. Channel 15 shows in the low half of the status byte,
    // 0x9F.
    ASSERT_EQ(echoed.GetCount(), 2);
    EXPECT_EQ(echoed[0].GetTime(), 1100);
    EXPECT_EQ(echoed[0].GetData()[0], 0x90);
    EXPECT_EQ(echoed[0].GetData()[1], 72);
    EXPECT_EQ(echoed[0].GetData()[2], 100);
    EXPECT_EQ(echoed[1].GetData()[0], 0x9F);
    // The last frame of the whole block proves that the short third slice was written behind the
    // other two and not at the start of the buffer.
    EXPECT_EQ(block.outputs[0][2499], 0.5f);
}

// The host gives one position for 2048 frames, but the plug-in sees two slices, so the second
// needs a position worked out from the first.
TEST_F(VST3Processor, TheTransportMovesOnWithEachSlice) {
    auto& processor = Start({.maxBlockSize = 0});
    Testing::CTestTransport transport;
    transport.tempo = 120;
    transport.numerator = 4;
    transport.denominator = 4;
    transport.playing = true;
    transport.samplePosition = 96000;
    // Just short of the bar line at 4, so that the line is crossed within the first slice.
    transport.quarterNotes = 3.99;
    Testing::SBuffers in(Testing::Channels(2, Testing::Samples(2048, 0)));
    Testing::SBuffers out(Testing::Channels(2, Testing::Samples(2048, 0)));
    processor.Process({.inputs = &in.streams, .outputs = &out.streams, .frames = 2048, .transport = &transport});
    ASSERT_EQ(probe.calls.size(), 2u);
    const auto& first = probe.calls[0].context;
    const auto& second = probe.calls[1].context;
    using Steinberg::Vst::ProcessContext;
    EXPECT_TRUE(first.state & ProcessContext::kPlaying);
    EXPECT_TRUE(first.state & ProcessContext::kTempoValid);
    EXPECT_EQ(first.sampleRate, 48000);
    EXPECT_EQ(first.projectTimeSamples, 96000);
    EXPECT_EQ(second.projectTimeSamples, 96000 + 1024);
    // At 120 beats a minute two quarter notes pass each second: 1024 / 48000 * 2 is about 0.043,
    // which puts the second slice at about 4.033. That is past 4, so its bar starts at 4.
    EXPECT_DOUBLE_EQ(second.projectTimeMusic, 3.99 + 1024 / 48000.0 * 2);
    EXPECT_DOUBLE_EQ(second.barPositionMusic, 4) << "a new bar began";
}

// SetValue takes the plain gain, while the plug-in is sent the normalised one: 1.5 arrives as
// 0.75. The second block must carry no change, or the plug-in would be told the same value again
// with every block.
TEST_F(VST3Processor, AChangedParameterIsSentOnceAtTheStartOfTheNextBlock) {
    auto& processor = Start();
    processor.GetParams()[0].SetValue(1.5);
    Render(processor, {1, 1}, 2, 64, block);
    Render(processor, {1, 1}, 2, 64, block);
    ASSERT_EQ(probe.calls.size(), 2u);
    ASSERT_EQ(probe.calls[0].changes.size(), 1u);
    EXPECT_EQ(probe.calls[0].changes[0].id, kGain);
    EXPECT_EQ(probe.calls[0].changes[0].offset, 0);
    EXPECT_DOUBLE_EQ(probe.calls[0].changes[0].value, 0.75);
    EXPECT_TRUE(probe.calls[1].changes.empty());
}

// Three sources of change: the plug-in's own edit through its component handler, a preset, and the
// bypass. Edits use normalised values, so 0.25 means a gain of 0.5; bypassed, the input of 1 comes
// out as it went in.
TEST_F(VST3Processor, AnEditAPresetAndTheBypassEachChangeTheNextBlock) {
    const struct {
        const char* what;
        std::function<void(CVST3PluginAdapter&)> change;
        float output;
    } cases[] = {
        {"edit", [this](CVST3PluginAdapter&) { probe.handler->performEdit(kGain, 0.25); }, 0.5f},
        {"preset", [](CVST3PluginAdapter& plugin) { plugin.GetPresets()[2].Apply(); }, 0.5f},
        {"bypass", [](CVST3PluginAdapter& plugin) { plugin.GetAudioProcessor().SetBypass(true); }, 1.0f},
    };
    for (const auto& [what, change, output] : cases) {
        auto& processor = Start();
        // Each case starts from a gain of 1.5, which differs from all the expected outputs, so a
        // change that gets lost can't pass unnoticed.
        probe.handler->performEdit(kGain, 0.75);
        Render(processor, {1, 1}, 2, 32, block);
        ASSERT_EQ(block.outputs[1][31], 1.5f) << what;
        change(*plugin);
        Render(processor, {1, 1}, 2, 32, block);
        // The first and the last frame are both checked, since the change has to hold for the
        // whole block, from its first frame on.
        EXPECT_EQ(block.outputs[0][0], output) << what;
        EXPECT_EQ(block.outputs[1][31], output) << what;
    }
}

// When the plug-in has no bypass parameter, the host passes the input through itself, three frames
// late, so that the timing stays that of the plug-in when it renders.
TEST_F(VST3Processor, WithoutABypassParameterTheInputIsDelayedByTheLatency) {
    probe.settings.withBypass = false;
    probe.settings.latency = 3;
    auto& processor = Start();
    processor.SetBypass(true);
    EXPECT_TRUE(processor.IsBypassed());
    processor.GetParams()[0].SetValue(0.5);
    Render(processor, {1, 1}, 2, 8, block);
    ASSERT_EQ(probe.calls.size(), 1u);
    // A bypassed plug-in still learns of parameter changes: it gets a call with no frames, which
    // carries just the change. The second render has no change to tell, so that call is left out.
    EXPECT_EQ(probe.calls[0].frames, 0);
    EXPECT_EQ(probe.calls[0].changes.size(), 1u);
    const std::vector<float> delayed = {0, 0, 0, 1, 1, 1, 1, 1};
    EXPECT_EQ(block.outputs[0], delayed);

    Render(processor, {1, 1}, 2, 8, block);
    EXPECT_EQ(probe.calls.size(), 1u) << "nothing new to tell";
}

// A latency of hours, past what a frame count holds, stays one: the bypass delays by as much as it holds.
TEST_F(VST3Processor, ALatencyPastTheLargestCountIsTheLargest) {
    // The plug-in reports an unsigned count, the host keeps a signed one. Unclamped, 0x80000000
    // would turn negative and 0xffffffff would become -1.
    probe.settings.withBypass = false;
    auto& processor = Start();
    processor.SetBypass(true);
    for (const Steinberg::uint32 latency :
         {Steinberg::uint32{0x7fffffff}, Steinberg::uint32{0x80000000}, Steinberg::uint32{0xffffffff}}) {
        SCOPED_TRACE(latency);
        probe.settings.latency = latency;
        EXPECT_EQ(processor.GetLatency(), 0x7fffffff);
        Render(processor, {1, 1}, 2, 8, block);
        // The three rounds feed 24 frames of ones in all, far fewer than the delay, so none of
        // them may come out yet.
        EXPECT_EQ(block.outputs[0], std::vector<float>(8, 0));
    }
}

// A plug-in that refuses its set-up or to be made active is not rendered, until it takes one; the log says so.
TEST_F(VST3Processor, APluginThatRefusesItsSetUpIsSilentUntilItTakesOne) {
    // The first case refuses 512 frames because it takes 256 at most; the second sets no limit on
    // blocks (0) but fails when it is made active.
    const struct {
        const char* what;
        Steinberg::int32 largestBlock;
        bool activationFails;
    } cases[] = {{"a block size", 256, false}, {"activation", 0, true}};
    for (const auto& [what, largestBlock, activationFails] : cases) {
        SCOPED_TRACE(what);
        probe.settings.largestBlock = largestBlock;
        probe.settings.activationFails = activationFails;
        // Made before Start, because the warning is written during set-up. It lives for one case,
        // so lines of the first can't count for the second.
        const Testing::CRecordedHostingLog log;
        auto& processor = Start({.maxBlockSize = 512});
        Render(processor, {1, 1}, 2, 8, block);
        EXPECT_TRUE(probe.calls.empty());
        EXPECT_EQ(block.outputs[0], std::vector<float>(8, 0));
        // Still one line after a block was rendered: the warning belongs to the set-up and isn't
        // repeated per block.
        ASSERT_EQ(log.GetLines().size(), 1u);
        EXPECT_EQ(log.GetLines()[0], "Warning: \"" + std::string(plugin->GetProductInfo().GetName()) +
                                         "\": the plug-in refuses to render blocks of up to 512 frames at 48000 Hz, so "
                                         "its output is silent.");

        // Another Init on the same instance is enough to recover: 256 frames are within the first
        // case's limit, and activation now succeeds in the second.
        probe.settings.activationFails = false;
        processor.Init(48000, {.maxBlockSize = 256});
        Render(processor, {1, 1}, 2, 8, block);
        EXPECT_EQ(probe.calls.size(), 1u);
        EXPECT_NE(block.outputs[0][7], 0);
    }
}

// This plug-in tells its latency of 300 frames only after activation. The delay line must be sized
// then, still within Init, because the first Process call may not allocate.
TEST_F(VST3Processor, ALatencyReportedOnceActiveIsMadeRoomForBeforeTheFirstBlock) {
    probe.settings.withBypass = false;
    probe.settings.latency = 300;
    probe.settings.latencyOnceActive = true;
    auto& processor = Start();
    processor.SetBypass(true);
    using namespace Testing;
    // The output starts at -1, so the zeros expected below must really have been written.
    SBuffers in(Channels(2, Samples(8, 1))), out(Channels(2, Samples(8, -1)));
    const Audio::DSP::ProcessContext context{.inputs = &in.streams, .outputs = &out.streams, .frames = 8};
    // Counting starts after the buffers and the context exist, so their own allocations stay out
    // of it.
    const CAllocationCounter allocations;
    processor.Process(context);
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_EQ(out.channels[0], Samples(8, 0));
}

// Stereo in and mono out: the one output channel is copied to all three channels of the rendered
// block, so none of them is left unwritten.
TEST_F(VST3Processor, AMonoPlugInFillsBothOutputs) {
    probe.settings.acceptedChannels = 1 << 1 | 1 << 2;
    plugin = bundle.Load();
    ASSERT_TRUE(plugin);
    const int mono = FindConfiguration(2, 1, 1);
    ASSERT_GE(mono, 0);
    auto& processor = plugin->GetAudioProcessor();
    processor.Init(48000, {.maxBlockSize = 64, .ioConfigurationIndex = mono});
    Render(processor, {0.25f, 0.25f}, 3, 16, block);
    EXPECT_EQ(block.outputs[0][15], 0.25f);
    EXPECT_EQ(block.outputs[1][15], 0.25f);
    EXPECT_EQ(block.outputs[2][15], 0.25f);
}

// The high half of the status byte gives the type, the low half the channel: 0x83 is a note-off on
// channel 3. The trip there and back must restore status and velocity.
TEST(VST3Events, NotesConvertBothWaysAndOthersDoNot) {
    const struct {
        uint8_t status;
        uint16_t type;
        int16_t channel;
    } cases[] = {
        {0x90, Event::kNoteOnEvent, 0}, {0x83, Event::kNoteOffEvent, 3}, {0xAF, Event::kPolyPressureEvent, 15}};
    for (const auto& [status, type, channel] : cases) {
        Audio::MIDI::CMIDIEvent event;
        event.GetData()[0] = status;
        event.GetData()[1] = 60;
        event.GetData()[2] = 127;
        event.SetTime(12.7);
        const auto converted = CVST3AudioProcessor::ToVST3Event(event);
        ASSERT_TRUE(converted) << int{status};
        EXPECT_EQ(converted->type, type);
        // Sample offsets are whole numbers, and the fraction is cut, not rounded: 12.7 becomes 12.
        EXPECT_EQ(converted->sampleOffset, 12);
        // Reading noteOn is right for all three types, since the note-on, note-off and poly
        // pressure members of the event's union all begin with channel and pitch.
        EXPECT_EQ(converted->noteOn.channel, channel);
        EXPECT_EQ(converted->noteOn.pitch, 60);
        const auto back = CVST3AudioProcessor::FromVST3Event(*converted);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->GetData()[0], status);
        EXPECT_EQ(back->GetData()[2], 127);
    }
    // Control changes have no counterpart among the converted events, and data events none among
    // the MIDI messages; both directions then answer nothing.
    Audio::MIDI::CMIDIEvent control;
    control.GetData()[0] = 0xB0;
    EXPECT_FALSE(CVST3AudioProcessor::ToVST3Event(control));
    Event data{};
    data.type = Event::kDataEvent;
    EXPECT_FALSE(CVST3AudioProcessor::FromVST3Event(data));
}

// An arrangement has one bit per speaker, so counting the bits gives the channels: 0x2FE3F has 1 +
// 4 + 3 + 2 + 4 = 14. Mono is a speaker of its own, 0x80000, not the left one, and 16 channels
// take the lowest 16 bits.
TEST(VST3Arrangements, CountsOfChannelsHaveTheirArrangements) {
    const struct {
        int channels;
        Steinberg::Vst::SpeakerArrangement arrangement;
    } cases[] = {{0, 0}, {1, 0x80000}, {2, 0x3}, {6, 0x3F}, {14, 0x2FE3F}, {24, 0x7307FFFF}, {16, 0xFFFF}};
    for (const auto& [channels, arrangement] : cases) {
        EXPECT_EQ(CVST3AudioProcessor::GetArrangement(channels), arrangement) << channels;
        EXPECT_EQ(CVST3AudioProcessor::CountChannels(arrangement), channels);
    }
}
