/*
 * Drives a slot through its menu, as a user would, and reads the outcome from the skin's values,
 * the hosted plug-in and the fake file panels and alerts. What the test plug-in should be like is
 * set before it is loaded, and a file or a modal answer is queued before the menu item that needs
 * it. Work that is put off, such as a resize or a restored state, is looked at after a tick. The
 * tests cover loading, pasting, renaming, restoring and texts in broken encodings.
 */
#include "foundation/text/Utf8.h"
#include "gui/clipboard/Clipboard.h"
#include "gui/clipboard/ObjectClipboard.h"
#include "hosting/action/PluginEditorWindow.h"
#include "platform/ui/Application.h"
#include "tests/hosting/action/HostingProduct.h"
#include "tests/support/gui/HostileClipboardOwner.h"

#include <gmock/gmock.h>

namespace Quarx::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Entry = Audio::PluginHost::CParamsMappingTable::PluginParamIndex;

// The suite's tests are in four files.
using LoadAction = SHostingTest;

TEST_F(LoadAction, AnEmptySlotOffersLoadingAndPasting) {
    auto instance = Open();
    ASSERT_THAT(TakeAlerts(), IsEmpty());
    EXPECT_EQ(Text(*instance, "slot1.name"), "No Plug-in");
    EXPECT_EQ(Value(*instance, "slot1.loaded"), 0);
    // In the menu's text an item in parentheses cannot be chosen, a star marks one that is
    // switched on, and a dash is a separator.
    EXPECT_EQ(MenuOf(*instance, "Slot1"), "Load VST..., Load AU..., (Paste), (Paste with Map), -, *Track Undo");
}

// The slot's menu offers Paste while another program holds the clipboard, without asking it; the click asks, within
// the bound of a read, and a paste that found nothing ends without a change, whether the owner ever answers or not.
TEST_F(LoadAction, TheMenuOffersAnotherProgramsClipboardUnaskedAndAPasteOfNothingChangesNothing) {
    auto instance = Open();
    // The owner offers the very format under which a slot's plug-in is copied, so the menu has a
    // reason to show Paste and the click has a reason to ask for data.
    Core::CCharString valueType;
    Serialization::BuildClipboardFormatName(Runtime::TypeId<Audio::PluginHost::IAudioPluginPropertyValue>(), nullptr,
                                            valueType);
    for (const char* mode : {"silent", "targets-only", "incr-stop"}) {
        SCOPED_TRACE(mode);
        // Each round has its own owner, which lives to the end of the round; the next one then
        // takes the clipboard over.
        CHostileOwner owner({mode, valueType.c_str()}, &clock);
        EXPECT_EQ(MenuOf(*instance, "Slot1"), "Load VST..., Load AU..., Paste, Paste with Map, -, *Track Undo");
        EXPECT_EQ(owner.CountRequests(), 0) << "the menu asked the owner";

        // Pasting with the map goes through the read of the plug-in first, so an owner that
        // delivers nothing must leave the slot empty and raise no alert.
        Choose(*instance, "Slot1", {"Paste with Map"});
        EXPECT_TRUE(owner.WasAsked());
        EXPECT_FALSE(owner.WasStopped());
        EXPECT_EQ(Text(*instance, "slot1.name"), "No Plug-in");
        EXPECT_EQ(Value(*instance, "slot1.loaded"), 0);
        EXPECT_THAT(TakeAlerts(), IsEmpty());
    }
    // The last owner has gone, and left the clipboard to nobody: there is nothing to offer.
    User::RunUntil([] { return !System::CClipboard::GetInstance().IsForeign(); });
    EXPECT_EQ(MenuOf(*instance, "Slot1"), "Load VST..., Load AU..., (Paste), (Paste with Map), -, *Track Undo");
}

TEST_F(LoadAction, LoadingFromTheMenuNamesTheSlotAndOpensAWindowThatFollowsTheEditor) {
    // The settings describe the plug-in that is about to be loaded, so they come before the load.
    Settings().editor = true;
    Settings().viewAsParent = true;
    auto instance = Open();
    LoadTestPlugin(*instance);
    ASSERT_THAT(TakeAlerts(), IsEmpty());
    ASSERT_EQ(panels.GetShown().size(), 1u);
    EXPECT_EQ(panels.GetShown()[0].title, "Open VST Plug-In (32-bit)");
    EXPECT_EQ(Text(*instance, "slot1.name"), "Test Gain");
    EXPECT_EQ(Value(*instance, "slot1.loaded"), 1);
    EXPECT_EQ(Value(*instance, "slot1.error"), 0);
    EXPECT_EQ(Value(*instance, "slot1.show"), 1);

    Audio::PluginHost::CPluginEditorWindow* window = Window(*instance);
    ASSERT_TRUE(window && window->IsOpen());
    EXPECT_TRUE(window->IsShown());
    EXPECT_STREQ(window->GetTitle(), "Host - Test Gain");
    EXPECT_EQ(window->GetContentWidget()->GetSize(), (Core::C2DSize{400, 300}));
    EXPECT_TRUE(window->IsIdling());

    // Here the plug-in asks its host for a new size. The host accepts with 1 at once, and the
    // window's content is checked after a tick.
    EXPECT_EQ(CallHost(Platform::VST::audioMasterSizeWindow, 320, 240), 1);
    Tick();
    EXPECT_EQ(window->GetContentWidget()->GetSize(), (Core::C2DSize{320, 240}));

    Choose(*instance, "Slot1", {"No Plug-in"});
    EXPECT_EQ(Text(*instance, "slot1.name"), "No Plug-in");
    EXPECT_EQ(Value(*instance, "slot1.loaded"), 0);
    EXPECT_EQ(Value(*instance, "slot1.show"), 0);
    // Unloading also forgets where the window stood, so the next plug-in does not inherit the
    // position.
    EXPECT_EQ(Value(*instance, "slot1.x"), Audio::PluginHost::CLoadAudioPluginAction::kNoPosition);
    EXPECT_EQ(Window(*instance), nullptr);
    // Nothing, neither the closed window nor the undo history, may keep an instance alive after
    // the slot is emptied.
    EXPECT_EQ(TestPlugin().liveInstances, 0);
}

// The product has three controls to map. P3 and P1 take the first two in the order they were
// chosen, which leaves one for the pasted slot: its P3 becomes Entry(1, 3), and its P1 finds no
// control, hence the alert.
TEST_F(LoadAction, CopyAndPasteWithMapCarryStateNameAndMappingsIntoAnotherSlot) {
    auto instance = Open();
    LoadTestPlugin(*instance);
    instance->Get<DataModel::ICaptureString>("slot1.custom_name").SetValue("Lead");
    Choose(*instance, "Slot1", {"Params Map", "P3"});
    Choose(*instance, "Slot1", {"Params Map", "P1"});
    HostedParam(*instance, 0, 0).SetValue(0.75);
    EXPECT_EQ(Text(*instance, "slot1.name"), "Lead");
    Choose(*instance, "Slot1", {"Copy"});

    Choose(*instance, "Slot2", {"Paste with Map"});
    ASSERT_TRUE(SlotValue(*instance, 1) && SlotValue(*instance, 1)->GetPlugin());
    // The paste makes an instance of its own; a shared one would let an edit in one slot be heard
    // in the other.
    EXPECT_NE(SlotValue(*instance, 1)->GetPlugin(), SlotValue(*instance, 0)->GetPlugin());
    EXPECT_EQ(Text(*instance, "slot2.custom_name"), "Lead");
    EXPECT_EQ(Text(*instance, "slot2.name"), "Lead");
    EXPECT_FLOAT_EQ(HostedParam(*instance, 1, 0).GetValue(), 0.75);
    EXPECT_THAT(MapOf(*instance), ElementsAre(Entry(0, 3), Entry(0, 1), Entry(1, 3)));
    EXPECT_EQ(Text(*instance, "ctl.name2"), "P3");
    EXPECT_THAT(TakeAlerts(), ElementsAre("Incomplete Parameter Mapping: Could not map all parameters: all controls "
                                          "are already assigned."));
}

TEST_F(LoadAction, TheHostedPluginFollowsTheSampleRateAndTheSlotSurvivesTheState) {
    auto instance = Open();
    LoadTestPlugin(*instance);
    HostedParam(*instance, 0, 1).SetValue(0.25);
    // Calls made while loading are dropped, so the rate found below can only come from the Init
    // that follows.
    TestPlugin().calls.clear();
    instance->Plugin().GetAudioProcessor().Init(96000, {.reset = true, .maxBlockSize = 512});
    EXPECT_THAT(TestPlugin().calls, testing::Contains("rate 96000"));

    const std::string state = instance->SaveState();
    auto restored = Open();
    // The state goes into a second instance, so nothing left over in the first can make the check
    // pass.
    ASSERT_TRUE(restored->LoadState(state));
    Tick();
    EXPECT_EQ(Text(*restored, "slot1.name"), "Test Gain");
    EXPECT_EQ(Value(*restored, "slot1.loaded"), 1);
    EXPECT_FLOAT_EQ(HostedParam(*restored, 0, 1).GetValue(), 0.25);
}

// A plug-in that names itself in Latin-1 is named in UTF-8, which the skin's texts draw: they would draw nothing else.
TEST_F(LoadAction, APluginsNameInLatin1ShowsInTheSlotAsUTF8) {
    Settings().name = "Caf\xE9 \xB5"
                      "s";
    auto instance = Open();
    LoadTestPlugin(*instance);
    // The bytes are not converted from Latin-1. Each one that is not valid UTF-8 is replaced by
    // U+FFFD, which is EF BF BD, so the accented letter is lost but the text can be drawn.
    EXPECT_EQ(Text(*instance, "slot1.name"), "Caf\xEF\xBF\xBD \xEF\xBF\xBDs");
}

// A parameter's name, unit and display in bytes that are no UTF-8 reach the map, the menus and the value's text as
// UTF-8, and the state that holds the parameter loads back with it.
TEST_F(LoadAction, AParametersTextsThatAreNoUTF8ShowAsUTF8AndItsStateLoadsBack) {
    // The cases are lone bytes between and after letters, a lead byte at the end whose second byte
    // is missing, and two bytes that UTF-8 does not use at all. Each bad byte gives one
    // replacement character.
    const struct {
        const char* given;
        const char* shown;
    } cases[] = {
        {"Caf\xE9 \xB5", "Caf\xEF\xBF\xBD \xEF\xBF\xBD"},
        {"Gain \xC3", "Gain \xEF\xBF\xBD"},
        {"\xFF\xFE", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& [given, shown] : cases) {
        SCOPED_TRACE(shown);
        Settings().firstParamText = given;
        auto instance = Open();
        LoadTestPlugin(*instance);
        // The menu item is found by the repaired text, so the menu and the control's name must
        // repair it alike.
        Choose(*instance, "Slot1", {"Params Map", shown});
        EXPECT_EQ(Text(*instance, "ctl.name0"), shown);
        DataModel::ICaptureParam& param = HostedParam(*instance, 0, 0);
        param.SetValue(0.25);
        EXPECT_STREQ(param.GetInfo().GetName(), shown);
        EXPECT_STREQ(param.GetInfo().GetUnit(), shown);
        // The display puts the plug-in's text before the number, so 0.25 reads as the repaired
        // text followed by "25 %".
        EXPECT_EQ(param.GetInfo().GetValueToText().GetText(0.25), std::string(shown) + "25 %");

        const std::string state = instance->SaveState();
        // One bad byte in the saved text could keep it from being read back, so the whole state is
        // searched for a fault.
        EXPECT_FALSE(CoreUtilities::FindUtf8Fault(state));
        auto restored = Open();
        ASSERT_TRUE(restored->LoadState(state));
        Tick();
        EXPECT_EQ(Text(*restored, "ctl.name0"), shown);
        EXPECT_FLOAT_EQ(HostedParam(*restored, 0, 0).GetValue(), 0.25);
        EXPECT_THAT(MapOf(*restored), ElementsAre(Entry(0, 0)));
    }
}

TEST_F(LoadAction, RenamingShowsTheNameInTheSlotAndTheWindowsTitle) {
    Settings().editor = true;
    Settings().viewAsParent = true;
    auto instance = Open();
    LoadTestPlugin(*instance);
    // The keys are queued first because the menu choice returns only when the dialog has closed.
    InNextModalWindow([] {
        User::Type("Bass");
        User::Stroke("Return");
    });
    Choose(*instance, "Slot1", {"Rename..."});
    EXPECT_EQ(Platform::CApplication::GetShared().GetModalWindow(), nullptr);
    Tick();
    EXPECT_EQ(Text(*instance, "slot1.custom_name"), "Bass");
    EXPECT_EQ(Text(*instance, "slot1.name"), "Bass");
    // The title keeps the plug-in's own name after the given one, while the slot shows the given
    // name alone.
    EXPECT_STREQ(Window(*instance)->GetTitle(), "Host - Bass / Test Gain");
}

TEST_F(LoadAction, AudioIOThatIsCancelledOrUnchangedKeepsTheValue) {
    auto instance = Open();
    LoadTestPlugin(*instance);
    // The value's address is compared, not its content: putting an equal value in its place would
    // also be a change, and would fail here.
    const auto* before = SlotValue(*instance, 0);
    // Escape cancels the dialog. Return accepts it with nothing altered, and must come to the same
    // result.
    for (const char* key : {"Escape", "Return"}) {
        InNextModalWindow([key] { User::Stroke(key); });
        Choose(*instance, "Slot1", {"Audio I/O..."});
        EXPECT_EQ(SlotValue(*instance, 0), before) << key;
    }
}

} // namespace
} // namespace Quarx::Testing
