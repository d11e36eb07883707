#include "analyser/filter/OrbalynMulti.h"
#include "audio/TransportInfo.h"
#include "audio/control/MIDICCSetting.h"
#include "tests/rtas/LinkedProduct.h"
#include "tests/support/allocation/AllocationCounter.h"
#include "tests/support/analyser/StereoSignal.h"

#include <gmock/gmock.h>

#include <cstring>
#include <latch>
#include <thread>

namespace Quarx::Testing {
namespace {

using namespace PluginsFilters;
using Audio::DSP::ProcessContext;
using testing::ElementsAre;

SMIDIPacket ControlChange(uint8_t number, uint8_t value) {
    return {.length = 3, .data = {0xB0, number, value}};
}

void Tie(Audio::Plugin::IMIDICCSetting& setting, int controller) {
    setting.SetNumber(controller);
    setting.SetMIDIEnabled(true);
}

struct Analyser : testing::Test, SLinkedProduct {
    Analyser() : SLinkedProduct({.createFilter = [] { return std::make_unique<COrbalynMulti>(); }}) {}

    void Render(const StereoSignal& signal, StereoSignal& output) {
        for (int start = 0; start < signal.GetFrames(); start += kBlockFrames) {
            const float* const inputs[] = {&signal.left[start], &signal.right[start]};
            float* const outputs[] = {&output.left[start], &output.right[start]};
            instance.Render(inputs, outputs, std::min(kBlockFrames, signal.GetFrames() - start));
        }
    }

    void RenderSource(double position, int blocks) {
        StereoSignal signal = PannedSine(EPanLaw::kCosine, position, 0.5, blocks * kBlockFrames);
        Render(signal, signal);
    }

    auto& GetCurve(ECurve curve) { return (*instance.core.GetConnections().GetOutputCurves())[curve]; }

    SOpenInstance instance{plugIn};
};

TEST_F(Analyser, PassesAudioBitForBitWithoutAllocating) {
    StereoSignal signal = WhiteNoise(10 * kBlockFrames + 17);
    std::fill_n(signal.left.begin(), 2 * kBlockFrames, -0.0f);
    std::fill_n(signal.right.begin(), 2 * kBlockFrames, 1e-42f);
    signal.left.back() = std::numeric_limits<float>::quiet_NaN();
    Tie(instance.core.GetMIDIController().GetInputCCSettings()[1], 7);

    for (const bool bypassed : {false, true}) {
        instance.SetBypassed(bypassed);
        StereoSignal output = {std::vector(signal.left.size(), 9.0f), std::vector(signal.left.size(), 9.0f)};
        const CAllocationCounter allocations;
        instance.PostMIDI(ControlChange(7, 64 + bypassed));
        Render(signal, output);
        EXPECT_EQ(allocations.Count(), 0u);
        EXPECT_EQ(std::memcmp(output.left.data(), signal.left.data(), signal.left.size() * sizeof(float)), 0);
        EXPECT_EQ(std::memcmp(output.right.data(), signal.right.data(), signal.left.size() * sizeof(float)), 0);
    }
}

TEST_F(Analyser, CurvesFollowThePanning) {
    for (const double position : {-0.6, 0.0, 0.8}) {
        RenderSource(position, 80);
        // Keeps the idle step from letting the curve fall while it is read.
        const Audio::Plugin::CAudioPluginInternals::CBlockScope exclusive(instance.core);
        const auto curve = GetCurve(kInstant).CreateValue();
        double peak = -1;
        for (double x = -1; x <= 1; x += 0.01)
            peak = curve->Evaluate(x) > curve->Evaluate(peak) ? x : peak;
        EXPECT_NEAR(peak, position, 0.015);
    }
}

TEST_F(Analyser, RendersPastAHeldOutputLockAndPublishesOnTheNextBlock) {
    // Keeps the idle step from publishing in the block's place.
    const Audio::Plugin::CAudioPluginInternals::CBlockScope exclusive(instance.core);
    std::atomic<int> publications = 0;
    const Core::CConnection connection(GetCurve(kMaximum).GetValueChangedEvent(), [&] { ++publications; });
    {
        std::latch locked(1);
        std::latch rendered(1);
        const std::jthread reader([&] {
            const Core::CAutoLock lock(instance.core.GetOutputLock());
            locked.count_down();
            rendered.wait();
        });
        locked.wait();
        RenderSource(0.5, 4);
        rendered.count_down();
    }
    EXPECT_EQ(publications, 0);

    instance.Render({}, {}, 1);
    EXPECT_EQ(publications, 1);
    EXPECT_NEAR(GetCurve(kMaximum).CreateValue()->Evaluate(0.5), 0.5, 0.02);
}

constexpr int32_t kLevel = CProbeFilter::kLevel;

struct Rendering : testing::Test, SLinkedProduct {
    SOpenInstance instance{plugIn};
    CProbeFilter& filter = instance.GetFilter();
};

TEST_F(Rendering, OnlyBlocksWithoutSignalTakeTheSilentPath) {
    std::vector<bool> paths;
    filter.onBlock = [&](const ProcessContext&, bool isSilent) { paths.push_back(isSilent); };
    // The host's samples are weighed in double precision: 1e-10f lies just above 1e-10.
    for (const float sample : {0.0f, -9e-11f, -2e-10f, 1e-10f})
        instance.RenderConstant(sample);
    instance.Render({}, {}, kBlockFrames);
    EXPECT_THAT(paths, ElementsAre(true, true, false, false, true));
}

TEST_F(Rendering, TheFilterGetsTheFirstEventsOfAFloodAndTheCoreGetsAll) {
    EXPECT_THAT(instance.GetMIDINodes(),
                ElementsAre(SMIDINodeInfo{"Probe 1", false, true}, SMIDINodeInfo{"Probe Out 1", true, true}));
    Tie(instance.core.GetMIDIController().GetInputCCSettings()[CProbeFilter::kGain - 1], 7);
    instance.PostMIDI({.time = 5, .length = 900, .data = {0xF0, 1, 2, 3}});
    for (int event = 0; event < 8000; ++event)
        instance.PostMIDI(ControlChange(1, 0));
    instance.PostMIDI(ControlChange(7, 127));

    std::vector<int> counts;
    filter.onBlock = [&](const ProcessContext& context, bool) {
        counts.push_back(context.midiEvents->GetCount());
        if (counts.size() == 1) {
            EXPECT_EQ((*context.midiEvents)[0].GetLength(), 4);
            EXPECT_EQ((*context.midiEvents)[0].GetTime(), 5);
        }
    };
    EXPECT_EQ(instance.RenderConstant(0.25f), 0.5f);
    instance.RenderConstant(0.25f);
    EXPECT_THAT(counts, ElementsAre(2048, 0));
    EXPECT_EQ(instance.GetControlValue(CProbeFilter::kGain), kMaxHostValue);
    EXPECT_EQ(instance.core.GetMIDIController().GetLastCCMessage().GetController(), 7);
}

TEST_F(Rendering, TheFilterSendsEventsOfAtMostFourBytes) {
    filter.onBlock = [](const ProcessContext& context, bool) {
        Audio::MIDI::CMIDIEvent event;
        std::ranges::copy(std::array<uint8_t, 4>{1, 2, 3, 4}, event.GetData());
        event.SetTime(9.9);
        for (const int length : {7, 2}) {
            event.SetLength(length);
            EXPECT_TRUE(context.midiTarget->SendEvent(event));
        }
    };
    instance.RenderConstant(1);
    EXPECT_THAT(instance.GetMIDIOutput(), ElementsAre(SMIDIPacket{9, 4, {1, 2, 3, 4}}, SMIDIPacket{9, 2, {1, 2}}));
}

TEST_F(Rendering, AnOutputParameterGoesToTheHostAndToMIDI) {
    auto& setting = instance.core.GetMIDIController().GetOutputCCSettings()[0];
    Tie(setting, 20);
    instance.SetControlValue(CProbeFilter::kGain, kMaxHostValue);
    instance.ListenToRequests();
    instance.RenderConstant(1);
    EXPECT_EQ(instance.GetControlValue(kLevel), kMaxHostValue);
    EXPECT_THAT(instance.GetMIDIOutput(), ElementsAre(ControlChange(20, 127)));
    instance.RenderConstant(1);
    EXPECT_THAT(instance.requests, ElementsAre("CURV CTRL 4"));

    setting.SetAutomationEnabled(true);
    instance.SetControlValue(CProbeFilter::kGain, 0);
    instance.RenderConstant(1);
    EXPECT_THAT(instance.requests, testing::Contains("SETV CTRL 4"));
}

TEST(Transport, TellsWhatTheHostsVersionKnows) {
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

TEST(MIDIPorts, TakeNoMorePacketsThanTheyHold) {
    constexpr int kOffered = 10000;
    SLinkedProduct linked({}, {.bufferFrames = kBlockFrames, .midiBufferSize = kOffered});
    SOpenInstance instance(linked.plugIn);
    for (int packet = 1; packet <= kOffered; ++packet)
        ASSERT_TRUE(instance.PostMIDI(ControlChange(1, packet <= 8192 ? 1 : 2)));
    instance.RenderConstant(1);
    EXPECT_EQ(instance.core.GetMIDIController().GetLastCCMessage().GetValue(), 1);
}

TEST(MIDIPorts, ThatTheHostClosedGiveUpTheirNumberOnlyOnce) {
    SLinkedProduct linked;
    std::optional<SOpenInstance> first(linked.plugIn);
    first->Call<EntryCloseMIDI>();
    EXPECT_EQ(first->RenderConstant(1), 1);
    SOpenInstance second(linked.plugIn);
    first.reset();
    EXPECT_EQ(second.GetMIDINodes().at(0).name, "Probe 1");
    EXPECT_EQ(SOpenInstance(linked.plugIn).GetMIDINodes().at(0).name, "Probe 2");
}

TEST_F(Rendering, GoesOnWhileTheMainThreadChangesControlsAndState) {
    std::atomic<int> blocks = 0;
    const std::jthread audio([&](std::stop_token stop) {
        for (; !stop.stop_requested(); ++blocks)
            EXPECT_THAT(instance.RenderConstant(1), testing::AnyOf(0, 1, 2));
    });
    const std::vector<CChunk> state = instance.SaveState();
    for (int round = 0; round < 20 || blocks < 20; ++round) {
        instance.SetControlValue(CProbeFilter::kGain, kMaxHostValue);
        instance.GetParam(CProbeFilter::kGain).SetValue(0);
        instance.SetChunk(state.back());
    }
}

} // namespace
} // namespace Quarx::Testing
