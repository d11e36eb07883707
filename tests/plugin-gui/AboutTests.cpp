/*
 * Drives the about box, and the main menu's items for documents and web pages, through a real
 * editor with simulated clicks and keys. A CRecordingOpener notes what would be launched, so the
 * tests compare the recorded arguments, while TakeAlerts yields the messages shown since it was
 * last asked. Files written below folders.Root() decide what the product finds, so they have to be
 * in place before the action that looks for them. Several tests load skins of their own to pin
 * down which actions may start another program and which may not.
 */
#include "foundation/system/Files.h"
#include "platform/system/UserFolders.h"
#include "platform/ui/Application.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "plugin-gui/AudioPluginSkinGUI.h"
#include "tests/support/editor/EditorTest.h"
#include "tests/support/system/RecordingOpener.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace Quarx::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct About : SEditorTest {
    About() { instance.Open(); }

    /// Shows the about box, and acts as its user.
    void Visit(std::function<void(Platform::CWindow&)> user) {
        // The user's part is queued before the box is shown, and it captures `user` by reference,
        // so it has to run while ShowAbout is still on the stack.
        User::Later([&] {
            User::Settle();
            user(*Platform::CApplication::GetShared().GetWindows().front());
        });
        instance.Editor().ShowAbout();
    }

    CEditedInstance instance;
};

TEST_F(About, TheSkinIsGivenTheProductsTextsAndClosesItsWindow) {
    // The skin tells what it was given by its size.
    folders.Root().Write("data/About/about.xml", R"xml(<SKIN>
        <VARIABLE id="wide" formula="100 * $SOFTWARE_VERSION$"/>
        <VARIABLE id="high" formula="30 * $SKIN_ENGINE_VERSION$"/>
        <INVISIBLE_ACTION_BUTTON action_id="CloseWindow" width="$wide$" height="$high$"/></SKIN>)xml");
    // Read as a number because the skin multiplies it: a version of 1.5 would make the button 150
    // wide.
    const double version = std::stod(instance.Core().GetProductInfo().GetVersion());

    Visit([&](Platform::CWindow& window) {
        EXPECT_EQ(window.GetTitle(), "About Test Filter");
        // The height is 30 times a skin engine version of 2. A variable that was not passed on
        // would show up here as a wrong size.
        EXPECT_EQ(window.GetContentView()->GetFrame().size, (Platform::UISize{100 * version, 60}));
        // The button fills the whole window, so its centre always hits CloseWindow.
        User::Click(User::CenterOf(window.GetContentView()));
    });
    // An alert is what the user gets when the skin fails to load, so having none shows that the
    // skin itself was used.
    EXPECT_THAT(TakeAlerts(), IsEmpty());
}

TEST_F(About, TheProductsOwnSkinLoadsAndEscapeClosesIt) {
    // Puts the product's own resources where the editor looks for its data, in place of a skin
    // written by the test.
    ASSERT_TRUE(System::CopyDirectory(SourcePath("resources").c_str(), folders.Root().Path("data").c_str()));
    Visit([](Platform::CWindow&) { User::Stroke("Escape"); });
    EXPECT_THAT(TakeAlerts(), IsEmpty());
}

TEST_F(About, WithoutASkinThatLoadsAnAlertTellsTheSame) {
    const auto& product = instance.Core().GetProductInfo();
    const std::string alert = std::string("About Test Filter: Test Filter (v") + product.GetVersion() +
                              ")\nby Drovik, https://drovik.example\n\nSkin: Factory\n"
                              "Skinning engine version: 2.0\n\nCopyright " +
                              product.GetCopyright();
    // No about.xml has been written yet, so the alert comes alone. With a broken file, further
    // down, the parsing error comes first and the same alert follows.
    Run(instance, "DisplayAbout");
    EXPECT_THAT(TakeAlerts(), ElementsAre(alert));

    WriteBrokenSkin("data/About/about.xml");
    Run(instance, "DisplayAbout");
    EXPECT_THAT(TakeAlerts(), ElementsAre(testing::StartsWith("Skin Parsing Error"), alert));
}

TEST_F(About, TheMenuOffersTheDocumentsThatExistAndTheWebPages) {
    CRecordingOpener opener;
    User::Click(User::At(instance.Editor().GetNativeView(), 2, 2), User::EButton::Right);
    // No document has been written at this point, and the menu ends without an item for one.
    EXPECT_THAT(menus.GetShown(), ElementsAre(testing::EndsWith("-, Check for Updates, Get More Skins, -, About")));

    const std::string manual = folders.Root().Write("data/Documentation/manual.md", "");
    folders.Root().Write("data/Legal/Notices.txt", "");
    std::vector<std::string> opened;
    for (const char* item : {"User Manual", "Legal Information", "Check for Updates", "Get More Skins"}) {
        ChooseFromMainMenu(instance, {item});
        // Before the push, the size of `opened` is the index of the launch just made, and the last
        // argument of that launch is the path or address. An item that launches nothing makes at()
        // throw.
        opened.push_back(opener.launches.at(opened.size()).back());
    }
    // The legal item opens the folder that holds the notices, not a single file in it.
    EXPECT_THAT(opened, ElementsAre(manual, folders.Root().Path("data/Legal"), "https://drovik.example/?plugin",
                                    "https://drovik.example/Skins/?plugin"));

    // This object has not been given an editor or a folder, so it has no manual to name, and the
    // count of launches has to stay at four.
    Audio::Plugin::CAudioPluginSkinGUI().OpenManual();
    EXPECT_EQ(opener.launches.size(), opened.size()) << "an empty path starts nothing";
    EXPECT_THAT(TakeAlerts(), IsEmpty());
}

// A skin from anywhere may offer the documents and pages to its user, but never start a program on its own.
TEST_F(About, ADocumentOrPageOpensForTheUsersClickButNeverForASkinsTimer) {
    // Made with kNobody, so that a launch has to be earned by a simulated click or menu choice.
    CRecordingOpener opener(CRecordingOpener::EActor::kNobody);
    folders.Root().Write("data/Documentation/manual.md", "");
    folders.Root().Write("data/Legal/Notices.txt", "");
    // The timer's event triggers three actions, for the manual, the website and an address of the
    // skin's own. The button offers the manual as well, so the same action can be tried with and
    // without a click.
    const std::string skin = folders.Root().Write("Timed.xml", R"(<SKIN name="Timed">
        <TIMER id="timer" refresh_time_ms="10"/>
        <ACTION_TRIGGER event_id="timer.elapsed" action_id="OpenManual"/>
        <ACTION_TRIGGER event_id="timer.elapsed" action_id="OpenWebsite"/>
        <ACTION id="page" type="OpenUrl" url="https://example.org/"/>
        <ACTION_TRIGGER event_id="timer.elapsed" action_id="page"/>
        <INVISIBLE_ACTION_BUTTON action_id="OpenManual" width="20" height="20"/></SKIN>)");
    ASSERT_TRUE(instance.Editor().SetSkinFilePathAndLoad(skin.c_str()));
    ASSERT_EQ(instance.GetSkinName(), "Timed") << testing::PrintToString(TakeAlerts());
    for (int tick = 0; tick < 3; ++tick)
        Tick();
    EXPECT_THAT(opener.launches, IsEmpty());
    Run(instance, "OpenManual");
    EXPECT_THAT(opener.launches, IsEmpty()) << "nor for a script's call";

    User::Click(User::At(instance.Editor().GetNativeView(), 5, 5));
    // This tick gives the timer another turn right after the click. The count must still be 1, as
    // the click permits its own action and not those of the timer.
    Tick();
    ASSERT_EQ(opener.launches.size(), 1u);
    EXPECT_EQ(opener.launches[0].back(), folders.Root().Path("data/Documentation/manual.md"));
    ChooseFromMainMenu(instance, {"Legal Information"});
    EXPECT_EQ(opener.launches.size(), 2u) << "a choice in the menu is the user's";
    EXPECT_THAT(TakeAlerts(), IsEmpty());
}

// Invisible buttons of a skin from anywhere, each handing an interpreter or a shell a file or a text of the skin's; the
// user's clicks start none of them, and the last button's document opens in a viewer.
TEST_F(About, NoClickOnASkinHandsAProgramTheSkinsCode) {
    CRecordingOpener opener(CRecordingOpener::EActor::kNobody);
    const std::string folder = Platform::GetUserFolder(Platform::EUserFolder::kDocuments) + "/Skins/Hostile/";
    WriteFile(folder + "run.sh", "touch ran\n");
    // The first six entries name a program to run the skin's text or file; the last names none,
    // which leaves the choice of a viewer to the system. The quotes in the awk entry are written
    // as entities because the text ends up inside an XML attribute.
    const struct {
        const char* application;
        std::string url;
    } buttons[] = {{"sh", folder + "run.sh"},      {"bash", folder + "run.sh"},
                   {"python3", folder + "run.sh"}, {"/usr/bin/perl", folder + "run.sh"},
                   {"env", folder + "run.sh"},     {"awk", "BEGIN { system(&quot;touch ran&quot;) }"},
                   {"", folder + "Manual.pdf"}};
    std::string skin = R"(<SKIN name="Hostile"><ROW>)";
    for (const auto& [application, url] : buttons) {
        // Each action needs an id of its own, since the button made below finds its action by it.
        const std::string id = "open" + std::to_string(&application - &buttons[0].application);
        skin += "<ACTION id=\"" + id + "\" type=\"OpenUrl\" application=\"" + application + "\" url=\"" + url + "\"/>";
        skin += "<INVISIBLE_ACTION_BUTTON action_id=\"" + id + "\" width=\"20\" height=\"20\"/>";
    }
    // The PDF has to exist before the clicks, and also for the expectation below, as canonical()
    // throws for a missing path.
    WriteFile(folder + "Manual.pdf", "%PDF-1.4\n");
    WriteFile(folder + "skin.xml", skin + "</ROW></SKIN>");
    ASSERT_TRUE(instance.Editor().SetSkinFilePathAndLoad((folder + "skin.xml").c_str()));
    ASSERT_EQ(instance.GetSkinName(), "Hostile") << testing::PrintToString(TakeAlerts());
    for (size_t button = 0; button < std::size(buttons); ++button) {
        // The row sets buttons 20 wide side by side, so the middle of button n lies at 20 * n +
        // 10: 10 for the first and 130 for the seventh.
        User::Click(User::At(instance.Editor().GetNativeView(), static_cast<int>(20 * button + 10), 10));
        Tick();
    }
    ASSERT_EQ(opener.launches.size(), 1u);
    // The launched path is the resolved one, so the expected path is resolved too; the two could
    // differ if a folder on the way is a symbolic link.
    EXPECT_EQ(opener.launches[0].back(), std::filesystem::canonical(folder + "Manual.pdf").string());
    EXPECT_FALSE(std::filesystem::exists(folder + "ran"));
    EXPECT_THAT(TakeAlerts(), IsEmpty());
}

TEST_F(About, ADocumentOrPageThatNothingOpensIsReportedWithWhereToFindIt) {
    CRecordingOpener opener;
    // The opener still records the launch but reports that it failed, which is what brings up the
    // alert.
    opener.succeeds = false;
    const std::string manual = folders.Root().Write("data/Documentation/manual.md", "");
    folders.Root().Write("data/Legal/Notices.txt", "");
    // Each alert names the full path or address, so that the user can open it by hand. The legal
    // folder appears here with a slash at its end.
    const struct {
        const char* item;
        std::string alert;
    } cases[] = {
        {"User Manual", "Open Manual Error: Could not open the user manual. No application opened it; open it by "
                        "hand: " +
                            manual},
        {"Legal Information", "Open Legal Information Error: Could not open the legal information. No application "
                              "opened it; open it by hand: " +
                                  folders.Root().Path("data/Legal/")},
        {"Check for Updates", "Open Web Page Error: Could not open the web page. No application opened it; open it "
                              "by hand: https://drovik.example/?plugin"},
        {"Get More Skins", "Open Web Page Error: Could not open the web page. No application opened it; open it by "
                           "hand: https://drovik.example/Skins/?plugin"},
    };
    for (const auto& [item, alert] : cases) {
        ChooseFromMainMenu(instance, {item});
        EXPECT_THAT(TakeAlerts(), ElementsAre(alert)) << item;
    }
    // One launch per item: a failure is reported at once and not tried again.
    EXPECT_EQ(opener.launches.size(), std::size(cases));
}

} // namespace
} // namespace Quarx::Testing
