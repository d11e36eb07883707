/*
 * Follows a slot's plug-in from the file panel to the undo history and the clipboard. Files are
 * written or moved in a folder of the test's own, queued as the panel's answers and loaded through
 * the menu, and failures are read from the alerts and the slot's values. States are saved from one
 * instance and loaded into another to show which paths a state may load from. Changes to
 * parameters reach the history and the skin only with a tick, so ticks mark what is counted.
 */
#include "gui/clipboard/Clipboard.h"
#include "gui/clipboard/ObjectClipboard.h"
#include "hosting/action/IndexList.h"
#include "platform/system/UserFolders.h"
#include "tests/hosting/action/HostingProduct.h"
#include "tests/support/EventCounter.h"
#include "tests/support/main/ScopedVariable.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <thread>

namespace Quarx::Testing {
namespace {

using namespace Audio::PluginHost;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Entry = CParamsMappingTable::PluginParamIndex;

struct Loading : SHostingTest {};

TEST_F(Loading, AShellOfOnePluginGivesThatPluginWithoutAsking) {
    // A shell with a single plug-in leaves nothing to choose, so no question may appear.
    Settings().shell = {{0x4f6e6531, "Only One"}};
    auto instance = Open();
    LoadTestPlugin(*instance);
    // The plug-in asks for the identifier while its entry point runs, so the host must have it
    // ready before making the call.
    EXPECT_EQ(TestPlugin().shellIDDuringEntry, 0x4f6e6531);
    EXPECT_EQ(Value(*instance, "slot1.loaded"), 1);
    EXPECT_THAT(TakeAlerts(), IsEmpty());
}

TEST_F(Loading, ThePanelStartsInTheFirstPluginFolderThatExistsAndOffersTheOthersAsPlaces) {
    const std::string home = Platform::GetUserFolder(Platform::EUserFolder::kHome);
    std::filesystem::create_directories(home + "/.vst");
    std::filesystem::create_directories(home + "/.vst3");
    // The first folder named does not exist, so the panel has to pass over it and start in the
    // second.
    const CScopedVariable named("VST_PATH", bundles.Path("missing") + ":" + bundles.Path());
    // The variable is unset so that folders from the environment of the machine running the tests
    // do not get among the places.
    const CScopedVariable linuxNamed("LXVST_PATH", std::nullopt);
    // The system's folders differ between machines, so the expected places are limited to those
    // present here.
    const auto existing = [](std::vector<std::string> folders) {
        std::erase_if(folders, [](const std::string& folder) { return !std::filesystem::is_directory(folder); });
        return folders;
    };
    std::vector<std::string> places = existing({"/usr/lib/lxvst", "/usr/lib/vst"});
    places.push_back(home + "/.vst");

    auto instance = Open();
    // No file is queued, since only the folder and places the panel was given matter.
    Choose(*instance, "Slot1", {"Load VST..."});
    EXPECT_EQ(panels.GetShown().back().folder, bundles.Path());
    EXPECT_EQ(panels.GetShown().back().places, places);

    instance->Get<DataModel::ICaptureString>("slot1.folder").SetValue("/usr/lib/vst");
    Choose(*instance, "Slot1", {"Load VST..."});
    EXPECT_EQ(panels.GetShown().back().folder, "/usr/lib/vst") << "the skin's folder comes first";
    // The starting folder is not repeated among the places; the one that was the start before now
    // leads the list.
    std::erase(places, "/usr/lib/vst");
    places.insert(places.begin(), bundles.Path());
    EXPECT_EQ(panels.GetShown().back().places, places);

    ActionOf(*instance, "Slot1").LoadVST3Plugin();
    EXPECT_EQ(panels.GetShown().back().folder, "/usr/lib/vst3");
    EXPECT_EQ(panels.GetShown().back().places, existing({"/usr/local/lib/vst3", home + "/.vst3"}));
}

TEST_F(Loading, AFileThatHoldsNoPluginIsReportedAndChangesNothing) {
    auto instance = Open();
    const struct {
        const char* item;
        const char* file;
        const char* panelTitle;
        const char* kind;
    } cases[] = {{"Load VST...", "Foo.vst", "Open VST Plug-In (32-bit)", "VST plug-in."},
                 {"Load AU...", "Bar.component", "Open Audio Unit (32-bit)", "Audio Unit plug-in."}};
    // The file's extension fits the item, but its content does not. The alert gives the name
    // without the extension, so "Foo.vst" appears as "Foo".
    for (const auto& [item, file, panelTitle, kind] : cases) {
        panels.Choose(bundles.Write(file, "not a plug-in"));
        Choose(*instance, "Slot1", {item});
        EXPECT_EQ(panels.GetShown().back().title, panelTitle);
        const std::string name = std::filesystem::path(file).stem();
        EXPECT_THAT(TakeAlerts(), ElementsAre("Error Loading the Plug-In: Could not load \"" + name +
                                              "\"\n\nPlease check that this is a compatible 32-bit " + kind));
        EXPECT_EQ(SlotValue(*instance, 0), nullptr);
        EXPECT_EQ(Text(*instance, "slot1.name"), "No Plug-in");
    }
}

TEST_F(Loading, AnotherPluginClearsTheNameAndTheMappingsOfTheSlot) {
    auto instance = Open();
    LoadTestPlugin(*instance);
    instance->Get<DataModel::ICaptureString>("slot1.custom_name").SetValue("Lead");
    Choose(*instance, "Slot1", {"Params Map", "P1"});
    EXPECT_EQ(Text(*instance, "slot1.name"), "Lead");
    // Both bundles hold the same test plug-in with the same name, so only the address can tell
    // that it was replaced.
    const auto* loaded = SlotValue(*instance, 0)->GetPlugin();

    panels.Choose(MakeTestBundle(bundles, "Other"));
    Choose(*instance, "Slot1", {"Load VST..."});
    EXPECT_NE(SlotValue(*instance, 0)->GetPlugin(), loaded);
    EXPECT_EQ(Text(*instance, "slot1.custom_name"), "");
    EXPECT_EQ(Text(*instance, "slot1.name"), "Test Gain");
    // The control stays in the list with no parameter assigned: a default entry stands for a free
    // control.
    EXPECT_THAT(MapOf(*instance), ElementsAre(Entry()));
}

TEST_F(Loading, AMissingPluginExplainsItselfAndCanBeRelocated) {
    auto instance = Open();
    LoadTestPlugin(*instance);
    const std::string state = instance->SaveState();
    // The bundle moves after the state is saved, so the path in the state leads nowhere.
    std::filesystem::rename(bundle, bundles.Path("Moved.vst"));

    auto restored = Open();
    ASSERT_TRUE(restored->LoadState(state));
    Tick();
    EXPECT_EQ(Text(*restored, "slot1.name"), "Plug-In Missing!");
    EXPECT_EQ(Value(*restored, "slot1.error"), 1);
    EXPECT_EQ(Value(*restored, "slot1.loaded"), 0);
    EXPECT_EQ(Value(*restored, "slot1.bypass"), 0);
    // A missing plug-in still counts as something in the slot: it can be explained, relocated or
    // removed, but not bypassed.
    EXPECT_EQ(MenuOf(*restored, "Slot1"),
              "More Info, Relocate..., (Bypass), -, Load VST..., Load AU..., (Paste), (Paste with Map), "
              "No Plug-in, -, *Track Undo");

    Choose(*restored, "Slot1", {"More Info"});
    const auto alerts = TakeAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_THAT(alerts[0], HasSubstr("Error Loading Test Gain: Could not load the following plug-in:\n" + bundle));
    EXPECT_THAT(alerts[0], HasSubstr("verify your vst plug-ins directory in the preferences."));

    // Two files are queued for one choice of Relocate. The broken one raises the alert, then the
    // panel comes up again and takes the moved bundle.
    panels.Choose(bundles.Write("Broken.vst", ""));
    panels.Choose(bundles.Path("Moved.vst"));
    Choose(*restored, "Slot1", {"Relocate..."});
    EXPECT_THAT(TakeAlerts(), ElementsAre(HasSubstr("Error Relocating the Plug-In: Could not reload \"Test Gain "
                                                    "(32-bit)\" from this file.")));
    EXPECT_EQ(Value(*restored, "slot1.loaded"), 1);
    EXPECT_EQ(Text(*restored, "slot1.name"), "Test Gain");
}

// A file panel loads from anywhere, but a state loads only from the plug-in folders, or what the user chose in this
// process; the refused plug-in is missing and says why.
TEST_F(Loading, AStateLoadsNoPluginFromOutsideThePluginFoldersThatTheUserDidNotChoose) {
    auto instance = Open();
    // Choosing the bundle in the panel is what permits its path for later states.
    panels.Choose(MakeTestBundle(bundles, "Chosen"));
    Choose(*instance, "Slot1", {"Load VST..."});
    ASSERT_EQ(Value(*instance, "slot1.loaded"), 1);
    const std::string chosen = instance->SaveState();
    const std::string never = MakeTestBundle(bundles, "Never");
    std::string other = chosen;
    // The search goes on from the same position after each replacement. It ends because the new
    // word does not contain the old one.
    for (std::size_t at = other.find("Chosen"); at != std::string::npos; at = other.find("Chosen", at))
        other.replace(at, 6, "Never");

    auto restored = Open();
    // The first instance still has its plug-in loaded, so the count is compared with this one and
    // not with zero.
    const int instances = TestPlugin().liveInstances;
    ASSERT_TRUE(restored->LoadState(other));
    Tick();
    // The refusal comes before the plug-in is created, not after a look at it.
    EXPECT_EQ(TestPlugin().liveInstances, instances);
    EXPECT_EQ(Text(*restored, "slot1.name"), "Plug-In Missing!");
    EXPECT_EQ(Value(*restored, "slot1.error"), 1);
    Choose(*restored, "Slot1", {"More Info"});
    const auto alerts = TakeAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_THAT(alerts[0], HasSubstr("Could not load the following plug-in:\n" + never +
                                     ": not loaded, since it lies outside the plug-in folders"));
    EXPECT_THAT(alerts[0], HasSubstr(folders.Root().Path("home/.vst")));
    // A refused plug-in's data is kept as it came, so saving the project again loses nothing.
    EXPECT_EQ(restored->SaveState(), other);

    // The permission belongs to the process, not to the instance where the file was chosen, so
    // this instance may load it too.
    ASSERT_TRUE(restored->LoadState(chosen));
    Tick();
    EXPECT_EQ(Value(*restored, "slot1.loaded"), 1);
}

TEST_F(Loading, FiveChangesInOneGestureMakeOneUndoStep) {
    auto instance = Open();
    LoadTestPlugin(*instance);
    // The changes made by loading are settled before the counting starts.
    Tick();
    CEventCounter steps(instance->History().GetHistoryChangedEvent());
    DataModel::ICaptureParam& gain = HostedParam(*instance, 0, 0);
    // Capture opens the gesture and Release closes it. The five values between them are joined
    // into one step, which appears after the release.
    gain.Capture();
    for (const double value : {0.1, 0.2, 0.3, 0.4, 0.5})
        gain.SetValue(value);
    Tick();
    EXPECT_EQ(steps.Take(), 0) << "not while the gesture lasts";
    gain.Release();
    Tick();
    EXPECT_EQ(steps.Take(), 1);
    EXPECT_TRUE(instance->IsModified());

    // The item is a switch. With it off, the same kind of gesture leaves no step in the history.
    Choose(*instance, "Slot1", {"Track Undo"});
    EXPECT_EQ(Value(*instance, "slot1.undo"), 0);
    EXPECT_THAT(MenuOf(*instance, "Slot1"), HasSubstr(", Track Undo"));
    gain.Capture();
    gain.SetValue(0.7);
    gain.Release();
    Tick();
    EXPECT_EQ(steps.Take(), 0);
}

TEST_F(Loading, ChangesStillOnTheirWayWhenTheSkinGoesDoNothing) {
    auto instance = Open();
    LoadTestPlugin(*instance);
    Choose(*instance, "Slot1", {"Params Map", "Learn Mode (Off)"});
    Choose(*instance, "Slot1", {"Params Map", "Gain"});
    // The changes come from another thread, which is joined before the skin closes. They have all
    // been made by then but wait for a tick of this thread.
    std::thread([&] {
        DataModel::ICaptureParam& param = HostedParam(*instance, 0, 1);
        param.Capture();
        param.SetValue(0.3);
        param.Release();
        HostedParam(*instance, 0, 0).SetValue(0.4);
    }).join();
    // The skin closes first and the tick delivers the waiting changes afterwards, so anything that
    // still pointed into the skin would be used after its end.
    instance->Core().GetGUI()->Close();
    Tick();
    EXPECT_THAT(TakeAlerts(), IsEmpty());
}

// The map is added to what the clipboard already holds and does not replace it, so a test can put
// it beside a copied plug-in or clear the clipboard first.
struct Clipboard : SHostingTest {
    static void PutMap(std::vector<int> items) {
        CIndexList list("item");
        list.items = std::move(items);
        Serialization::CObjectClipboard(System::CClipboard::GetInstance()).CopyObject(list, nullptr, "PluginParamsMap");
    }
};

TEST_F(Clipboard, CutLeavesTheSlotEmptyAndPasteWithoutAMapClearsTheName) {
    auto instance = Open();
    LoadTestPlugin(*instance);
    Choose(*instance, "Slot1", {"Params Map", "P2"});
    Choose(*instance, "Slot1", {"Cut"});
    EXPECT_EQ(Text(*instance, "slot1.name"), "No Plug-in");
    EXPECT_THAT(MapOf(*instance), ElementsAre(Entry()));
    EXPECT_EQ(MenuOf(*instance, "Slot1"), "Load VST..., Load AU..., Paste, Paste with Map, -, *Track Undo");

    // The old name shows that a paste overwrites the target's name even when the copied slot had
    // none.
    instance->Get<DataModel::ICaptureString>("slot2.custom_name").SetValue("Old");
    Choose(*instance, "Slot2", {"Paste"});
    EXPECT_EQ(Text(*instance, "slot2.name"), "Test Gain");
    EXPECT_EQ(Text(*instance, "slot2.custom_name"), "") << "the slot had no name to copy";
    // P2 was mapped when the slot was cut, but a plain Paste assigns no control.
    EXPECT_THAT(MapOf(*instance), ElementsAre(Entry()));
}

TEST_F(Clipboard, AFailedPasteWithMapLeavesTheMappingsAlone) {
    auto instance = Open();
    LoadTestPlugin(*instance);
    Choose(*instance, "Slot1", {"Params Map", "P2"});
    // The clipboard now has a map and no plug-in, so the paste has to fail after finding something
    // it could have used.
    System::CClipboard::GetInstance().Clear();
    PutMap({2});
    ActionOf(*instance, "Slot1").PastePluginWithMap();
    // If the old mappings were cleared before the plug-in had been read, this entry would be gone.
    EXPECT_THAT(MapOf(*instance), ElementsAre(Entry(0, 2)));
    EXPECT_EQ(Value(*instance, "slot1.loaded"), 1);
}

TEST_F(Clipboard, DamagedItemsAreBoundedAndNegativeIndexesSkipped) {
    auto instance = Open();
    LoadTestPlugin(*instance);
    Choose(*instance, "Slot1", {"Copy"});
    Core::CCharString nameFormat;
    Serialization::BuildClipboardFormatName(Runtime::TypeId<char*>(), "PluginName", nameFormat);
    // The four bytes carry no terminating null, so the reader must take the length from the
    // clipboard's size.
    System::CClipboard::GetInstance().SetData("Lead", 4, nameFormat);
    // The two negative indexes take up no control: the 2 after them gets the first one, as
    // Entry(1, 2).
    PutMap({-1, -7, 2});

    Choose(*instance, "Slot2", {"Paste with Map"});
    EXPECT_EQ(Text(*instance, "slot2.custom_name"), "Lead");
    EXPECT_THAT(MapOf(*instance), ElementsAre(Entry(1, 2)));
}

} // namespace
} // namespace Quarx::Testing
