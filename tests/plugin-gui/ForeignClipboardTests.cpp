#include "gui/clipboard/Clipboard.h"
#include "platform/ui/RunLoop.h"
#include "tests/support/editor/EditorTest.h"

#include <gmock/gmock.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Quarx::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// The type under which the editor keeps a preset of the test filter.
constexpr const char* kPresetType = "_Drovik_-[Preset_Test Maker_Test Filter_]-";

/// Another program that takes the display's clipboard and misbehaves in one of the ways that its source tells. While it
/// leaves the editor waiting, the test's clock moves on, so that a bound of the editor's own comes to its end; an owner
/// that still holds the editor 10 seconds later is stopped, which the test then sees.
class CHostileOwner {
public:
    CHostileOwner(std::vector<std::string> arguments, Platform::CManualClock* clock) : m_clock(clock) {
        int ends[2];
        EXPECT_EQ(pipe(ends), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        arguments.insert(arguments.begin(), HOSTILE_CLIPBOARD_OWNER);
        std::vector<char*> pointers;
        for (std::string& argument : arguments)
            pointers.push_back(argument.data());
        pointers.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&m_process, pointers[0], &actions, nullptr, pointers.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        m_output = fdopen(ends[0], "r");
        EXPECT_EQ(ReadLine(), "owner");
        m_reader = std::jthread([this] { Read(); });
        m_hand = std::jthread([this](std::stop_token stop) { MoveTheClock(stop); });
        User::RunUntil([] { return System::CClipboard::GetInstance().IsForeign(); });
    }

    ~CHostileOwner() {
        m_hand.request_stop();
        m_hand.join();
        Stop();
        m_reader.join();
        std::fclose(m_output);
    }

    int CountRequests() const { return m_requests; }
    /// Whether a request reached the owner: the editor may have ended its wait before the owner said so.
    bool WasAsked() {
        std::unique_lock lock(m_lock);
        return m_asked.wait_for(lock, std::chrono::seconds(10), [this] { return m_requests > 0; });
    }
    /// Whether the owner had to be stopped, since the editor still waited on it.
    bool WasStopped() const { return m_stopped; }

private:
    static constexpr int kStepMilliseconds = 20;
    static constexpr int kStepsUntilStopped = 500;

    std::string ReadLine() {
        char line[256] = {};
        if (!std::fgets(line, sizeof(line), m_output))
            return {};
        std::string text = line;
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        return text;
    }

    void Read() {
        for (std::string line = ReadLine(); !line.empty(); line = ReadLine()) {
            if (line.starts_with("request")) {
                const std::lock_guard lock(m_lock);
                ++m_requests;
                m_waiting = false;
                m_asked.notify_all();
            } else if (line == "waiting") {
                m_waiting = true;
            }
        }
    }

    void MoveTheClock(const std::stop_token& stop) {
        int waitedSteps = 0;
        while (!stop.stop_requested()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kStepMilliseconds));
            if (!m_waiting) {
                waitedSteps = 0;
                continue;
            }
            if (m_clock)
                m_clock->Advance(5 * kStepMilliseconds);
            Platform::CRunLoop::GetMain()->WakeUp();
            if (++waitedSteps == kStepsUntilStopped) {
                m_stopped = true;
                Stop();
            }
        }
    }

    void Stop() {
        if (m_process > 0 && kill(m_process, SIGKILL) == 0)
            waitpid(m_process, nullptr, 0);
        m_process = 0;
    }

    Platform::CManualClock* const m_clock;
    pid_t m_process = 0;
    std::FILE* m_output = nullptr;
    std::atomic<int> m_requests = 0;
    std::atomic<bool> m_waiting = false;
    std::atomic<bool> m_stopped = false;
    std::mutex m_lock;
    std::condition_variable m_asked;
    std::jthread m_reader;
    std::jthread m_hand;
};

struct ForeignClipboard : SEditorTest {
    ForeignClipboard() { instance.Open(); }

    CEditedInstance instance;
};

// The presets menu offers Paste without asking the program that holds the clipboard; the click asks, and says when
// nothing came within the editor's own bound, however the owner holds it up.
TEST_F(ForeignClipboard, APasteEndsWithinItsBoundWhateverTheOwnerDoes) {
    for (const char* mode : {"silent", "targets-only", "incr-stop", "trickle"}) {
        SCOPED_TRACE(mode);
        CHostileOwner owner({mode, kPresetType}, &clock);
        Run(instance, "OpenPresetsMenu");
        EXPECT_THAT(menus.GetShown().back(), HasSubstr("Copy, Paste"));
        EXPECT_EQ(owner.CountRequests(), 0) << "the menu asked the owner";

        menus.Choose({"Paste"});
        Run(instance, "OpenPresetsMenu");
        EXPECT_THAT(TakeAlerts(), ElementsAre("Paste Preset Error: Could not paste preset from clipboard."));
        EXPECT_TRUE(owner.WasAsked());
        EXPECT_FALSE(owner.WasStopped());
    }
}

// The user closes the window while the owner keeps the paste waiting: the wait ends at once, before its bound, and the
// paste says nothing.
TEST_F(ForeignClipboard, AClosingWindowEndsTheWaitAtOnce) {
    CHostileOwner owner({"silent", "--close", kPresetType}, nullptr);
    menus.Choose({"Paste"});
    Run(instance, "OpenPresetsMenu");
    EXPECT_TRUE(owner.WasAsked());
    EXPECT_FALSE(owner.WasStopped());
    EXPECT_TRUE(System::CClipboard::GetInstance().WasInterrupted());
    EXPECT_THAT(TakeAlerts(), IsEmpty());
}

} // namespace
} // namespace Quarx::Testing
