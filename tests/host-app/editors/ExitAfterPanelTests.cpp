#include "platform/robot/Robot.h"
#include "tests/host-app/SessionRun.h"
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

namespace Robot = Platform::Robot;
using Windows = std::vector<Robot::ForeignWindow>;

/// Where the editor's presets button lies, from its window's top-left corner.
constexpr User::ScreenPoint kPresetsButton{460, 22};
/// From the end of the presets menu upwards, past "Clear User Default", "Save As User Default", "Copy" and the
/// disabled "Paste", to "Save As...".
constexpr int kKeysUpToSaveAs = 4;

/// A program in a process of its own on the tests' display, with a home of its own and its output in a file.
class CProgramRun {
public:
    CProgramRun(const std::string& program, const std::vector<std::string>& arguments, const std::string& home,
                const std::string& log) {
        std::vector<std::string> words = {program};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        std::vector<std::string> variables = {"HOME=" + home};
        for (char** variable = environ; *variable; ++variable)
            if (!std::string_view(*variable).starts_with("HOME="))
                variables.emplace_back(*variable);
        std::vector<char*> environment;
        for (std::string& variable : variables)
            environment.push_back(variable.data());
        environment.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawn(&m_process, argv[0], &actions, nullptr, argv.data(), environment.data()) != 0)
            m_process = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~CProgramRun() {
        if (m_process > 0 && !m_status) {
            kill(m_process, SIGKILL);
            waitpid(m_process, nullptr, 0);
        }
    }

    pid_t GetId() const { return m_process; }

    /// Its windows, once the condition holds for them.
    Windows WaitForWindows(const std::function<bool(const Windows&)>& condition) const {
        Windows windows;
        User::RunUntil([&] {
            windows = Robot::FindWindowsOfProcess(m_process);
            return condition(windows);
        });
        return windows;
    }

    /// Does what the user does until the condition holds for its windows, as a program that has just shown a window
    /// or a menu may not take input yet. The test fails when that takes a minute.
    void RepeatUntil(const std::function<void()>& user, const std::function<bool(const Windows&)>& condition) const {
        constexpr auto kPatience = std::chrono::seconds(2);
        constexpr int kMaxAttempts = 30;
        for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
            user();
            const auto deadline = std::chrono::steady_clock::now() + kPatience;
            while (std::chrono::steady_clock::now() < deadline) {
                if (condition(Robot::FindWindowsOfProcess(m_process)))
                    return;
                User::Settle();
            }
        }
        ADD_FAILURE() << "the program never answered";
    }

    /// The raw status of `waitpid`.
    int WaitForExit() {
        User::RunUntil([this] {
            int status = 0;
            if (waitpid(m_process, &status, WNOHANG) == m_process)
                m_status = status;
            return m_status.has_value();
        });
        return m_status.value_or(-1);
    }

private:
    pid_t m_process = -1;
    std::optional<int> m_status;
};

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
void SaveAsThenClose(const CProgramRun& run) {
    const Robot::ForeignWindow editor = run.WaitForWindows([](const Windows& shown) { return !shown.empty(); })[0];
    const auto openPanel = [&] {
        User::Stroke("Escape");
        User::MoveTo({0, 0});
        run.RepeatUntil(
            [&] {
                User::Click({editor.frame.x + kPresetsButton.x, editor.frame.y + kPresetsButton.y});
            },
            HasPopup);
        for (int key = 0; key < kKeysUpToSaveAs; ++key)
            User::Stroke("Up");
        User::Stroke("Return");
    };
    run.RepeatUntil(openPanel, [&](const Windows& shown) { return FindPanel(shown, editor).has_value(); });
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
