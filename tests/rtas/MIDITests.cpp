// MIDI through the adapter: what the filter and the core get, what goes out, and the host's ports.
#include "tests/rtas/LinkedProduct.h"

#include <gmock/gmock.h>

#include <optional>

namespace Quarx::Testing {
namespace {

using Audio::DSP::ProcessContext;
using testing::ElementsAre;
using Rendering = SRenderingTest;

constexpr int32_t kLevel = CProbeFilter::kLevel;

TEST_F(Rendering, TheFilterGetsTheFirstEventsOfAFloodAndTheCoreGetsAll) {
    EXPECT_THAT(instance.GetMIDINodes(),
                ElementsAre(SMIDINodeInfo{"Probe 1", false, true}, SMIDINodeInfo{"Probe Out 1", true, true}));
    Tie(instance.core.GetMIDIController().GetInputCCSettings()[CProbeFilter::kGain - 1], 7);
    instance.PostMIDI({.time = 5, .length = 900, .data = {0xF0, 1, 2, 3}});
    for (int event = 0; event < 8000; ++event)
        instance.PostMIDI(ControlChange(1, 0));
    // This is event 8002, far past the 2048 that the filter gets, yet it moves the tied gain to
    // the top within the same block: 0.25 comes out as 0.5.
    instance.PostMIDI(ControlChange(7, 127));

    std::vector<int> counts;
    filter.onBlock = [&](const ProcessContext& context, bool) {
        counts.push_back(context.midiEvents->GetCount());
        // Only the first block has events to look at. The first packet claims 900 bytes, but the
        // filter sees four.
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
        // The time 9.9 goes out as 9 and the length 7 as 4, while the length 2 passes unchanged.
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
    // Listening starts after the gain was set, so that change is not recorded. Two equal blocks
    // give one request, since the second leaves the level as it was.
    instance.ListenToRequests();
    instance.RenderConstant(1);
    EXPECT_EQ(instance.GetControlValue(kLevel), kMaxHostValue);
    EXPECT_THAT(instance.GetMIDIOutput(), ElementsAre(ControlChange(20, 127)));
    instance.RenderConstant(1);
    EXPECT_THAT(instance.requests, ElementsAre("CURV CTRL 4"));

    // With automation enabled the level also goes out as a set; the gain of 0 is there to make it
    // change.
    setting.SetAutomationEnabled(true);
    instance.SetControlValue(CProbeFilter::kGain, 0);
    instance.RenderConstant(1);
    EXPECT_THAT(instance.requests, testing::Contains("SETV CTRL 4"));
}

TEST(MIDIPorts, TakeNoMorePacketsThanTheyHold) {
    constexpr int kOffered = 10000;
    // The host's buffer takes all 10000 packets, so each post succeeds, but the port keeps 8192.
    // The packets after those carry the value 2, and the 1 that remains shows that they were
    // dropped.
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
    // The first instance gave up its number when the host closed its ports. If its destruction
    // released the number again, the third instance would also be called "Probe 1" while the
    // second still has that name.
    first.reset();
    EXPECT_EQ(second.GetMIDINodes().at(0).name, "Probe 1");
    EXPECT_EQ(SOpenInstance(linked.plugIn).GetMIDINodes().at(0).name, "Probe 2");
}

} // namespace
} // namespace Quarx::Testing
