/*
 * Checks the data models that a plug-in loads from XML files: one for each instance, and a global
 * and a preferences model shared between instances. The tests write the files first and create the
 * instance afterwards, because it loads them as it starts. Values then move between the models and
 * the core's parameters, which the files address as dsp.input0 for the bypass and dsp.input1 for
 * the gain. The model's state travels with sessions and presets, or in files of its own when
 * shared.
 */
#include "audio/connections/PackageInfo.h"
#include "plugin/settings/AudioPluginDataPath.h"
#include "tests/plugin/CoreTest.h"
#include "tests/support/plugin/ModelAccess.h"

#include <gmock/gmock.h>

namespace Quarx::Audio::Plugin {
namespace {

using DataModel::IConstCaptureParam;

class PluginModel : public CCoreTest {
protected:
    void WriteModel(const std::string& name, const std::string& elements) {
        // The id in the root element is the same as the file's name, so one argument settles both.
        m_folders.Root().Write("data/Model/" + name + ".xml", "<MODEL id='" + name + "'>" + elements + "</MODEL>");
    }

    static IAudioPluginModel& Models(CTestInstance& instance) { return *instance.Connections().GetPluginModel(); }
    static CModelAccess Own(CTestInstance& instance) { return CModelAccess(Models(instance).GetInstanceModel()); }
};

TEST_F(PluginModel, AFormulaMovesTheCoresParameterWithoutAnEditor) {
    // A gain of 2 is over 1.5, so the formula becomes 1, and the link carries that on to the
    // bypass.
    WriteModel("instance", R"(<FORMULA_PARAM id="loud" formula="dsp.input1 > 1.5" max="1"/>
                              <PARAM_LINK from="loud" to="dsp.input0"/>)");
    CTestInstance instance;
    EXPECT_FALSE(instance.Core().IsBypassed());

    instance.Param(kGain).SetValue(2);
    // The result need not have arrived when SetValue returns, so the test waits for it before
    // asking the core.
    Own(instance).Await<IConstCaptureParam>("dsp.input0", [](auto& bypass) { return bypass.GetValue() == 1; });
    EXPECT_TRUE(instance.Core().IsBypassed());
}

TEST_F(PluginModel, AMissingOrBrokenFileLeavesThatModelOutAndThePlugInWorking) {
    // Three different failures: a link to a parameter that does not exist, no file at all for the
    // global model, and XML that breaks off. Each gives a null model, and saving and loading the
    // state still work.
    WriteModel("instance", R"(<PARAM_LINK from="dsp.input1" to="nowhere"/>)");
    WriteModel("preferences", "<PARAM");
    CTestInstance instance;

    EXPECT_EQ(Models(instance).GetInstanceModel(), nullptr);
    EXPECT_EQ(Models(instance).GetGlobalModel(), nullptr);
    EXPECT_EQ(Models(instance).GetPreferencesModel(), nullptr);
    EXPECT_TRUE(instance.LoadState(instance.SaveState()));
}

TEST_F(PluginModel, ItsStateGoesWithSessionsAndPresetsAndOnlyEditsAreReported) {
    WriteModel("instance", R"(<PARAM id="zoom" max="10" default="1" persistent="true"/>)");
    const std::string preset = m_folders.Root().Path("Zoomed.preset");
    CTestInstance first;
    CEventCounter firstChanged(first.Core().GetPluginChangedEvent());
    CEventCounter firstEdited(Models(first).GetEditedEvent());
    Own(first).Set("zoom", 4);
    EXPECT_EQ(firstChanged.Take(), 1);
    EXPECT_EQ(firstEdited.Take(), 1);
    // The preset holds 4, while the session saved later holds 7, so the values below tell which of
    // the two was loaded last.
    ASSERT_TRUE(first.Core().GetPresetsManager().SavePresetFile(preset.c_str()));
    Own(first).Set("zoom", 7);

    CTestInstance second;
    CEventCounter secondChanged(Models(second).GetStateChangedEvent());
    EXPECT_EQ(Own(second).Value("zoom"), 1);
    ASSERT_TRUE(second.LoadState(first.SaveState()));
    EXPECT_EQ(Own(second).Value("zoom"), 7);
    ASSERT_TRUE(second.Core().GetPresetsManager().LoadPresetFile(preset.c_str()));
    EXPECT_EQ(Own(second).Value("zoom"), 4);
    // The counter was connected before both loads, so neither the session nor the preset may be
    // reported as a change.
    EXPECT_EQ(secondChanged.Take(), 0);
}

TEST_F(PluginModel, InstancesShareTwoModelsWhoseStatesOutliveThem) {
    for (const char* name : {"global", "preferences"})
        WriteModel(name, R"(<PARAM id="value" max="10" persistent="true" exposed="true"/>)");
    // Takes in both shared values at once: 10 * 4 + 2 = 42. Setting them through one instance and
    // reading the sum through the other shows that they are shared.
    WriteModel("instance", R"(<FORMULA_PARAM id="both" formula="10 * global.value + preferences.value" max="200"/>)");
    {
        CTestInstance first;
        CTestInstance second;
        Own(first).Set("global.value", 4);
        Own(first).Set("preferences.value", 2);
        EXPECT_EQ(Own(second).Value("both"), 42);
    }

    const CAudioPluginDataPath folders(CPackageInfo(CTestFilter().GetProductInfo().GetManufacturer(), "Test Filter"));
    EXPECT_THAT(ReadFile(folders.GetGlobalDataFile().GetString()), testing::HasSubstr("<Global "));
    // Both earlier instances are gone, so 42 can come only from what was stored for the two
    // models.
    CTestInstance later;
    EXPECT_EQ(Own(later).Value("both"), 42);
}

TEST_F(PluginModel, OffersPreferenceStringsToOtherThreads) {
    WriteModel("preferences", R"(<STRING id="folder" default="/samples" persistent="true"/>)");
    CTestInstance instance;

    // The cast to a reference throws std::bad_cast if the model does not implement this interface.
    const auto factory = dynamic_cast<IPreferencesSource&>(Models(instance)).CreatePreferencesFactory();
    // The caller owns the object it gets. The static_cast checks nothing, so its type and the
    // requested type id must name the same interface.
    const std::unique_ptr<DataModel::IConstCaptureString> folder(static_cast<DataModel::IConstCaptureString*>(
        factory->CreateNamedObject("folder", Runtime::TypeId<DataModel::IConstCaptureString>())));
    ASSERT_TRUE(folder);
    EXPECT_STREQ(folder->GetValue(), "/samples");
}

} // namespace
} // namespace Quarx::Audio::Plugin
