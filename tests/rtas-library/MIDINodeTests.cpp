/*
 * Opens MIDI nodes on the node table of a live process and checks what reaches them, what the host
 * shows and what is refused. The fixture makes an effect and an instance and takes the table from
 * the process inside, so that the nodes of the tests share it with the instance's own. Packets go
 * in through PostMIDI and arrive on Render, while output nodes are read back through the instance.
 * The last test reads the transport under several MIDI versions.
 */
#include "tests/rtas-library/LinkedEffect.h"

namespace {

constexpr Result kRefused = -9145;
// One bit for each of the 16 MIDI channels.
constexpr uint32_t kEveryChannel = 0xFFFF;
constexpr SMIDIPacket kNote = {3, 3, {0x90, 60, 100}};

struct MIDINodes : testing::Test {
    SLinkedEffect effect;
    CInstance instance{effect.plugIn};
    SMIDINodeTable* table = Inside(instance).GetMIDINodeTable();
};

} // namespace

TEST_F(MIDINodes, TakeTheFreeSlotsAndGiveThemBack) {
    std::vector<std::unique_ptr<CEffectMIDINode>> nodes;
    for (int slot = 1; slot <= 16; ++slot) {
        nodes.push_back(
            std::make_unique<CEffectMIDIRTASBufferedNode>(table, CEffectMIDINode::kSlotNode, "More", nullptr));
        // Fifteen nodes find a slot, and the sixteenth is refused.
        EXPECT_EQ(nodes.back()->Open(kEveryChannel, 1), slot < 16 ? 0 : kRefused);
    }
    // A node that is already open can't be opened again.
    EXPECT_EQ(nodes[0]->Open(kEveryChannel, 1), kRefused);
    nodes[4].reset();
    EXPECT_EQ(nodes.back()->Open(kEveryChannel, 0), 0);
    // The fifth node gave up entry 5, and the node refused before now stands there.
    EXPECT_EQ(instance.GetMIDINodes()[5], (SMIDINodeInfo{"More 1", false, false}));
    nodes.clear();
    EXPECT_EQ(instance.GetMIDINodes().size(), 2u);
}

TEST_F(MIDINodes, OneThatTheHostRefusesLeavesTheTable) {
    // Takes output 1 on the host's side first, so the host turns the node down after the table has
    // offered it that place.
    table->host->RegisterOutput(1, "In the way", 0, 0);
    CEffectMIDIRTASBufferedOutputNode node(table, "Late", 4);
    EXPECT_EQ(node.Open(kEveryChannel), kRefused);
    EXPECT_EQ(table->outputs[1], nullptr);

    EXPECT_EQ(node.Send(kNote), kRefused);
    EXPECT_EQ(node.ReplacePacket(kNote, 0), kRefused);
    EXPECT_EQ(node.SetPacketCount(0), kRefused);
    EXPECT_EQ(node.GetPackets(), nullptr);
    EXPECT_EQ(node.Detach(), kRefused);
}

TEST_F(MIDINodes, AnOutputStaysWithinItsCapacity) {
    CEffectMIDIRTASBufferedOutputNode node(table, "Small", 2);
    ASSERT_EQ(node.Open(kEveryChannel), 0);
    // Send answers the new number of packets, so the third one exceeds the capacity of 2.
    EXPECT_EQ(node.Send({}), 1);
    // Positions count from 0, and just one packet is there, so position 1 can't be replaced yet.
    EXPECT_EQ(node.ReplacePacket(kNote, 1), kRefused);
    EXPECT_EQ(node.Send({}), 2);
    EXPECT_EQ(node.Send({}), kRefused);
    EXPECT_EQ(node.ReplacePacket(kNote, 1), 0);
    EXPECT_EQ(node.SetPacketCount(3), kRefused);
    EXPECT_EQ(instance.GetMIDIOutput(1).back(), kNote);

    // Once MIDI is closed, a node that was open refuses packets as well.
    instance.Call<EntryCloseMIDI>();
    EXPECT_EQ(node.Send(kNote), kRefused);
}

TEST_F(MIDINodes, DirectAndAllChannelNodesGetTheirPackets) {
    const auto count = [](uint8_t, const SMIDIPacket*, void* counter) { ++*static_cast<int*>(counter); };
    int toSlot = 0;
    int toAll = 0;
    CEffectMIDIDirectDeliveryNode slotNode(table, 0, count, &toSlot, CEffectMIDINode::kSlotNode, "Direct");
    CEffectMIDIDirectDeliveryNode allNode(table, 0, count, &toAll, CEffectMIDINode::kAllChannelsNode, "");
    CEffectMIDIRTASBufferedNode buffered(table, CEffectMIDINode::kAllChannelsNode, "", nullptr);
    // Mask 0b10 is the second channel, so of the two notes posted below this node gets just the
    // 0x91 one, while the all-channel nodes get both despite their mask of 1.
    ASSERT_EQ(slotNode.Open(0b10, 1), 0);
    ASSERT_EQ(allNode.Open(1, 1), 0);
    ASSERT_EQ(buffered.Open(1, 1), 0);
    EXPECT_EQ(buffered.GetOpenValue(), 5u);

    instance.PostMIDI(kNote);
    instance.PostMIDI({0, 3, {0x91, 60, 100}});
    instance.Render({}, {}, 8);
    // Slot 16 lies past the last one, so this delivery must not raise either count.
    CEffectMIDIDirectDeliveryNode::DirectDeliveryCallback(kDeliverToSlot, &kNote, table, 16);
    EXPECT_EQ(std::pair(toSlot, toAll), std::pair(1, 2));
    ASSERT_EQ(buffered.GetPendingCount(), 2u);
    EXPECT_EQ(*buffered.GetPendingEvents(), kNote);
}

TEST(HostMIDIHandle, ReadsTheTransportAsFarAsTheVersionAllows) {
    for (const int32_t version : {1, 2, 4, 6, 7}) {
        SLinkedEffect effect({.sampleRate = 48000, .midiVersion = version});
        STransport& transport = effect.host.GetTransport();
        transport.playing = true;
        // At 48000 Hz and 120 beats a minute a beat is 24000 samples, so this is 6.25 beats. That
        // makes 6,000,000 ticks at 960,000 a beat, and bar 2, beat 3 with 240,000 ticks to spare.
        transport.Advance(6 * 24000 + 6000);
        const CInstance instance(effect.plugIn);
        const CHostMIDIHandle handle(Inside(instance).GetMIDINodeTable());

        // All start at zero, which is what remains when the version is too low for an operation.
        double tempo = 0;
        int64_t ticks = 0;
        int32_t bar = 0;
        int32_t beat = 0;
        int64_t sinceBeat = 0;
        EXPECT_EQ(handle.CallHostMIDIOperation10(&tempo), version >= 2 ? 0 : kRefused);
        handle.CallHostMIDIOperation16(&ticks);
        handle.CallHostMIDIOperation27(&bar, &beat, &sinceBeat, transport.sample);
        EXPECT_EQ(tempo, version >= 2 ? 120 : 0);
        EXPECT_EQ(ticks, version >= 4 ? 6'000'000 : 0);
        EXPECT_EQ(std::tuple(bar, beat, sinceBeat), version >= 7 ? std::tuple(2, 3, 240'000) : std::tuple(0, 0, 0));
    }
}
