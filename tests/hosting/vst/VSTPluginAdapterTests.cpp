/*
 * Checks what the adapter makes of a loaded plug-in: its product information and category, its
 * programs as presets, its stored state, its shutdown and whether it has an editor. Settings()
 * shapes the plug-in before each Load(), and TakeCalls() returns the calls received since it was
 * last asked, so a test often calls it once just to drop those made while loading. Much here
 * depends on when the plug-in is called, because choosing a program can change its sound.
 */
#include "hosting/vst/VSTPluginAdapter.h"

#include "foundation/serialization/MemDataObject.h"
#include "tests/hosting/RecordedHostingLog.h"
#include "tests/hosting/vst/VSTTestSupport.h"
#include "tests/support/EventCounter.h"
#include "tests/support/main/ScopedVariable.h"

#include <gmock/gmock.h>

namespace Quarx::Audio::VSTHost {
namespace {

using namespace Platform::VST;
using Testing::TestPlugin;

class VSTPluginAdapter : public Testing::CTestPluginTest {};

TEST_F(VSTPluginAdapter, DescribesThePlugin) {
    const auto adapter = Load();
    const auto& info = adapter->GetProductInfo();
    EXPECT_STREQ(info.GetName(), "Test Gain");
    EXPECT_STREQ(info.GetManufacturer(), "Test Vendor");
    // The same text as the manufacturer, since the vendor name is used for both.
    EXPECT_STREQ(info.GetCopyright(), "Test Vendor");
    EXPECT_STREQ(info.GetDescription(), "Test Product");
    EXPECT_EQ(adapter->GetUniqueID(), Settings().uniqueID);
    EXPECT_FALSE(adapter->GetEditor());

    // A plug-in that gives an empty name takes that of its folder, so it is never shown without
    // one.
    Settings().name = "";
    const Testing::CTemporaryFolder folder;
    const auto unnamed = InstantiateVSTPlugin(Testing::MakeTestBundle(folder, "Fallback").c_str(), 0);
    EXPECT_STREQ(unnamed->GetProductInfo().GetName(), "Fallback");
}

// The synth flag outweighs the category: an effect gives 2, but 7 when it is flagged as a synth. A
// number outside the known categories, such as -3, falls back to 11.
TEST_F(VSTPluginAdapter, TakesOverTheCategory) {
    const struct {
        std::int32_t category;
        bool synth;
        int code;
    } cases[] = {{kPlugCategUnknown, false, 10}, {kPlugCategEffect, false, 2},    {kPlugCategSynth, false, 7},
                 {kPlugCategAnalysis, false, 0}, {kPlugCategMastering, false, 1}, {kPlugCategRoomFx, false, 11},
                 {kPlugCategShell, false, 11},   {kPlugCategGenerator, false, 8}, {-3, false, 11},
                 {kPlugCategEffect, true, 7}};
    for (const auto& [category, synth, code] : cases) {
        Settings().category = category;
        Settings().synth = synth;
        EXPECT_EQ(Load()->GetProductInfo().GetCategory(), code) << category << synth;
    }
}

TEST_F(VSTPluginAdapter, PublishesTheProgramsAsPresets) {
    Settings().programs = 0;
    EXPECT_EQ(Load()->GetPresets().GetCount(), 0);

    Settings().programs = 3;
    const auto adapter = Load();
    auto& presets = adapter->GetPresets();
    ASSERT_EQ(presets.GetCount(), 3);
    EXPECT_STREQ(presets[2].GetName(), "Program 2");
    TakeCalls();
    EXPECT_TRUE(presets[1].Apply());
    EXPECT_EQ(TakeCalls(), "program 1");
    // Index 5 lies past the three programs, and the preset after it has no plug-in at all. Both
    // must refuse to apply, and a name out of range is empty.
    EXPECT_FALSE(CVSTPreset(5, TestPlugin().lastEffect).Apply());
    EXPECT_FALSE(CVSTPreset().Apply());
    EXPECT_STREQ(CVSTPreset(7, TestPlugin().lastEffect).GetName(), "");
}

TEST_F(VSTPluginAdapter, NamesTheProgramsThatItMustChooseOnceAtLoadAndNeverChoosesOneLater) {
    Settings().indexedProgramNames = false;
    // Choosing a program now overwrites the parameter values, so a program chosen at the wrong
    // moment would show up as a changed value.
    Settings().programsLoadParams = true;
    auto adapter = Load();
    // Each of the three programs is chosen once to read its name, and then program 0 again, so
    // that the plug-in starts with the program it had.
    EXPECT_EQ(TakeCalls(), "open program 0 program 1 program 2 program 0") << "named before it first plays";
    auto& presets = adapter->GetPresets();
    auto& params = adapter->GetAudioProcessor().GetParams();
    adapter->GetAudioProcessor().Init(44100, {.maxBlockSize = 64});
    ASSERT_TRUE(presets[1].Apply());
    params[1].SetValue(0.75);
    // Attached after SetValue, so the event of that change is not counted and any count above 0
    // would come from reading the names.
    Testing::CEventCounter changes(params[1].GetValueChangedEvent());
    TakeCalls();

    for (const int index : {0, 1, 2})
        EXPECT_EQ(presets[index].GetName(), "Program " + std::to_string(index)) << index;
    EXPECT_EQ(TakeCalls(), "") << "no program is chosen while the plug-in plays";
    EXPECT_FLOAT_EQ(params[1].GetValue(), 0.75f);
    EXPECT_EQ(changes.Take(), 0);
    EXPECT_STREQ(CVSTPreset(7, TestPlugin().lastEffect).GetName(), "");
}

TEST_F(VSTPluginAdapter, TakesProgramNamesLongerThanTheInterfaceAllowsWhole) {
    // Far more than the 24 characters that the VST 2 interface allows for a program name. Plug-ins
    // do exceed it, so the host needs a larger buffer than the interface asks for.
    Settings().programNameLength = 200;
    // Names are read in two ways, by index or by choosing the program, and neither may cut them
    // short.
    for (const bool indexed : {true, false}) {
        Settings().indexedProgramNames = indexed;
        const auto adapter = Load();
        for (const int index : {0, 2})
            EXPECT_EQ(std::string(adapter->GetPresets()[index].GetName()).size(), 200u) << indexed << index;
        Serialization::CMemDataObject state;
        ASSERT_TRUE(adapter->SerializeTo(state));
        Core::CCharString current;
        // The state stores the name of the current program, which is read separately from the
        // preset names and must be whole as well.
        ASSERT_TRUE(state.ReadText("programName", current));
        EXPECT_EQ(current.View().size(), 200u) << indexed;
    }
}

TEST_F(VSTPluginAdapter, StopsAResumedPluginBeforeClosingIt) {
    auto adapter = Load();
    // Init leaves the plug-in resumed, which is why destroying the adapter has to suspend it
    // before the close.
    adapter->GetAudioProcessor().Init(44100, {});
    TakeCalls();
    adapter.reset();
    EXPECT_EQ(TakeCalls(), "suspend close");
    EXPECT_EQ(TestPlugin().liveInstances, 0);
}

// Whether an editor is made with GTK 2 is told by the plug-in's libraries; a plug-in whose libraries cannot be checked
// within the search's bound, here for the thousands of folders that the loader would try for each, has no editor.
TEST_F(VSTPluginAdapter, APluginWhoseLibrariesCannotAllBeCheckedIsHostedWithoutItsEditor) {
    Settings().editor = true;
    std::string folders;
    // 20000 folders exceed the bound of 16384 steps even for a single library that is looked up in
    // each of them. The folders do not exist, so none of them can end the search early.
    for (int index = 0; index < 20000; ++index)
        folders += (index ? ":/nonexistent/" : "/nonexistent/") + std::to_string(index);
    // The variable is changed only for the length of this test, and has to be set before Load(),
    // which does the search.
    const Testing::CScopedVariable libraryPath("LD_LIBRARY_PATH", folders);
    const Testing::CRecordedHostingLog log;
    const auto adapter = Load();
    // The plug-in itself must still load; only its editor, which it does have, is withheld.
    ASSERT_TRUE(adapter);
    EXPECT_FALSE(adapter->GetEditor());
    EXPECT_THAT(log.GetLines(), testing::ElementsAre(testing::HasSubstr(
                                    "its libraries were not all checked, since finding its libraries takes more than "
                                    "16384 steps, so it is not known whether its editor is made with GTK 2")));
}

} // namespace
} // namespace Quarx::Audio::VSTHost
