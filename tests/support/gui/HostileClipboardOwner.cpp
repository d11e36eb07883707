/*
 * Runs another process that takes the clipboard, and follows it through the lines it prints into a
 * pipe. One thread turns those lines into the counter and the flags; a second one moves the test's
 * clock while the owner is waiting, and kills the process when that lasts too long. The
 * constructor returns after the clipboard is seen to be foreign.
 */
#include "tests/support/gui/HostileClipboardOwner.h"

#include "gui/clipboard/Clipboard.h"
#include "platform/ui/RunLoop.h"
#include "tests/support/gui/User.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Quarx::Testing {

CHostileOwner::CHostileOwner(std::vector<std::string> arguments, Platform::CManualClock* clock) : m_clock(clock) {
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    arguments.insert(arguments.begin(), HOSTILE_CLIPBOARD_OWNER);
    std::vector<char*> pointers;
    // The pointers lead into the strings, so the program's path must be inserted before they are
    // taken.
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    EXPECT_EQ(posix_spawn(&m_process, pointers[0], &actions, nullptr, pointers.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // With our copy of the writing end open, the reader would never meet the end of the output.
    close(ends[1]);
    m_output = fdopen(ends[0], "r");
    // Read here before the reader thread starts, since both use the same stream.
    EXPECT_EQ(ReadLine(), "owner");
    m_reader = std::jthread([this] { Read(); });
    m_hand = std::jthread([this](std::stop_token stop) { MoveTheClock(stop); });
    User::RunUntil([] { return System::CClipboard::GetInstance().IsForeign(); });
}

// The clock's thread is joined first, because it may call `Stop` too and `m_process` has no lock.
// The killed process closes the pipe, which ends `Read`, and only then can the stream be closed.
CHostileOwner::~CHostileOwner() {
    m_hand.request_stop();
    m_hand.join();
    Stop();
    m_reader.join();
    std::fclose(m_output);
}

bool CHostileOwner::WasAsked() {
    std::unique_lock lock(m_lock);
    return m_asked.wait_for(lock, std::chrono::seconds(10), [this] { return m_requests > 0; });
}

std::string CHostileOwner::ReadLine() {
    char line[256] = {};
    if (!std::fgets(line, sizeof(line), m_output))
        return {};
    std::string text = line;
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

void CHostileOwner::Read() {
    for (std::string line = ReadLine(); !line.empty(); line = ReadLine()) {
        if (line.starts_with("request")) {
            const std::lock_guard lock(m_lock);
            ++m_requests;
            m_waiting = false;
            m_asked.notify_all();
        } else if (line == "waiting") {
            m_waiting = true;
        } else if (line == "answered") {
            m_waiting = false;
            m_answered = true;
        }
    }
}

void CHostileOwner::MoveTheClock(const std::stop_token& stop) {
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
        // 500 steps of 20 ms make at least 10 s of real time, in which the test's clock gains 500
        // * 100 ms = 50 s. Any step without waiting starts the count again.
        if (++waitedSteps == kStepsUntilStopped) {
            m_stopped = true;
            Stop();
        }
    }
}

void CHostileOwner::Stop() {
    // A second call finds 0 and does nothing; `kill` with 0 would signal our own process group.
    if (m_process > 0 && kill(m_process, SIGKILL) == 0)
        waitpid(m_process, nullptr, 0);
    m_process = 0;
}

} // namespace Quarx::Testing
