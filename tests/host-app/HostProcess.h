#pragma once

#include "tests/support/main/TestFiles.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <string_view>
#include <vector>

namespace Quarx::Testing {

/// orbalyn-host in a process of its own, as a user starts it: from a folder, with a home and a limit to the size of
/// files, and its output and errors in files.
class CHostProcess {
public:
    struct SSetting {
        std::string workingFolder;
        std::string home;
        std::string log;
        rlim_t fileSizeLimit = RLIM_INFINITY;
        /// The program that starts the host, with its arguments, if any.
        std::vector<std::string> starter = {};
        /// "NAME=VALUE" each, in place of the test's own.
        std::vector<std::string> variables = {};
    };

    CHostProcess(const std::vector<std::string>& arguments, const SSetting& setting) {
        std::vector<std::string> words = setting.starter;
        words.push_back(BuildPath("orbalyn-host"));
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        std::vector<std::string> given = setting.variables;
        given.push_back("HOME=" + setting.home);
        std::vector<char*> environment;
        for (std::string& variable : given)
            environment.push_back(variable.data());
        for (char** variable = environ; *variable; ++variable) {
            const std::string_view name =
                std::string_view(*variable).substr(0, std::string_view(*variable).find('=') + 1);
            if (std::ranges::none_of(given, [&](const std::string& each) { return each.starts_with(name); }))
                environment.push_back(*variable);
        }
        environment.push_back(nullptr);
        const rlimit limit = {setting.fileSizeLimit, setting.fileSizeLimit};
        m_process = fork();
        if (m_process == 0) {
            const int log = open(setting.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (log < 0 || dup2(log, 1) < 0 || dup2(log, 2) < 0 || chdir(setting.workingFolder.c_str()) != 0 ||
                setrlimit(RLIMIT_FSIZE, &limit) != 0)
                _exit(127);
            // The host keeps ignoring what it was told to ignore, as under nohup; the tests signal it as a terminal
            // would, whatever their own runner ignores.
            for (const int signal : {SIGHUP, SIGINT, SIGTERM})
                std::signal(signal, SIG_DFL);
            execve(argv[0], argv.data(), environment.data());
            _exit(127);
        }
    }

    /// The raw status of `waitpid`; with `peakKilobytes`, also the most memory that the process held.
    int Wait(long* peakKilobytes = nullptr) {
        int status = 0;
        rusage usage = {};
        wait4(m_process, &status, 0, &usage);
        if (peakKilobytes)
            *peakKilobytes = usage.ru_maxrss;
        return status;
    }

    void Signal(int signal) const { kill(m_process, signal); }

private:
    pid_t m_process = -1;
};

} // namespace Quarx::Testing
