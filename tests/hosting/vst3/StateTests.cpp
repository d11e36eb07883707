/*
 * Checks how a VST3 plug-in's state is saved and restored, at two levels: the adapter, which
 * stores the chunks of component and controller, and the property value, which adds the path and
 * class from which a document loads the plug-in again. Most tests set a gain, turn the object into
 * XML text, perhaps alter that text or move the bundle, and read it into a new object. The gain
 * then shows whether the state arrived, and the probe's journal which calls the plug-in got. The
 * final test lets the plug-in throw from its calls and expects the host to contain it.
 */
#include "foundation/runtime/ObjectFactory.h"
#include "foundation/serialization/MemDataObject.h"
#include "foundation/serialization/XmlDataObject.h"
#include "hosting/vst3/VST3PluginPropertyValue.h"
#include "hosting/vst3/VST3StateData.h"
#include "platform/system/UserFolders.h"
#include "tests/hosting/RecordedHostingLog.h"
#include "tests/hosting/vst3/TestModuleFixture.h"

#include <filesystem>
#include <regex>

using namespace Quarx;
using namespace Quarx::Audio::VST3Host;
using namespace Quarx::Testing::VST3;
using Serialization::CXmlDataObject;

namespace {

// The class id kEffectClass as text. Saved values carry it in the name of their plug-in item, so
// tests look for it in the XML.
constexpr const char* kEffectDigits = "11111111222222223333333344444444";

// Adds the user folder and the save and restore helpers to the module fixture. The folder override
// is built from the base class's bundle, which exists before it and outlives it.
class VST3State : public CTestModuleTest {
protected:
    /// Documents load the bundle from the user's plug-in folder.
    const Platform::CUserRootOverride home{bundle.GetHome()};

    /// Lets the plug-in's audio side take a gain, as the host's next block does.
    static void SetGain(CVST3PluginAdapter& plugin, double gain) {
        // SetValue alone leaves the gain waiting for the next block. The short render delivers it,
        // so a state saved afterwards comes from an audio side that has it.
        plugin.GetAudioProcessor().GetParams()[0].SetValue(gain);
        SBlock block;
        Render(plugin.GetAudioProcessor(), {1}, 1, 8, block);
    }

    // The input is 1, so the returned sample is the gain that the audio side really uses, whatever
    // the parameter object shows.
    static float RenderOne(Audio::Plugin::IAudioProcessor& processor) {
        SBlock block;
        Render(processor, {1, 1}, 2, 8, block);
        return block.outputs[0][7];
    }

    template <class Object>
    static std::string ToXml(const Object& object) {
        CXmlDataObject xml("State");
        object.SerializeTo(xml);
        return xml.ToText().c_str();
    }

    // False either when the text doesn't parse or when the object refuses what it reads. The root
    // is named as in ToXml.
    template <class Object>
    static bool FromXml(Object& object, const std::string& text) {
        CXmlDataObject xml("State");
        return xml.Parse(text.c_str()) && object.DeSerializeFrom(xml);
    }

    /// The characters of a text in order, which is all that attributes written in another order share.
    static std::string SortedText(std::string text) {
        std::ranges::sort(text);
        return text;
    }
};

} // namespace

// Gain and bypass are both set away from their starting values, so finding them in the second
// instance shows that they came through the text.
TEST_F(VST3State, BothChunksSurviveXmlIntoANewInstance) {
    auto first = bundle.Load();
    ASSERT_TRUE(first);
    first->GetAudioProcessor().SetBypass(true);
    SetGain(*first, 1.5);
    const std::string saved = ToXml(*first);
    EXPECT_NE(saved.find("controllerChunk"), std::string::npos);

    auto second = bundle.Load();
    ASSERT_TRUE(second);
    // Cleared after the load, so the journal holds the calls of the restore alone.
    probe.journal.clear();
    EXPECT_TRUE(FromXml(*second, saved));
    // VST3's order: the component takes its state, the controller is told that same state, and
    // then takes its own. The other way round, the component's values would overwrite what the
    // controller had just restored.
    const std::vector<std::string> restoring = {"setState component", "setComponentState", "setState controller"};
    EXPECT_EQ(probe.journal, restoring);
    EXPECT_DOUBLE_EQ(second->GetAudioProcessor().GetParams()[0].GetValue(), 1.5);
    EXPECT_TRUE(second->GetAudioProcessor().IsBypassed());
}

TEST_F(VST3State, AValueFromBeforeARestoreStillReachesTheAudio) {
    auto plugin = bundle.Load();
    ASSERT_TRUE(plugin);
    auto& processor = plugin->GetAudioProcessor();
    processor.Init(48000, {.maxBlockSize = 64});
    SetGain(*plugin, 1.5);
    const std::string saved = ToXml(*plugin);
    SetGain(*plugin, 0.5);
    ASSERT_TRUE(FromXml(*plugin, saved));
    // The plug-in has the gain from its own chunk. The restore also has to drop the 0.5 that was
    // sent earlier, or the next block could bring it back.
    EXPECT_EQ(RenderOne(processor), 1.5f) << "the restored gain, which is not sent again";

    // 0.5 is also the last value sent before the restore. A host that still compared with it would
    // see no change and skip it, and the output would stay at 1.5.
    processor.GetParams()[0].SetValue(0.5);
    EXPECT_EQ(RenderOne(processor), 0.5f);
}

// A missing chunk and an empty one differ: without the item the read fails, while an item of no
// bytes is a complete state that has nothing to give to the plug-in.
TEST_F(VST3State, AStateWithoutItsChunkIsIncomplete) {
    auto plugin = bundle.Load();
    ASSERT_TRUE(plugin);
    Serialization::CMemDataObject stream;
    stream.WriteInt(StateItems::kVersion, 1);
    stream.WriteBool(StateItems::kBypassed, false);
    EXPECT_FALSE(plugin->DeSerializeFrom(stream));
    stream.WriteData(StateItems::kChunk, "", 0);
    EXPECT_TRUE(plugin->DeSerializeFrom(stream));
    EXPECT_FALSE(probe.Saw("setState component")) << "an empty chunk is not given to the plug-in";
}

// Each of the two chunks is damaged in turn while the other stays valid. One text has characters
// outside the base64 alphabet, the other has padding in its middle.
TEST_F(VST3State, AChunkThatIsNoBase64IsNotGivenAndTheLogNamesThePlugin) {
    auto first = bundle.Load();
    ASSERT_TRUE(first);
    const std::string saved = ToXml(*first);
    for (const char* item : {"chunk", "controllerChunk"}) {
        // The space in front and the quoted value behind make this match one whole attribute,
        // whose value is replaced below.
        const std::regex chunk(std::string(" ") + item + "=\"[^\"]*\"");
        ASSERT_TRUE(std::regex_search(saved, chunk)) << saved;
        for (const char* text : {"!!!!@@@@****", "QUJD====QUJD"}) {
            auto plugin = bundle.Load();
            ASSERT_TRUE(plugin);
            // Recording starts after the load, so the one expected line can only come from the
            // restore.
            const Testing::CRecordedHostingLog log;
            probe.journal.clear();
            const std::string damaged = std::regex_replace(saved, chunk, std::string(" ") + item + "=\"" + text + "\"");
            EXPECT_FALSE(FromXml(*plugin, damaged)) << item << " " << text;
            // Both chunks must be decoded before the first is handed over. With a bad controller
            // chunk the component would otherwise already have taken its new state, and the two
            // halves would no longer match.
            EXPECT_FALSE(probe.Saw("setState component") || probe.Saw("setComponentState") ||
                         probe.Saw("setState controller"))
                << item << " " << text << ": neither chunk is given";
            ASSERT_EQ(log.GetLines().size(), 1u) << item << " " << text;
            EXPECT_EQ(log.GetLines()[0],
                      std::string("Warning: \"Test Effect\": its stored state could not be read (\"") + item +
                          "\" is not base64 text), so none of it was given to the plug-in, "
                          "which keeps the state it had.");
        }
    }
}

// One object reads twice, first a full state and then one with just a version. The second read
// fails, but must still clear the chunks of the first, or writing the object would mix two states.
TEST_F(VST3State, SavedStateForgetsWhatAPlainStreamLacks) {
    auto plugin = bundle.Load();
    ASSERT_TRUE(plugin);
    Serialization::CMemDataObject full;
    plugin->SerializeTo(full);
    CVST3StateData saved;
    EXPECT_TRUE(saved.DeSerializeFrom(full));

    Serialization::CMemDataObject partial;
    partial.WriteInt(StateItems::kVersion, 1);
    EXPECT_FALSE(saved.DeSerializeFrom(partial));
    Serialization::CMemDataObject written;
    saved.SerializeTo(written);
    std::int32_t version = 0;
    // The version is still written, so the missing controller chunk below isn't due to an object
    // that writes nothing at all.
    EXPECT_TRUE(written.ReadInt(StateItems::kVersion, version));
    std::vector<unsigned char> bytes;
    EXPECT_FALSE(written.ReadBytes(StateItems::kControllerChunk, bytes));
}

// The copy is made by type id through the object factory and knows nothing but the text, so path,
// class and gain all have to come from there.
TEST_F(VST3State, AValueLoadsItsClassAndRestoresItsState) {
    CVST3PluginPropertyValue value;
    ASSERT_TRUE(value.LoadPlugin(bundle.GetPath().c_str(), kEffectClass));
    SetGain(*static_cast<CVST3PluginAdapter*>(value.GetPlugin()->Get()), 1.5);
    const std::string saved = ToXml(value);
    EXPECT_NE(saved.find(std::string("plugin") + kEffectDigits), std::string::npos);

    auto copy =
        Runtime::CreateObject<DataModel::Objects::IDynamicPropertyValue>(Runtime::TypeId<CVST3PluginPropertyValue>());
    ASSERT_TRUE(copy);
    ASSERT_TRUE(FromXml(*copy, saved));
    auto& loaded = *Runtime::QueryInterface<CVST3PluginPropertyValue>(copy.get());
    ASSERT_TRUE(loaded.GetPlugin());
    // The copy has to load an instance of its own; sharing one would let changes to one value
    // reach the other.
    EXPECT_NE(loaded.GetPlugin(), value.GetPlugin());
    EXPECT_EQ(loaded.GetPath().View(), bundle.GetPath());
    EXPECT_STREQ(loaded.GetPluginName(), "Test Effect");
    auto& params = loaded.GetPlugin()->Get()->GetAudioProcessor().GetParams();
    EXPECT_DOUBLE_EQ(params[0].GetValue(), 1.5);
}

// A document must survive being opened and saved on a machine that lacks the plug-in: the unread
// state is held as it came and applied when the module is found.
TEST_F(VST3State, TheStateOfAMissingModuleIsKeptAndHandedOverOnceItLoads) {
    std::string saved;
    {
        // The scope closes the plug-in before its bundle is moved; only the text remains.
        CVST3PluginPropertyValue value;
        ASSERT_TRUE(value.LoadPlugin(bundle.GetPath().c_str(), kEffectClass));
        SetGain(*static_cast<CVST3PluginAdapter*>(value.GetPlugin()->Get()), 0.25);
        saved = ToXml(value);
    }
    const std::string elsewhere = bundle.GetPath() + "-moved";
    std::filesystem::rename(bundle.GetPath(), elsewhere);

    CVST3PluginPropertyValue missing;
    // Reading succeeds although no plug-in results, so a missing module doesn't make the document
    // unreadable.
    ASSERT_TRUE(FromXml(missing, saved));
    EXPECT_FALSE(missing.GetPlugin());
    EXPECT_STREQ(missing.GetPluginName(), "Test Effect");
    // Compared as whole texts: saving without the plug-in must lose or reorder nothing.
    EXPECT_EQ(ToXml(missing), saved);

    // Loads the class from the new place and gives it the held state, which is why the gain is
    // 0.25 without another read.
    ASSERT_TRUE(missing.Relocate(elsewhere.c_str()));
    ASSERT_TRUE(missing.GetPlugin());
    EXPECT_DOUBLE_EQ(missing.GetPlugin()->Get()->GetAudioProcessor().GetParams()[0].GetValue(), 0.25);
}

TEST_F(VST3State, AnOlderStateItemWithoutTheClassIsStillRead) {
    CVST3PluginPropertyValue value;
    ASSERT_TRUE(value.LoadPlugin(bundle.GetPath().c_str(), kEffectClass));
    SetGain(*static_cast<CVST3PluginAdapter*>(value.GetPlugin()->Get()), 0.25);
    std::string saved = ToXml(value);
    const std::string current = std::string("plugin") + kEffectDigits;
    // Cuts the digits off the item's name, which leaves the older form. The class then has to be
    // found without the help of that name.
    saved.replace(saved.find(current), current.size(), "plugin");

    CVST3PluginPropertyValue older;
    ASSERT_TRUE(FromXml(older, saved));
    ASSERT_TRUE(older.GetPlugin());
    EXPECT_DOUBLE_EQ(older.GetPlugin()->Get()->GetAudioProcessor().GetParams()[0].GetValue(), 0.25);
}

// Upper and lower case are both read. The refused texts include one digit too few (31), one too
// many (33), and 32 characters that end in a G.
TEST(VST3PropertyValue, ClassIdsAreThirtyTwoHexadecimalDigits) {
    Steinberg::FUID id;
    EXPECT_TRUE(CVST3PluginPropertyValue::ParseClassId(kEffectDigits, id));
    EXPECT_EQ(id, kEffectClass);
    EXPECT_STREQ(CVST3PluginPropertyValue::FormatClassId(id), kEffectDigits);
    EXPECT_TRUE(CVST3PluginPropertyValue::ParseClassId("abcdefABCDEF00000000000000000000", id));
    for (const char* bad : {"1111111122222222333333334444444", "111111112222222233333333444444445",
                            "1111111122222222333333334444444G", ""}) {
        // Starts with a known id to show that a failed parse leaves the caller's id untouched and
        // not half overwritten.
        Steinberg::FUID unchanged = kEffectClass;
        EXPECT_FALSE(CVST3PluginPropertyValue::ParseClassId(bad, unchanged)) << bad;
        EXPECT_EQ(unchanged, kEffectClass);
    }
}

// Inside the system's plug-in folder just the rest of the path is stored, so
// "/usr/lib/vst3/Sub/Foo.vst3" becomes "Sub/Foo"; elsewhere the absolute path stays. The extension
// goes in both cases and is put back on reading.
TEST(VST3PropertyValue, PathsAreStoredRelativeToTheFolderAndWithoutTheirExtension) {
    const struct {
        const char* path;
        const char* stored;
    } cases[] = {{"/usr/lib/vst3/Sub/Foo.vst3", "Sub/Foo"}, {"/opt/plugins/Foo.vst3", "/opt/plugins/Foo"}};
    for (const auto& [path, stored] : cases) {
        CVST3PluginPropertyValue value;
        // The load fails, yet the value keeps the path it was given and can be saved. Its name
        // then comes from the file, "Foo", as no plug-in is there to tell one.
        EXPECT_FALSE(value.LoadPlugin(path, kEffectClass));
        CXmlDataObject xml("State");
        value.SerializeTo(xml);
        Core::CCharString text;
        ASSERT_TRUE(xml.ReadText("path", text));
        EXPECT_STREQ(text, stored);
        EXPECT_STREQ(value.GetPluginName(), "Foo");

        CVST3PluginPropertyValue read;
        read.DeSerializeFrom(xml);
        EXPECT_STREQ(read.GetPath(), path);
    }
}

TEST_F(VST3State, ValuesAreEqualForTheSameClassAndLoadedPlugIn) {
    CVST3PluginPropertyValue value;
    ASSERT_TRUE(value.LoadPlugin(bundle.GetPath().c_str(), kEffectClass));
    const std::unique_ptr<DataModel::Objects::IDynamicPropertyValue> copy(value.Clone());
    EXPECT_TRUE(value.IsEqual(*copy));
    CVST3PluginPropertyValue other;
    // The second class comes from the same bundle, so the paths agree and the class alone makes
    // the values differ.
    ASSERT_TRUE(other.LoadPlugin(bundle.GetPath().c_str(), kSecondEffectClass));
    EXPECT_FALSE(value.IsEqual(other));
    EXPECT_STREQ(Audio::Plugin::GetVST3Extension(), "vst3");
}

// A plug-in written in C++ may let an exception out of any call, its module's functions among them. The host goes
// on: the call answers its failure, a block is silent, and what fails while the plug-in is made, restored or closed is
// told with its name or path.
TEST_F(VST3State, AnExceptionOfThePlugInStaysInsideTheHost) {
    constexpr const char* kThrew = "the plug-in failed unexpectedly (it threw an exception) ";
    // Three stages of loading: the module's entry, the component's initialisation, and the
    // connection of the controller. The later the failure, the more has been made that must be
    // released again.
    for (const char* call : {"ModuleEntry", "initialize component", "connect controller"}) {
        SCOPED_TRACE(call);
        probe.Reset();
        probe.settings.throwingCalls = {call};
        const Testing::CRecordedHostingLog log;
        EXPECT_FALSE(bundle.Load());
        EXPECT_THAT(log.GetLines(), testing::Contains(testing::HasSubstr(
                                        bundle.GetPath() + ": the plug-in is refused, since it failed unexpectedly")));
        // Whatever was made before the exception has to be released, even though no adapter is
        // returned that could do it later.
        EXPECT_EQ(probe.liveObjects, 0);
    }

    probe.Reset();
    // Saved before any call is set to throw, so the state itself is good and the failure below
    // comes from taking it.
    const std::string saved = ToXml(*bundle.Load());
    probe.settings.throwingCalls = {"setState component", "terminate component", "ModuleExit"};
    {
        const Testing::CRecordedHostingLog log;
        auto plugin = bundle.Load();
        ASSERT_TRUE(plugin);
        EXPECT_FALSE(FromXml(*plugin, saved));
        EXPECT_THAT(log.GetLines(), testing::ElementsAre(testing::HasSubstr("\"Test Effect\": " + std::string(kThrew) +
                                                                            "while it took its stored state.")));
        // Closed while the log still records. The plug-in throws here too, but its objects must be
        // released all the same.
        plugin.reset();
        EXPECT_THAT(log.GetLines().back(), testing::HasSubstr(std::string(kThrew) + "while it was closed."));
        EXPECT_EQ(probe.liveObjects, 0);
    }

    probe.Reset();
    auto plugin = bundle.Load();
    plugin->GetAudioProcessor().Init(48000, {.maxBlockSize = 64});
    plugin->GetAudioProcessor().Start();
    // Set after Init and Start, so the plug-in is running normally when it begins to throw.
    probe.settings.throwingCalls = {"process", "getParamNormalized"};
    // A block during which the plug-in threw can't be relied on, so the host replaces what was
    // already written with silence.
    EXPECT_EQ(RenderOne(plugin->GetAudioProcessor()), 0) << "the plug-in wrote its block, but failed";
    // A value that can't be read is answered as 0, and the exception doesn't reach the caller.
    EXPECT_EQ(plugin->GetAudioProcessor().GetParams()[0].GetValue(), 0);
}
