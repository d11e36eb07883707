/*
 * Shows the drop-down dialog and the file dialogs and answers them as a user would. Show returns
 * only once the dialog is answered, so the keystrokes, clicks or panel answers are arranged before
 * it is called. Most file dialog tests use scripted panels, which record what they were asked to
 * show and count as cancelled when no choice was set. The last test lets the real save panel
 * appear and scripts only its alert.
 */
#include "foundation/system/TimerProvider.h"
#include "gui/dialogs/DropDownDialog.h"
#include "gui/dialogs/FileDialogs.h"
#include "tests/support/gui/ScriptedAlerts.h"
#include "tests/support/gui/ScriptedFilePanels.h"
#include "tests/support/light/ControlTest.h"
#include "tests/support/main/TestFiles.h"

namespace Quarx::GUI::Dialogs {
namespace {

using namespace Testing;
using Texts = std::vector<std::string>;

class Dialogs : public CControlTest {
protected:
    static std::string Show(auto& dialog) {
        char* path = nullptr;
        const bool chosen = dialog.Show(nullptr, path);
        // The dialog hands over an array that the caller must delete. The returned string is built
        // from it before owner frees it.
        const std::unique_ptr<char[]> owner(path);
        return chosen ? path : "cancelled";
    }

    CScriptedFilePanels panels;
};

TEST_F(Dialogs, TheDropDownDialogAnswersForEachShowingAfresh) {
    CDropDownDialog dialog;
    dialog.SetMessage("Pick one");
    for (const char* choice : {"One", "Two", "Three"})
        dialog.AddChoice(choice);
    const auto choose = [this](const char* title) {
        menus.Choose({title});
        User::Stroke("space");
    };
    // The click is placed by the layout: 150 across a content 210 wide, and 22 above its lower
    // edge. The width is checked first because the point depends on it.
    const auto clickCancel = [&] {
        const IWidget& content = *dialog.GetContentWidget();
        EXPECT_EQ(content.GetSize().width, 210);
        User::Click(At(content, 150, content.GetSize().height - 22));
    };
    const struct {
        std::function<void()> user;
        bool confirmed;
        // Return alone gives 0 although the first case picked item 2, so no choice carries over.
        // Escape gives -1, but the Cancel button still tells the index picked before it.
        int index;
    } cases[] = {
        {[&] { choose("Three"), User::Stroke("Return"); }, true, 2},
        {[] { User::Stroke("Escape"); }, false, -1},
        {[] { User::Stroke("Return"); }, true, 0},
        {[&] { choose("Two"), clickCancel(); }, false, 1},
    };
    for (const auto& [user, confirmed, index] : cases) {
        ASSERT_TRUE(dialog.CreateForWindow(window));
        User::Later(user);
        // No showing can answer 9, so a dialog that left the index unset would be noticed.
        int chosen = 9;
        EXPECT_EQ(dialog.Show(chosen), confirmed);
        EXPECT_EQ(chosen, index);
    }
}

TEST_F(Dialogs, PatternsAddUpToAllowedTypesUntilOneAllowsEverything) {
    // An empty type list stands for every file. One "*" or "*.*" is enough for that, even beside
    // other patterns, and so is the empty pattern between two semicolons.
    const std::pair<Texts, Texts> cases[] = {{{"*.png;*.jpg", "*.gif"}, {"png", "jpg", "gif"}},
                                             {{"*.xml;*"}, {}},
                                             {{"*.xml", "*.*"}, {}},
                                             {{"*.a;;*.b"}, {}}};
    for (const auto& [filters, types] : cases) {
        CFileOpenDialog dialog;
        for (const std::string& patterns : filters)
            dialog.SetFilter("Files", patterns.c_str());
        // Backslashes and doubled slashes are evened out before the path is split into folder and
        // file.
        dialog.SetInitialFile("\\skins//dark.xml");
        EXPECT_EQ(Show(dialog), "cancelled");
        const Platform::FilePanelContent& shown = panels.GetShown().back();
        EXPECT_EQ(std::tie(shown.allowedTypes, shown.folder, shown.file), std::tuple(types, "/skins/", "dark.xml"));
    }
}

TEST_F(Dialogs, ASavedNameGetsItsExtensionWhateverItsFolderIsCalled) {
    // The dot in .config belongs to the folder and is no extension. Under "*" a .txt stays; under
    // "*.preset" the .2 of "Warm 1.2" doesn't count as an extension, and PRESET matches whatever
    // its case.
    const struct {
        const char *patterns, *chosen, *path;
    } cases[] = {{"*", "/.config/Warm", "/.config/Warm.preset"},
                 {"*", "/a/Warm.txt", "/a/Warm.txt"},
                 {"*.preset", "/a/Warm 1.2", "/a/Warm 1.2.preset"},
                 {"*.preset", "/a/Warm.PRESET", "/a/Warm.PRESET"}};
    for (const auto& [patterns, chosen, path] : cases) {
        CFileSaveDialog dialog;
        dialog.SetFilter(nullptr, patterns);
        dialog.SetDefaultExtension("preset");
        panels.Choose(chosen);
        EXPECT_EQ(Show(dialog), path);
    }

    CFolderSelectDialog folders;
    panels.Choose("/a/b");
    EXPECT_EQ(Show(folders), "/a/b");
    // A scripted choice serves one showing only.
    EXPECT_EQ(Show(folders), "cancelled");
}

TEST_F(Dialogs, TheRealSavePanelAsksBeforeReplacingTheFileThatItsExtensionNames) {
    const CTemporaryFolder folder;
    const std::string existing = folder.Write("Warm.preset", "old");
    CFileSaveDialog dialog;
    dialog.SetFilter("Presets", "*.preset");
    // The name lacks its extension, so the panel finds the existing file only if it adds .preset
    // before it looks.
    dialog.SetInitialFile(folder.Path("Warm").c_str());

    // Again and again: the panel takes a name only once it has found its folder, and tells nobody when that is.
    Core::CLambdaCommand pressReturn([] { User::Stroke("Return"); });
    window.GetTimerProvider().SetTimer(200, &pressReturn);
    for (const bool replace : {true, false}) {
        // New in each pass, so the count below is of this showing's alerts alone.
        CScriptedAlerts alerts;
        alerts.PressButton(replace);
        panels.LetAppear();
        EXPECT_EQ(Show(dialog), replace ? existing : "cancelled");
        EXPECT_EQ(alerts.GetShown().size(), 1u);
    }
    // The command is a local variable, so the timer must stop before it goes out of scope.
    window.GetTimerProvider().KillTimer(&pressReturn, false);
}

} // namespace
} // namespace Quarx::GUI::Dialogs
