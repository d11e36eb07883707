#pragma once

#include "platform/robot/Robot.h"
#include "tests/support/gui/User.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Quarx::Testing {

namespace Robot = Platform::Robot;
using Windows = std::vector<Robot::ForeignWindow>;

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
    /// or a menu may not take input yet. Each attempt waits twice as long as the one before, up to a limit: what the
    /// user does again may undo what a program slowed by a loaded machine was still doing. The test fails after some
    /// two minutes.
    void RepeatUntil(const std::function<void()>& user, const std::function<bool(const Windows&)>& condition) const {
        constexpr auto kFirstPatience = std::chrono::seconds(2);
        constexpr auto kMostPatience = std::chrono::seconds(16);
        constexpr int kMaxAttempts = 10;
        auto patience = std::chrono::duration_cast<std::chrono::steady_clock::duration>(kFirstPatience);
        for (int attempt = 0; attempt < kMaxAttempts;
             ++attempt, patience = std::min<decltype(patience)>(2 * patience, kMostPatience)) {
            user();
            const auto deadline = std::chrono::steady_clock::now() + patience;
            while (std::chrono::steady_clock::now() < deadline) {
                if (condition(Robot::FindWindowsOfProcess(m_process)))
                    return;
                User::Settle();
            }
        }
        ADD_FAILURE() << "the program never answered";
    }

    /// The raw status of `waitpid`; with `peakKilobytes`, also the most memory that the program held.
    int WaitForExit(long* peakKilobytes = nullptr) {
        rusage usage = {};
        User::RunUntil([&] {
            int status = 0;
            if (wait4(m_process, &status, WNOHANG, &usage) == m_process)
                m_status = status;
            return m_status.has_value();
        });
        if (peakKilobytes)
            *peakKilobytes = usage.ru_maxrss;
        return m_status.value_or(-1);
    }

private:
    pid_t m_process = -1;
    std::optional<int> m_status;
};

} // namespace Quarx::Testing
