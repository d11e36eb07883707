/*
 * Drives a plug-in property value through storing, reading back, relocating, comparing and
 * configuring, and checks what it keeps when the plug-in can't be loaded. The fixture offers a
 * temporary folder to a value through host options, so a bundle made in that folder is stored by
 * its relative path. ToXml and ReadXml carry the text of one value into another, which shows what
 * survives without the first. Settings, recorded calls and the instance count belong to one
 * control shared by the tests, so a setting must be changed before the load that should see it.
 */
#include "hosting/vst/VSTPluginPropertyValue.h"

#include "datamodel/objects/CaptureString.h"
#include "foundation/core/TextFunctions.h"
#include "hosting/tables/ParamsMappingTable.h"
#include "hosting/vst/VSTPluginAdapter.h"
#include "tests/hosting/vst/VSTTestSupport.h"
#include "tests/support/main/ScopedVariable.h"

#include <filesystem>

namespace Quarx::Audio::VSTHost {
namespace {

using Testing::CTemporaryFolder;
using Testing::ReadXml;
using Testing::TestPlugin;
using Testing::TestPluginPath;
using Testing::TestPluginSettings;
using Testing::ToXml;

/// Host options that offer one folder of plug-ins under one name.
class COptions : public Runtime::INamedObjectsFactory {
public:
    COptions(std::string name, std::string folder) : m_name(std::move(name)), m_folder(std::move(folder)) {}

    // Answers only when the name and the interface both match, and otherwise gives null. The cast
    // to the interface comes before the conversion to void*, since the caller can turn the pointer
    // back only into the type it was made from.
    void* CreateNamedObject(const char* name, const char* interfaceId) override {
        if (m_name != name || !Core::SafeStrEqual(interfaceId, Runtime::TypeId<DataModel::ICaptureString>()))
            return nullptr;
        return static_cast<DataModel::ICaptureString*>(new DataModel::Objects::CCaptureString(m_folder.c_str()));
    }

private:
    std::string m_name;
    std::string m_folder;
};

class VSTPluginPropertyValue : public Testing::CTestPluginTest {
protected:
    /// A value that finds its plug-ins in the temporary folder.
    CVSTPluginPropertyValue MakeValue() const {
        CVSTPluginPropertyValue value;
        // These options are gone when the function returns, so the value has to take the folder
        // during ConnectPreferences.
        COptions options("vst_plugins_path", m_folder.Path());
        value.ConnectPreferences(options);
        return value;
    }

    // The value must hold a loaded plug-in: GetPlugin is empty for a missing one, so tests check
    // the load before they call this.
    static double GetParam(const CVSTPluginPropertyValue& value, int index) {
        return value.GetPlugin()->Get()->GetAudioProcessor().GetConstParams()[index].GetValue();
    }

    static void SetParam(const CVSTPluginPropertyValue& value, int index, double to) {
        value.GetPlugin()->Get()->GetAudioProcessor().SetParamValue(index, to);
    }

    CTemporaryFolder m_folder;
};

TEST_F(VSTPluginPropertyValue, StoresPathsWithinTheFolderRelativeAndWithoutExtension) {
    std::filesystem::create_directories(m_folder.Path("Sub"));
    const std::string inside = Testing::MakeTestBundle(m_folder, "Sub/Gain");
    CVSTPluginPropertyValue value = MakeValue();
    // With 0 as the wanted ID the value takes over the one that the plug-in reports, as the next
    // check shows.
    ASSERT_TRUE(value.LoadPlugin(inside.c_str(), 0));
    EXPECT_EQ(value.GetPluginID(), Settings().uniqueID);
    const std::string xml = ToXml(value);
    // The bundle is "Sub/Gain.vst" below the folder: both the folder and the extension are
    // dropped, which leaves "Sub/Gain".
    EXPECT_NE(xml.find("path=\"Sub/Gain\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("type=\"vst\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("plugin" + std::to_string(Settings().uniqueID)), std::string::npos) << xml;

    CVSTPluginPropertyValue restored = MakeValue();
    EXPECT_TRUE(ReadXml(restored, xml));
    // Reading goes the other way: the folder and ".vst" are put back, and the full path of the
    // bundle returns.
    EXPECT_STREQ(restored.GetPath(), inside.c_str());
    EXPECT_TRUE(restored.GetPlugin());

    // With no options connected there is no host folder to be relative to, so the path stays
    // absolute and loses only its extension.
    CVSTPluginPropertyValue unconnected;
    ASSERT_TRUE(unconnected.LoadPlugin(inside.c_str(), 0));
    const std::string absolute = ToXml(unconnected);
    EXPECT_NE(absolute.find("path=\"" + m_folder.Path("Sub/Gain") + "\""), std::string::npos) << absolute;
}

TEST_F(VSTPluginPropertyValue, FindsTheFolderInTheHostsOptions) {
    const struct {
        const char* name;
        std::string folder;
    } cases[] = {
        {"vst_plugins_path", "/Volumes/VST"}, {"vst_plugins_path_x86", "/Volumes/Old//VST"}, {"other", "/usr/lib/vst"}};
    for (const auto& [name, folder] : cases) {
        CVSTPluginPropertyValue value;
        COptions options(name, folder);
        value.ConnectPreferences(options);
        // The doubled slash of the second case comes back as a single one. The third case expects
        // "/usr/lib/vst", the same folder that GetDefaultVSTFolder gives below.
        EXPECT_STREQ(value.GetVSTFolder(), folder == "/Volumes/Old//VST" ? "/Volumes/Old/VST" : folder.c_str());
    }
    EXPECT_STREQ(GetDefaultVSTFolder(), "/usr/lib/vst");
}

TEST_F(VSTPluginPropertyValue, WithoutTheHostsFolderAStoredPathIsLookedForInTheSystemsFolders) {
    const std::string path = Testing::MakeTestBundle(m_folder, "Gain");
    std::string xml;
    {
        // Written with the host's folder, so that the stored path is only "Gain" and says nothing
        // of where the bundle lies.
        CVSTPluginPropertyValue value = MakeValue();
        ASSERT_TRUE(value.LoadPlugin(path.c_str(), 0));
        xml = ToXml(value);
    }
    ASSERT_NE(xml.find("path=\"Gain\""), std::string::npos) << xml;
    const Testing::CScopedVariable named("VST_PATH", m_folder.Path());
    // Cleared for the length of the test, so that the setting of the machine it runs on can't
    // affect the search.
    const Testing::CScopedVariable linuxNamed("LXVST_PATH", std::nullopt);
    CVSTPluginPropertyValue unconnected;
    EXPECT_TRUE(ReadXml(unconnected, xml));
    EXPECT_STREQ(unconnected.GetPath(), path.c_str());
    EXPECT_TRUE(unconnected.GetPlugin());
    // Only the first entry is checked, because other folders may follow the one from the variable.
    EXPECT_EQ(unconnected.GetSearchFolders().front(), m_folder.Path());
    // VST_PATH is still set here, yet the list has exactly one entry: with a folder from the host,
    // the system's folders are not appended.
    EXPECT_EQ(MakeValue().GetSearchFolders(), std::vector<std::string>{m_folder.Path()})
        << "the host's folder overrides";
}

TEST_F(VSTPluginPropertyValue, KeepsTheStateOfAMissingPluginAndRelocateBringsItBack) {
    const std::string path = Testing::MakeTestBundle(m_folder, "Gain");
    std::string xml;
    {
        CVSTPluginPropertyValue value = MakeValue();
        ASSERT_TRUE(value.LoadPlugin(path.c_str(), 0));
        SetParam(value, 1, 0.75);
        xml = ToXml(value);
    }
    // The value above went out of scope first, so the bundle is removed when nothing has it loaded
    // any more.
    std::filesystem::remove_all(path);

    CVSTPluginPropertyValue missing = MakeValue();
    // Reading succeeds although the file is gone. The result tells that the record was taken, not
    // that there is a plug-in; GetPlugin answers that.
    EXPECT_TRUE(ReadXml(missing, xml));
    EXPECT_FALSE(missing.GetPlugin());
    EXPECT_STREQ(missing.GetPluginName(), "Test Gain");
    // Saving a document while a plug-in is missing must not lose anything, so the text has to come
    // out identical, from a copy as well.
    EXPECT_EQ(ToXml(missing), xml);
    const std::unique_ptr<DataModel::Objects::IDynamicPropertyValue> copy(missing.Clone());
    EXPECT_EQ(ToXml(*copy), xml);

    // Two attempts that must fail and leave the kept state alone: first a path with nothing there,
    // then a plug-in whose ID is 42 and not the stored one.
    EXPECT_FALSE(missing.Relocate(m_folder.Path("Nowhere.vst").c_str()));
    Settings().uniqueID = 42;
    EXPECT_FALSE(missing.Relocate(TestPluginPath()));
    // A refused plug-in may not stay open: no instance is left after the failed attempt.
    EXPECT_EQ(TestPlugin().liveInstances, 0);
    Settings().uniqueID = TestPluginSettings().uniqueID;
    ASSERT_TRUE(missing.Relocate(TestPluginPath()));
    // The 0.75 set before the bundle vanished reaches the new instance, even after two failed
    // attempts.
    EXPECT_FLOAT_EQ(GetParam(missing, 1), 0.75f);
    EXPECT_STREQ(missing.GetPath(), TestPluginPath());
}

TEST_F(VSTPluginPropertyValue, AFileThatIsNoPluginLeavesTheValueMissingWithItsState) {
    CVSTPluginPropertyValue value = MakeValue();
    ASSERT_TRUE(value.LoadPlugin(TestPluginPath(), 0));
    SetParam(value, 2, 0.5);
    const std::string text = m_folder.Write("Broken.vst", "no code");
    // The ID stays the same while the file can't be loaded, so the value turns into a missing one
    // that still carries the name and parameters of the instance it had.
    EXPECT_FALSE(value.LoadPlugin(text.c_str(), Settings().uniqueID));
    EXPECT_STREQ(value.GetPluginName(), "Test Gain");
    EXPECT_NE(ToXml(value).find("p2=\"0.5\""), std::string::npos) << ToXml(value);

    // Loading a working file under the same ID gives the kept parameters to the new instance.
    ASSERT_TRUE(value.LoadPlugin(TestPluginPath(), Settings().uniqueID));
    EXPECT_FLOAT_EQ(GetParam(value, 2), 0.5f);
}

TEST_F(VSTPluginPropertyValue, ALoadedValueDiffersFromTheMissingOneOfTheSameFile) {
    const std::string path = Testing::MakeTestBundle(m_folder, "Gain");
    // Declared outside the block, as it has to outlive the loaded value whose text it reads.
    CVSTPluginPropertyValue missing = MakeValue();
    {
        CVSTPluginPropertyValue loaded = MakeValue();
        ASSERT_TRUE(loaded.LoadPlugin(path.c_str(), 0));
        const std::unique_ptr<DataModel::Objects::IDynamicPropertyValue> copy(loaded.Clone());
        EXPECT_TRUE(loaded.IsEqual(*copy));
        const std::string xml = ToXml(loaded);
        // The bundle holds a link to the test plug-in, and remove_all deletes the link and not its
        // target, so the same bundle can be made again below.
        std::filesystem::remove_all(path);
        ReadXml(missing, xml);
    }
    ASSERT_FALSE(missing.GetPlugin());

    Testing::MakeTestBundle(m_folder, "Gain");
    CVSTPluginPropertyValue fresh = MakeValue();
    // Path and ID now agree with those of the missing value, which leaves being loaded as the
    // difference that IsEqual must notice, whichever side it is asked from.
    ASSERT_TRUE(fresh.LoadPlugin(path.c_str(), missing.GetPluginID()));
    EXPECT_STREQ(fresh.GetPath(), missing.GetPath());
    EXPECT_FALSE(fresh.IsEqual(missing));
    EXPECT_FALSE(missing.IsEqual(fresh));
    EXPECT_TRUE(CVSTPluginPropertyValue().IsEqual(CVSTPluginPropertyValue()));
    // An object of another class is a valid argument and simply not equal.
    EXPECT_FALSE(fresh.IsEqual(PluginHost::CParamsMappingTable()));
}

TEST_F(VSTPluginPropertyValue, ReadingTheSamePluginOnlyRestoresItsState) {
    CVSTPluginPropertyValue value = MakeValue();
    ASSERT_TRUE(value.LoadPlugin(TestPluginPath(), 0));
    SetParam(value, 3, 0.5);
    const std::string xml = ToXml(value);
    SetParam(value, 3, 0.25);
    const auto* plugin = value.GetPlugin()->Get();
    EXPECT_TRUE(ReadXml(value, xml));
    // The same instance must still be there: a read that loaded the plug-in anew would also
    // restore 0.5, but only the pointer tells the two apart.
    EXPECT_EQ(value.GetPlugin()->Get(), plugin);
    EXPECT_FLOAT_EQ(GetParam(value, 3), 0.5f);

    const std::string unsaved = Testing::MakeTestBundle(m_folder, "Other");
    CVSTPluginPropertyValue other = MakeValue();
    ASSERT_TRUE(other.LoadPlugin(unsaved.c_str(), 0));
    std::string withoutState = ToXml(other);
    // The 14 characters are the length of savedState="1". If the text lacked it, find would give
    // npos and replace would throw.
    withoutState.replace(withoutState.find("savedState=\"1\""), 14, "savedState=\"0\"");
    SetParam(other, 3, 0.125);
    EXPECT_TRUE(ReadXml(other, withoutState));
    // A record marked as having no saved state leaves the running plug-in alone, so the later
    // 0.125 stays.
    EXPECT_FLOAT_EQ(GetParam(other, 3), 0.125f);
}

TEST_F(VSTPluginPropertyValue, ConfiguresItsPluginForTheHostsSettingsAndMap) {
    CVSTPluginPropertyValue value = MakeValue();
    const DSP::CAudioInitSettings settings{.sampleRate = 48000, .maxBlockSize = 256};
    // Set before there is a plug-in: the value has to remember the settings and apply them when it
    // loads one.
    value.SetAudioInitConfig(settings);
    ASSERT_TRUE(value.LoadPlugin(TestPluginPath(), 0));
    EXPECT_EQ(TakeCalls(), "open rate 48000 block 256 arrangement resume");
    EXPECT_EQ(TestPlugin().arrangementChannels, (std::vector<std::int32_t>{2, 2}));

    value.SetAudioInitConfig(settings);
    // Settings equal to the current ones cause no calls, so the plug-in isn't interrupted for
    // nothing.
    EXPECT_EQ(TakeCalls(), "");
    DSP::CProcessorIOMap map;
    map.SetInputsCount(1);
    // TakeCalls empties only the list of calls, so the channels recorded during the load are
    // cleared by hand.
    TestPlugin().arrangementChannels.clear();
    value.SetIOMap(map);
    // A running plug-in is suspended before it is set up again and resumed last. The map changes
    // only the inputs, so the channels go from 2 in and 2 out to 1 in and 2 out.
    EXPECT_EQ(TakeCalls(), "suspend rate 48000 block 256 arrangement resume");
    EXPECT_EQ(TestPlugin().arrangementChannels, (std::vector<std::int32_t>{1, 2}));
}

TEST_F(VSTPluginPropertyValue, IsNamedByItsPluginOrItsFile) {
    CVSTPluginPropertyValue value;
    EXPECT_FALSE(value.LoadPlugin("/a/b/Thing.vst", 5));
    // Nothing was ever loaded, so the name comes from the path "/a/b/Thing.vst" without its folder
    // and extension.
    EXPECT_STREQ(value.GetPluginName(), "Thing");
    ASSERT_TRUE(value.LoadPlugin(TestPluginPath(), 0));
    EXPECT_STREQ(value.GetPluginName(), "Test Gain");
}

TEST_F(VSTPluginPropertyValue, IsMadeByTheRegistryForBothInterfaces) {
    const char* classId = Runtime::TypeId<CVSTPluginPropertyValue>();
    // Written out as a literal, so that a change of the class ID can't pass unnoticed.
    EXPECT_STREQ(classId, "{37B3E375-2258-4189-8507-350088B68F4C}");
    EXPECT_TRUE(Runtime::CreateObject<DataModel::Objects::IDynamicPropertyValue>(classId));
    EXPECT_TRUE(Runtime::CreateObject<PluginHost::IAudioPluginPropertyValue>(classId));
    // The registry gives nothing for an interface that the class does not offer.
    EXPECT_FALSE(Runtime::CreateObject<Plugin::IAudioPlugin>(classId));
}

} // namespace
} // namespace Quarx::Audio::VSTHost
