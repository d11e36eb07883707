#include "platform/system/Opener.h"

#include "platform/system/InstalledProgram.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace Quarx::Platform {
namespace {

constexpr const char* kOpener = "xdg-open";
constexpr auto kPollInterval = std::chrono::milliseconds(10);
constexpr int kPollCount = 50;

std::atomic<const CLauncherOverride::Launcher*> overridingLauncher = nullptr;
thread_local int userActions = 0;

/// Programs that outlive their launch are reaped at a later one, so that no thread has to stay behind in this module.
void ReapLater(pid_t child) {
    static std::mutex mutex;
    static std::vector<pid_t> children;
    const std::lock_guard lock(mutex);
    std::erase_if(children, [](pid_t earlier) { return waitpid(earlier, nullptr, WNOHANG) != 0; });
    children.push_back(child);
}

/// An opener may stay until the document is closed, so a program that is still running counts as a success.
bool AwaitVerdict(pid_t child) {
    for (int poll = 0; poll < kPollCount; ++poll) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) != 0)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        std::this_thread::sleep_for(kPollInterval);
    }
    ReapLater(child);
    return true;
}

bool Launch(std::vector<std::string> commandLine) {
    if (!CUserAction::IsUnderway())
        return false;
    if (const auto* launcher = overridingLauncher.load())
        return (*launcher)(commandLine);

    std::vector<char*> arguments;
    for (std::string& argument : commandLine)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    pid_t child = 0;
    return posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) == 0 && AwaitVerdict(child);
}

std::string AsOperand(const std::string& target) {
    return target.starts_with('-') ? "./" + target : target;
}

} // namespace

bool OpenDocument(const std::string& target) {
    return !target.empty() && Launch({kOpener, AsOperand(target)});
}

bool OpenDocumentWith(const std::string& application, const std::string& target) {
    if (!CUserAction::IsUnderway())
        return false;
    const std::string program = FindInstalledProgram(application);
    if (program.empty())
        return false;
    return target.empty() ? Launch({program}) : Launch({program, AsOperand(target)});
}

bool RevealDocument(const std::string& path) {
    const size_t separator = path.rfind('/', path.find_last_not_of('/'));
    return OpenDocument(separator == std::string::npos ? "." : path.substr(0, separator + 1));
}

CUserAction::CUserAction() {
    ++userActions;
}

CUserAction::~CUserAction() {
    --userActions;
}

bool CUserAction::IsUnderway() {
    return userActions > 0;
}

CUserAction::CPause::CPause() : m_outer(std::exchange(userActions, 0)) {
}

CUserAction::CPause::~CPause() {
    userActions = m_outer;
}

CLauncherOverride::CLauncherOverride(Launcher launcher)
    : m_launcher(std::move(launcher)), m_previous(overridingLauncher.exchange(&m_launcher)) {
}

CLauncherOverride::~CLauncherOverride() {
    overridingLauncher = m_previous;
}

} // namespace Quarx::Platform
