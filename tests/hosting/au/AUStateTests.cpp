/*
 * Saves the state of one unit instance and restores it into another, through memory and XML data
 * objects, and checks the presets in passing. The parameters are read from and set on the unit
 * directly, so a result shows what reached the unit and not what the plug-in object believes. A
 * state carries a version, the unit's identity, its bypass and a chunk of settings, and the tests
 * remove or alter single items to see which parts are still taken.
 */
#include "foundation/serialization/MemDataObject.h"
#include "foundation/serialization/XmlDataObject.h"
#include "hosting/au/AUStateData.h"
#include "tests/hosting/au/bundles/TestBundles.h"

#include <gtest/gtest.h>

namespace Quarx::Audio::AUHost {
namespace {

using namespace Testing::AU;
using Serialization::CMemDataObject;
using Serialization::CXmlDataObject;

// Widens the unit's float to double. Values such as 0.25 and 0.75 have an exact binary form, so
// the tests can compare them with EXPECT_EQ.
double GetParameter(AudioUnit unit, AudioUnitParameterID id) {
    AudioUnitParameterValue value = 0;
    AudioUnitGetParameter(unit, id, kAudioUnitScope_Global, 0, &value);
    return value;
}

void SetParameter(AudioUnit unit, AudioUnitParameterID id, AudioUnitParameterValue value) {
    AudioUnitSetParameter(unit, id, kAudioUnitScope_Global, 0, value, 0);
}

TEST(AUPresets, KeepTheNumbersThatTheUnitGaveThem) {
    COpenUnit open(kGainUnit);
    Plugin::IPresets& presets = open.plugin->GetPresets();
    ASSERT_EQ(presets.GetCount(), 3);
    EXPECT_STREQ(presets[0].GetName(), "Quiet");
    EXPECT_STREQ(presets[1].GetName(), "Half");
    EXPECT_STREQ(presets[2].GetName(), "Loud");

    // The preset at index 1 has the number 7 in the unit. Applying it has to send that number and
    // not the index.
    EXPECT_TRUE(presets[1].Apply());
    EXPECT_EQ(open.probe.presentPresets, std::vector<SInt32>{7});
    EXPECT_EQ(open.probe.presentPresetNames, std::vector<std::string>{""});
    EXPECT_EQ(GetParameter(open.Unit(), kGain), 0.5);
}

TEST(AUState, RestoresTheUnitsClassInformationAndBypassIntoAnotherInstance) {
    COpenUnit first(kGainUnit);
    SetParameter(first.Unit(), kGain, 0.25f);
    SetParameter(first.Unit(), kMode, 2);
    first.Processor().SetBypass(true);
    CMemDataObject state;
    ASSERT_TRUE(first.plugin->SerializeTo(state));
    std::int32_t version = 0;
    EXPECT_TRUE(state.ReadInt("version", version));
    EXPECT_EQ(version, 1);

    // A fresh instance with its own parameters, so the values below can only come from the state.
    COpenUnit second(kGainUnit);
    EXPECT_TRUE(second.plugin->DeSerializeFrom(state));
    EXPECT_EQ(GetParameter(second.Unit(), kGain), 0.25);
    EXPECT_EQ(GetParameter(second.Unit(), kMode), 2);
    EXPECT_TRUE(second.Processor().IsBypassed());
}

TEST(AUState, RefusesTheStateOfAnotherUnitButTakesItsBypass) {
    COpenUnit first(kGainUnit);
    SetParameter(first.Unit(), kGain, 0.25f);
    first.Processor().SetBypass(true);
    CMemDataObject state;
    first.plugin->SerializeTo(state);
    // Changes the identity but leaves the chunk as it was, so a refusal can rest on the identity
    // alone.
    state.WriteInt("auId.subType", static_cast<std::int32_t>(kRefusingUnit));

    COpenUnit second(kGainUnit);
    EXPECT_FALSE(second.plugin->DeSerializeFrom(state));
    // The gain stays at its initial 1, not the stored 0.25, although the bypass of the same state
    // is taken.
    EXPECT_EQ(GetParameter(second.Unit(), kGain), 1);
    EXPECT_TRUE(second.Processor().IsBypassed());

    // Without an identity there is nothing to refuse.
    state.RemoveItem("auId.type");
    // The three parts of the identity go together. With all of them gone, the same chunk that was
    // refused before is applied.
    state.RemoveItem("auId.subType");
    state.RemoveItem("auId.manufacturer");
    second.plugin->DeSerializeFrom(state);
    EXPECT_EQ(GetParameter(second.Unit(), kGain), 0.25);
}

TEST(AUState, AnswersFalseWhenTheUnitsSettingsCannotBeWritten) {
    COpenUnit open(kGainUnit);
    // Makes the unit fail to give its settings. The caller gets false, and no empty or partial
    // chunk may stay behind in the state.
    const UInt32 unwritable = 1;
    AudioUnitSetProperty(open.Unit(), kTestProperty_UnwritableClassInfo, kAudioUnitScope_Global, 0, &unwritable,
                         sizeof unwritable);
    CMemDataObject state;
    EXPECT_FALSE(open.plugin->SerializeTo(state));
    EXPECT_FALSE(state.HasItem("chunk"));
}

TEST(AUState, LeavesTheUnitAloneForAChunkThatIsNoPropertyList) {
    COpenUnit open(kGainUnit);
    SetParameter(open.Unit(), kGain, 0.75f);
    CMemDataObject state;
    // Seven bytes that do not parse as a property list. The gain of 0.75 has to survive them.
    state.WriteData("chunk", "garbage", 7);
    open.plugin->DeSerializeFrom(state);
    EXPECT_EQ(GetParameter(open.Unit(), kGain), 0.75);
}

TEST(AUStateData, WritesBackWhatItReadAndForgetsWhatAPlainStreamLacks) {
    COpenUnit open(kGainUnit);
    CXmlDataObject document("State");
    ASSERT_TRUE(open.plugin->SerializeTo(document));
    CXmlDataObject read("State");
    ASSERT_TRUE(read.Parse(document.ToText()));

    CAUStateData kept;
    EXPECT_TRUE(kept.DeSerializeFrom(read));
    CXmlDataObject rewritten("State");
    kept.SerializeTo(rewritten);
    // Compares the whole text, so the order and the form of the items have to survive the round
    // trip too.
    EXPECT_STREQ(rewritten.ToText(), document.ToText());

    CMemDataObject withoutChunk;
    open.plugin->SerializeTo(withoutChunk);
    withoutChunk.RemoveItem("chunk");
    // Reads into the object that still holds the first state. Its old chunk has to go, since it
    // would otherwise be mixed with the items of the new stream, of which five remain.
    EXPECT_FALSE(kept.DeSerializeFrom(withoutChunk));
    EXPECT_FALSE(kept.GetItems().HasItem("chunk"));
    EXPECT_EQ(kept.GetItems().GetItemCount(), 5);
}

} // namespace
} // namespace Quarx::Audio::AUHost
