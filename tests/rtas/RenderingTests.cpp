/*
 * Checks what a rendered block hands to the filter: the silent flag, the input buffers and the
 * host's transport. A test sets the filter's `onBlock` hook, which runs during the render call and
 * records what it sees, then renders and compares the record. Two tests instead render on a second
 * thread while the main thread changes controls, state or sample rate.
 */
#include "audio/TransportInfo.h"
#include "tests/rtas/LinkedProduct.h"

#include <gmock/gmock.h>

#include <thread>
#include <vector>

namespace Quarx::Testing {
namespace {

using Audio::DSP::ProcessContext;
using testing::ElementsAre;
// The suite's tests of MIDI are in MIDITests.cpp.
using Rendering = SRenderingTest;

// The limit is on the magnitude: -9e-11 counts as silence and -2e-10 does not. A block with no
// host buffers at all is silent too.
TEST_F(Rendering, OnlyBlocksWithoutSignalTakeTheSilentPath) {
    std::vector<bool> paths;
    filter.onBlock = [&](const ProcessContext&, bool isSilent) { paths.push_back(isSilent); };
    // The host's samples are weighed in double precision: 1e-10f lies just above 1e-10.
    for (const float sample : {0.0f, -9e-11f, -2e-10f, 1e-10f})
        instance.RenderConstant(sample);
    instance.Render({}, {}, kBlockFrames);
    EXPECT_THAT(paths, ElementsAre(true, true, false, false, true));
}

TEST_F(Rendering, PointsTheFilterAtTheHostsBuffersAgainAfterABlockWithout) {
    std::vector<int> strides;
    std::vector<float> firstSamples;
    filter.onBlock = [&](const ProcessContext& context, bool) {
        for (int channel = 0; channel < context.inputs->GetCount(); ++channel) {
            strides.push_back((*context.inputs)[channel].GetStride());
            firstSamples.push_back(*(*context.inputs)[channel].GetConstBuffer());
        }
    };
    instance.Render({}, {}, kBlockFrames);
    instance.RenderConstant(0.5f);
    // Without host buffers both channels still point at a readable zero, and the stride of 0 makes
    // every frame read that same sample. The next block must be back at stride 1, or the filter
    // would go on hearing it.
    EXPECT_THAT(strides, ElementsAre(0, 0, 1, 1));
    EXPECT_THAT(firstSamples, ElementsAre(0, 0, 0.5f, 0.5f));
}

TEST_F(Rendering, GoesOnWhileTheMainThreadChangesControlsAndState) {
    std::atomic<int> blocks = 0;
    // Declared after `blocks`, the thread is stopped and joined before the counter it uses goes
    // away.
    const std::jthread audio([&](std::stop_token stop) {
        for (; !stop.stop_requested(); ++blocks)
            EXPECT_THAT(instance.RenderConstant(1), testing::AnyOf(0, 1, 2));
    });
    const std::vector<CChunk> state = instance.SaveState();
    // Both counts must reach 20, so neither thread can finish before the other has run.
    for (int round = 0; round < 20 || blocks < 20; ++round) {
        instance.SetControlValue(CProbeFilter::kGain, kMaxHostValue);
        instance.GetParam(CProbeFilter::kGain).SetValue(0);
        instance.SetChunk(state.back());
    }
}

// Each block finds the filter and what it reads of the filter's configuration set up for one rate or the other.
TEST_F(Rendering, GoesOnWhileTheMainThreadChangesTheSampleRate) {
    std::atomic<int> blocks = 0;
    const std::jthread audio([&](std::stop_token stop) {
        for (; !stop.stop_requested(); ++blocks)
            EXPECT_EQ(instance.RenderConstant(0.5f), 0.5f);
    });
    for (int round = 0; round < 20 || blocks < 20; ++round)
        plugIn.SetSampleRate(round % 2 ? 96000 : 48000);
}

TEST(Transport, TellsWhatTheHostsVersionKnows) {
    // At version 7, sample 240000 at 48000 Hz is 5 seconds, and at tempo 90 that is 5 * 90 / 60 =
    // 7.5 quarter notes. Bars of 3/4 start every 3 quarter notes, so the current one began at 6.
    // At version 3 the answers from looping onwards are 0, and at version 0 there is no transport
    // to ask.
    const struct {
        int32_t midiVersion;
        std::vector<double> answers;
    } cases[] = {{7, {90, 3, 4, 1, 1, 240000, 5, 7.5, 6, 3, 12}}, {3, {90, 3, 4, 1, 0, 0, 0, 0, 0, 0, 0}}, {0, {}}};
    for (const auto& [midiVersion, expected] : cases) {
        SLinkedProduct linked({}, {.sampleRate = 48000, .bufferFrames = kBlockFrames, .midiVersion = midiVersion});
        linked.host.GetTransport() = {48000, 90, 3, 4, true, true, 3 * kTicksPerQuarterNote, 12 * kTicksPerQuarterNote,
                                      240000};
        SOpenInstance instance(linked.plugIn);
        std::vector<double> answers;
        instance.GetFilter().onBlock = [&](const ProcessContext& context, bool) {
            const auto add = [&](auto... values) { (answers.push_back(static_cast<double>(values)), ...); };
            if (const Audio::DSP::ITransportInfo* info = context.transport)
                add(info->GetTempo(), info->GetTimeSignatureNumerator(), info->GetTimeSignatureDenominator(),
                    info->IsPlaying(), info->IsLooping(), info->GetSamplePosition(), info->GetTimeInSeconds(),
                    info->GetQuarterNotePosition(), info->GetBarStartPosition(), info->GetLoopStartPosition(),
                    info->GetLoopEndPosition());
            EXPECT_EQ(context.midiTarget != nullptr, midiVersion >= kMIDIVersionOfOutputs);
        };
        EXPECT_EQ(instance.RenderConstant(1), 1);
        EXPECT_EQ(answers, expected) << midiVersion;
    }
}

TEST(Transport, AsksForTheLoopAgainInEachBlock) {
    SLinkedProduct linked({}, {.sampleRate = 48000, .bufferFrames = kBlockFrames, .midiVersion = 7});
    linked.host.GetTransport() = {48000, 90, 3, 4, false, true, 3 * kTicksPerQuarterNote, 12 * kTicksPerQuarterNote};
    SOpenInstance instance(linked.plugIn);
    std::vector<double> loops;
    instance.GetFilter().onBlock = [&](const ProcessContext& context, bool) {
        loops.push_back(context.transport->IsLooping());
        loops.push_back(context.transport->GetLoopEndPosition());
    };
    instance.RenderConstant(1);
    // Looping ends between the blocks, yet the loop's end is still told: 12 in the first block, 8
    // in the second.
    linked.host.GetTransport().looping = false;
    linked.host.GetTransport().loopEndTicks = 8 * kTicksPerQuarterNote;
    instance.RenderConstant(1);
    EXPECT_THAT(loops, ElementsAre(1, 12, 0, 8));
}

} // namespace
} // namespace Quarx::Testing
