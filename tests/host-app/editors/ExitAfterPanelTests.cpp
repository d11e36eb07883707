#include "tests/host-app/SessionRun.h"
#include "tests/host-app/editors/ProgramRun.h"
#include "tests/support/gui/User.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Quarx::Testing {
namespace {

/// Where the editor's presets button lies, from its window's top-left corner.
constexpr User::ScreenPoint kPresetsButton{460, 22};
/// From the end of the presets menu upwards, past "Clear User Default", "Save As User Default", "Copy" and the
/// disabled "Paste", to "Save As...".
constexpr int kKeysUpToSaveAs = 4;

bool HasPopup(const Windows& windows) {
    return std::ranges::count(windows, true, &Robot::ForeignWindow::popup) > 0;
}

/// A window that is no popup and not of the editor's size: the editor may show in more than one.
std::optional<unsigned long> FindPanel(const Windows& windows, const Robot::ForeignWindow& editor) {
    for (const Robot::ForeignWindow& window : windows)
        if (!window.popup && (window.frame.width != editor.frame.width || window.frame.height != editor.frame.height))
            return window.id;
    return std::nullopt;
}

/// Opens the real save panel from the presets menu, closes it, and then closes the editor as a window manager does.
/// A slowed program may show the panel only after an attempt gave up on it, while the next one waits for the menu,
/// which the editor does not open while the panel is up: each step ends as soon as the panel shows, and nothing is
/// done to a panel that is up.
void SaveAsThenClose(const CProgramRun& run) {
    const Robot::ForeignWindow editor = run.WaitForWindows([](const Windows& shown) { return !shown.empty(); })[0];
    const auto hasPanel = [&](const Windows& shown) { return FindPanel(shown, editor).has_value(); };
    const auto isPanelUp = [&] { return hasPanel(Robot::FindWindowsOfProcess(run.GetId())); };
    const auto openPanel = [&] {
        if (isPanelUp())
            return;
        User::Stroke("Escape");
        User::MoveTo({0, 0});
        run.RepeatUntil(
            [&] {
                User::Click({editor.frame.x + kPresetsButton.x, editor.frame.y + kPresetsButton.y});
            },
            [&](const Windows& shown) { return HasPopup(shown) || hasPanel(shown); });
        if (isPanelUp())
            return;
        for (int key = 0; key < kKeysUpToSaveAs; ++key)
            User::Stroke("Up");
        User::Stroke("Return");
    };
    run.RepeatUntil(openPanel, hasPanel);
    User::Stroke("Escape");
    run.WaitForWindows([&](const Windows& shown) { return !FindPanel(shown, editor); });
    Robot::RequestClose(editor.id);
}

std::string ReadText(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

struct ExitAfterPanel : SSessionTest {
    ExitAfterPanel() : SSessionTest("plug-ins/OrbalynMulti.dpm") {}
};

TEST_F(ExitAfterPanel, TheHostEndsCleanlyAfterAPanelAndAPlantedLeakIsStillReported) {
#if defined(__SANITIZE_ADDRESS__)
    constexpr bool kChecksLeaks = true;
#else
    constexpr bool kChecksLeaks = false;
#endif
    const std::string clip = WriteTones("long.wav", 60 * 8000, 8000);
    const struct {
        const char* program;
        bool leaks;
    } cases[] = {{"orbalyn-host", false}, {"leaking_host", kChecksLeaks}};
    for (const auto& [program, leaks] : cases) {
        const std::string log = folder.Path(std::string(program) + ".log");
        const std::string home = folder.Path(program);
        std::filesystem::create_directory(home);
        CProgramRun run(BuildPath(program), {clip}, home, log);
        ASSERT_GT(run.GetId(), 0) << program;
        SaveAsThenClose(run);
        const int status = run.WaitForExit();
        const std::string output = ReadText(log);
        EXPECT_TRUE(WIFEXITED(status)) << program << output;
        EXPECT_EQ(WEXITSTATUS(status), leaks ? 1 : 0) << program << output;
        EXPECT_EQ(output.find("LeakSanitizer") != std::string::npos, leaks) << program << output;
        EXPECT_EQ(output.find("LoseABlockOnPurpose") != std::string::npos, leaks) << program << output;
        EXPECT_EQ(output.find("libglib"), std::string::npos) << program << output;
    }
}

} // namespace
} // namespace Quarx::Testing
