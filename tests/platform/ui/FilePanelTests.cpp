#include "platform/ui/FilePanel.h"

#include "tests/support/gui/ScriptedFilePanels.h"
#include "tests/support/gui/ShownFilePanel.h"
#include "tests/support/gui/User.h"
#include "tests/support/main/TestFiles.h"

#include <gmock/gmock.h>
#include <gtk/gtk.h>

#include <gtest/gtest-spi.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace Quarx::Platform {
namespace {

using testing::ElementsAre;

std::vector<std::string> TakeShortcutFolders(GtkWidget* chooser) {
    std::vector<std::string> folders;
    GSList* list = gtk_file_chooser_list_shortcut_folders(GTK_FILE_CHOOSER(chooser));
    for (GSList* each = list; each; each = each->next)
        folders.emplace_back(static_cast<const char*>(each->data));
    g_slist_free_full(list, g_free);
    return folders;
}

TEST(FilePanel, OffersThePlacesThatExistBesideTheSystemsOwn) {
    const Testing::CTemporaryFolder folder;
    for (const char* name : {"start", "first", "second"})
        std::filesystem::create_directories(folder.Path(name));
    FilePanelContent content;
    content.folder = folder.Path("start");
    content.places = {folder.Path("second"), folder.Path("missing"), folder.Path("first")};

    std::vector<std::string> shortcuts;
    std::string current;
    std::function<void()> look = [&] {
        GtkWidget* chooser = Testing::FindShownFilePanel();
        if (!chooser)
            return Testing::User::Later(look);
        shortcuts = TakeShortcutFolders(chooser);
        const std::unique_ptr<char, decltype(&g_free)> shown(
            gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(chooser)), g_free);
        current = shown ? shown.get() : "";
        gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
    };
    Testing::CScriptedFilePanels panels;
    panels.LetAppear();
    Testing::User::Later(look);
    EXPECT_FALSE(FilePanel::RunModal(content));
    // GTK may add places of its own, such as the working folder.
    std::erase_if(shortcuts, [&](const std::string& place) { return !place.starts_with(folder.Path()); });
    EXPECT_THAT(shortcuts, ElementsAre(folder.Path("second"), folder.Path("first")));
    EXPECT_EQ(current, folder.Path("start"));
}

TEST(FilePanel, AShownPanelThatTheInputLeavesOpenFailsWithinItsBoundAndIsCancelled) {
    Testing::CScriptedFilePanels panels;
    std::optional<std::string> chosen = "unset";
    EXPECT_NONFATAL_FAILURE(
        {
            panels.LetAppearFor([] {}, std::chrono::seconds(1));
            chosen = FilePanel::RunModal({});
        },
        "the file panel was still open 1 s after the input");
    EXPECT_FALSE(chosen);
}

/// A desktop's toolkit starts its accessibility bridge, which looks for its bus; where none answers, as on a bare
/// display, the bridge drops what it allocated. The program must still end without a leak report, so that the
/// sanitizers' builds of the host can be used there. The test display turns the bridge off, so a fresh process turns
/// it on again before the toolkit starts.
TEST(FilePanelDeathTest, APanelOnADisplayWithoutABusLeavesNoLeakBehind) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto showPanelAndExit = [] {
        unsetenv("NO_AT_BRIDGE");
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        std::function<void()> cancel = [&] {
            if (GtkWidget* chooser = Testing::FindShownFilePanel())
                return gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
            Testing::User::Later(cancel);
        };
        Testing::CScriptedFilePanels panels;
        panels.LetAppear();
        Testing::User::Later(cancel);
        const bool chosen = FilePanel::RunModal({}).has_value();
        std::exit(chosen ? EXIT_FAILURE : EXIT_SUCCESS);
    };
    EXPECT_EXIT(showPanelAndExit(), testing::ExitedWithCode(EXIT_SUCCESS), "");
}

} // namespace
} // namespace Quarx::Platform
