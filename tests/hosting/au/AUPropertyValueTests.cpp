/*
 * Checks the value that stores a hosted unit in a document: it loads units by identity, writes
 * them to XML text, reads the text back and compares the gain, the name and the text. Write and
 * Read carry a value through text, while GetGain and SetGain reach past the value to the unit
 * itself, which shows whether a restore took effect. Copies of a value share one unit, and several
 * tests depend on that. The fixture installs the test units before each test, as Load could not
 * find them otherwise.
 */
#include "foundation/runtime/ObjectFactory.h"
#include "foundation/serialization/MemDataObject.h"
#include "foundation/serialization/XmlDataObject.h"
#include "hosting/au/AUPluginPropertyValue.h"
#include "tests/hosting/au/bundles/TestBundles.h"

#include <gtest/gtest.h>

#include <vector>

namespace Quarx::Audio::AUHost {
namespace {

using namespace Testing::AU;
using Serialization::CXmlDataObject;

// Hides the parameter of the same name from Testing::AU, which is why the helpers below spell that
// one out in full.
const CAUComponentIdentity kGain = Identify(kAudioUnitType_Effect, kGainUnit);
// No installed component has this subtype, so Load and Read meet a unit that cannot be found.
const CAUComponentIdentity kMissing = Identify(kAudioUnitType_Effect, MakeCode("gone"));

// Null when the value holds no plug-in, or one of another kind.
CAUPluginAdapter* GetAdapter(const CAUPluginPropertyValue& value) {
    auto* holder = value.GetPlugin();
    return holder ? dynamic_cast<CAUPluginAdapter*>(holder->Get()) : nullptr;
}

// Dereferences the adapter without a check, so this and the two gain helpers are for values whose
// unit is loaded.
AudioUnit GetUnit(const CAUPluginPropertyValue& value) {
    return GetAdapter(value)->GetProcessor().GetUnit();
}

// The unit stores a float. The tests use gains such as 0.25 and 0.5, which binary floats hold
// exactly, so exact comparison works after widening to double.
double GetGain(const CAUPluginPropertyValue& value) {
    AudioUnitParameterValue gain = 0;
    AudioUnitGetParameter(GetUnit(value), Testing::AU::kGain, kAudioUnitScope_Global, 0, &gain);
    return gain;
}

void SetGain(const CAUPluginPropertyValue& value, AudioUnitParameterValue gain) {
    AudioUnitSetParameter(GetUnit(value), Testing::AU::kGain, kAudioUnitScope_Global, 0, gain, 0);
}

// The text is copied into the returned string before the document goes away. Repeated writes of
// one state have to give the same text, as some tests compare whole documents.
std::string Write(const CAUPluginPropertyValue& value, CXmlDataObject::EMode mode = CXmlDataObject::kAttributes) {
    CXmlDataObject document("Value", mode);
    EXPECT_TRUE(value.SerializeTo(document));
    return document.ToText().c_str();
}

// A text that does not parse is a failure of the test, while the result tells whether the value
// accepted the document.
bool Read(CAUPluginPropertyValue& value, const std::string& text) {
    CXmlDataObject document("Value");
    EXPECT_TRUE(document.Parse(text.c_str()));
    return value.DeSerializeFrom(document);
}

class AUPluginPropertyValue : public testing::Test {
protected:
    // Runs before each test, but the bundle is written by the first call only.
    void SetUp() override { InstallTestUnits(); }
};

TEST_F(AUPluginPropertyValue, WritesItsItemsInOrderWithTheStateUnderTheKeyOfItsIdentity) {
    CAUPluginPropertyValue value;
    ASSERT_TRUE(value.Load(kGain, "Gain"));
    const std::string text = Write(value, CXmlDataObject::kElements);
    // The key joins type, subtype and manufacturer as decimal numbers. The first is the
    // four-character code of kAudioUnitType_Effect, read as one integer.
    const std::string key = "plugin1635083896_" + std::to_string(kManufacturer) + "_" + std::to_string(kGainUnit);
    size_t last = 0;
    for (const std::string& item : {std::string("<ioMap"), std::string("<type>au<"), std::string("<pluginName"),
                                    std::string("<pluginID.type"), std::string("<pluginID.subType"),
                                    std::string("<pluginID.manufacturer"), std::string("<savedState>1<"), "<" + key}) {
        // Searches from the start of the text each time, so the comparison with the previous
        // position proves the order and not just the presence.
        const size_t at = text.find(item);
        ASSERT_NE(at, std::string::npos) << item << " in " << text;
        EXPECT_GT(at, last) << item;
        last = at;
    }
}

TEST_F(AUPluginPropertyValue, RestoresTheStateIntoTheHostedUnitOfTheSameIdentity) {
    CAUPluginPropertyValue value;
    value.Load(kGain, "Gain");
    SetGain(value, 0.25f);
    const std::string text = Write(value);
    // Moves the gain away from the stored 0.25, as reading would otherwise have nothing to
    // restore.
    SetGain(value, 2);
    const CAUPluginAdapter* adapter = GetAdapter(value);

    EXPECT_TRUE(Read(value, text));
    // A document of the same identity reuses the loaded instance and only sets its state.
    EXPECT_EQ(GetAdapter(value), adapter);
    EXPECT_EQ(GetGain(value), 0.25);

    // Starts with a different unit, which reading has to replace with the one that the document
    // names.
    CAUPluginPropertyValue other;
    other.Load(Identify(kAudioUnitType_MusicDevice, kBypassUnit), "Bypass");
    EXPECT_TRUE(Read(other, text));
    EXPECT_EQ(other.GetIdentity(), kGain);
    EXPECT_EQ(GetGain(other), 0.25);
}

TEST_F(AUPluginPropertyValue, KeepsTheStateOfAMissingUnitAndWritesItBackUnchanged) {
    CAUPluginPropertyValue value;
    value.Load(kGain, "Gain");
    SetGain(value, 0.25f);
    std::string text = Write(value);
    // The same document, for a unit that is not installed.
    const std::string gain = std::to_string(kGainUnit);
    const std::string gone = std::to_string(kMissing.componentSubType);
    // Starts over from the beginning after each replacement, so the loop ends only if the new
    // number does not contain the old one.
    for (size_t at = text.find(gain); at != std::string::npos; at = text.find(gain))
        text.replace(at, gain.size(), gone);

    CAUPluginPropertyValue missing;
    EXPECT_TRUE(Read(missing, text));
    // Reading succeeds even though no unit could be loaded. The value then keeps the stored name
    // and state, and writes the same text again.
    EXPECT_FALSE(missing.GetPlugin());
    EXPECT_STREQ(missing.GetPluginName(), "Gain");
    EXPECT_EQ(Write(missing), text);
}

// Past the units that documents may load in one process, a document's unit stays unloaded and keeps its record;
// the user may still load one.
TEST_F(AUPluginPropertyValue, ADocumentLoadsNoUnitPastTheBound) {
    CAUPluginPropertyValue value;
    value.Load(kGain, "Gain");
    SetGain(value, 0.25f);
    const std::string text = Write(value);
    // Together with the value above these make 1024 loaded units, which is the bound that the
    // refusal names.
    std::vector<CAUPluginPropertyValue> loaded(1023);
    for (CAUPluginPropertyValue& other : loaded)
        ASSERT_TRUE(other.Load(kGain, "Gain"));

    CAUPluginPropertyValue refused;
    EXPECT_TRUE(Read(refused, text));
    EXPECT_FALSE(refused.GetPlugin());
    EXPECT_NE(std::string(refused.GetLoadRefusal()).find("1024 plug-ins are loaded"), std::string::npos);
    EXPECT_EQ(Write(refused), text);
    // The bound holds for units that documents load. A direct Load goes past it, and the temporary
    // gives its unit up at the end of the statement.
    EXPECT_TRUE(CAUPluginPropertyValue().Load(kGain, "Gain"));

    // Releasing one unit brings the count to 1023, so the next document may load its unit again.
    loaded.pop_back();
    CAUPluginPropertyValue read;
    EXPECT_TRUE(Read(read, text));
    ASSERT_TRUE(read.GetPlugin());
    EXPECT_EQ(GetGain(read), 0.25);
}

TEST_F(AUPluginPropertyValue, ReadsAStateStoredUnderThePlainKey) {
    CAUPluginPropertyValue value;
    value.Load(kGain, "Gain");
    SetGain(value, 0.25f);
    std::string text = Write(value);
    const std::string key = "plugin1635083896_" + std::to_string(kManufacturer) + "_" + std::to_string(kGainUnit);
    // Renames the first occurrence of the key. If the key were absent, replace would throw instead
    // of leaving the text as it is.
    text.replace(text.find(key), key.size(), "plugin");
    SetGain(value, 2);
    EXPECT_TRUE(Read(value, text));
    EXPECT_EQ(GetGain(value), 0.25);
}

TEST_F(AUPluginPropertyValue, ReconfiguresTheUnitWhenADocumentChangesOnlyTheChannelMap) {
    CAUPluginPropertyValue value;
    value.Load(kGain, "Gain");
    value.SetAudioInitConfig({.sampleRate = 48000, .maxBlockSize = 256, .inputCount = 2, .outputCount = 2});
    TestUnitProbe probe;
    Attach(GetUnit(value), probe);

    CAUPluginPropertyValue mapped(value);
    // A map of one input and one output, against the two of each that the value was configured
    // with.
    DSP::CProcessorIOMap map;
    map.SetInputsCount(1);
    map.SetOutputsCount(1);
    mapped.SetIOMap(map);
    EXPECT_EQ(probe.initializations, 1);

    // The identity and the unit stay the same and only the map differs, yet the unit has to be
    // initialized once more.
    Read(value, Write(mapped));
    EXPECT_EQ(probe.initializations, 2);
    EXPECT_EQ(value.GetIOMap(), map);
}

TEST_F(AUPluginPropertyValue, NamesTheHostedUnitByItsProductAndOtherwiseByTheStoredName) {
    CAUPluginPropertyValue value;
    // The unit is installed as "Maker:  Echo". The maker and the spaces after the colon are
    // dropped, and the stored name is not used while a unit is loaded.
    value.Load(Identify(kAudioUnitType_MIDIProcessor, MakeCode("echo")), "Stored");
    EXPECT_STREQ(value.GetPluginName(), "Echo");
    value.Load(kMissing, "Stored");
    EXPECT_STREQ(value.GetPluginName(), "Stored");
}

TEST_F(AUPluginPropertyValue, EqualsAValueOfTheSameIdentityThatSharesItsUnit) {
    CAUPluginPropertyValue value;
    value.Load(kGain, "Gain");
    const CAUPluginPropertyValue copy(value);
    EXPECT_TRUE(value.IsEqual(copy));

    CAUPluginPropertyValue other;
    other.Load(kGain, "Gain");
    EXPECT_FALSE(value.IsEqual(other)); // another instance of the unit

    // Neither value holds a unit here, so only the identity can tell them apart. A shared lack of
    // a unit does not make them equal.
    CAUPluginPropertyValue missing;
    missing.Load(kMissing, "");
    CAUPluginPropertyValue missingToo;
    missingToo.Load(Identify(kAudioUnitType_Effect, MakeCode("lost")), "");
    EXPECT_FALSE(missing.IsEqual(missingToo));
    EXPECT_TRUE(missing.IsEqual(CAUPluginPropertyValue(missing)));
}

TEST_F(AUPluginPropertyValue, LetsACopyKeepTheUnitAfterTheOriginalIsGone) {
    auto value = std::make_unique<CAUPluginPropertyValue>();
    value->Load(kGain, "Gain");
    const CAUPluginPropertyValue copy(*value);
    const CAUPluginAdapter* adapter = GetAdapter(*value);
    // Destroys the original while the copy lives on. The adapter's address is compared with the
    // copy's before the unit is used again.
    value.reset();
    EXPECT_EQ(GetAdapter(copy), adapter);
    SetGain(copy, 0.5f);
    EXPECT_EQ(GetGain(copy), 0.5);
}

TEST_F(AUPluginPropertyValue, IsMadeByTheRegistryFromItsClassId) {
    const char* id = Runtime::TypeId<CAUPluginPropertyValue>();
    EXPECT_STREQ(id, "{79935EFF-4C1D-46F0-8D57-A07A821A3345}");
    // One class id has to serve both interfaces, so each is requested from the registry
    // separately.
    EXPECT_TRUE(Runtime::CreateObject<DataModel::Objects::IDynamicPropertyValue>(id));
    EXPECT_TRUE(Runtime::CreateObject<PluginHost::IAudioPluginPropertyValue>(id));
}

} // namespace
} // namespace Quarx::Audio::AUHost
