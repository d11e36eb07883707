/*
 * Turns a target and an optional application into a command line, then runs it. `PlanOpening` and
 * `PlanReveal` only decide and start nothing; `Open` passes a plan without refusal to `Launch`,
 * which spawns the program and waits briefly for its verdict. The public openings ask
 * `CUserAction::IsUnderway` before they plan, and `Launch` asks again right before a start. Two
 * pieces of state outlast a call: the launcher that stands in for spawning, and the children still
 * to be reaped.
 */
#include "platform/system/Opener.h"

#include "platform/system/DesktopEntries.h"
#include "platform/system/InstalledProgram.h"
#include "platform/system/OpenTarget.h"
#include "platform/system/UserAction.h"

#include <algorithm>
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

// Fifty sleeps of 10 ms make the half second that the header gives as the longest wait; a change
// here changes that promise.
constexpr auto kPollInterval = std::chrono::milliseconds(10);
constexpr int kPollCount = 50;

std::atomic<const CLauncherOverride::Launcher*> overridingLauncher = nullptr;

/// Programs that outlive their launch are reaped at a later one, so that no thread has to stay behind in this module.
void ReapLater(pid_t child) {
    static std::mutex mutex;
    static std::vector<pid_t> children;
    const std::lock_guard lock(mutex);
    // `waitpid` answers 0 for a child that still runs, and only such children stay listed. One
    // that ends later stays a zombie until the next call comes here.
    std::erase_if(children, [](pid_t earlier) { return waitpid(earlier, nullptr, WNOHANG) != 0; });
    children.push_back(child);
}

/// An opener may stay until the document is closed, so a program that is still running counts as a success.
bool AwaitVerdict(pid_t child) {
    for (int poll = 0; poll < kPollCount; ++poll) {
        int status = 0;
        // Polled before the first sleep, so a quick opener is answered at once. A program ended by
        // a signal counts as failed, since `WIFEXITED` is false for it.
        if (waitpid(child, &status, WNOHANG) != 0)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        std::this_thread::sleep_for(kPollInterval);
    }
    ReapLater(child);
    return true;
}

bool Launch(std::vector<std::string> commandLine) {
    if (!CUserAction::IsUnderway() || commandLine.empty())
        return false;
    if (const auto* launcher = overridingLauncher.load())
        return (*launcher)(commandLine);

    // These pointers lead into `commandLine`, which must not change until the spawn is done.
    std::vector<char*> arguments;
    for (std::string& argument : commandLine)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    pid_t child = 0;
    return posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) == 0 && AwaitVerdict(child);
}

using Entries = std::vector<SDesktopEntry>;

/// An entry that can run here: its program is installed and it needs no terminal.
bool IsUsable(const SDesktopEntry& entry) {
    return !entry.terminal && !FindInstalledProgram(entry.command.front()).empty();
}

bool Registers(const SDesktopEntry& entry, const std::string& type) {
    return std::ranges::any_of(entry.types,
                               [&type](const std::string& registered) { return IsTypeOf(type, registered); });
}

// A matching id settles the search: when its entry cannot be used the answer is null, and no entry
// is then tried by its program.
const SDesktopEntry* FindApplication(const Entries& entries, const std::string& name) {
    for (const SDesktopEntry& entry : entries) {
        if (name == entry.id || name == entry.id + ".desktop")
            return IsUsable(entry) ? &entry : nullptr;
    }
    const std::string program = FindInstalledProgram(name);
    if (program.empty())
        return nullptr;
    for (const SDesktopEntry& entry : entries) {
        if (!entry.terminal && FindInstalledProgram(entry.command.front()) == program)
            return &entry;
    }
    return nullptr;
}

// The preferred ids form the outer loop, so their order wins over that of the entries. An id whose
// entry is absent, does not register the type or cannot run gives way to the next.
const SDesktopEntry* FindDefaultApplication(const Entries& entries, const std::string& type) {
    for (const std::string& id : GetDefaultApplicationIds(type)) {
        for (const SDesktopEntry& entry : entries) {
            if (entry.id == id && Registers(entry, type) && IsUsable(entry))
                return &entry;
        }
    }
    for (const SDesktopEntry& entry : entries) {
        if (Registers(entry, type) && IsUsable(entry))
            return &entry;
    }
    return nullptr;
}

SOpening Refuse(EOpenRefusal refusal) {
    return {refusal, {}};
}

/// The entry's command line for the argument, its program by the resolved path.
SOpening Start(const SDesktopEntry& entry, const std::string& argument, bool isAddress) {
    std::vector<std::string> commandLine = BuildCommandLine(entry, argument, isAddress);
    if (commandLine.empty())
        return Refuse(EOpenRefusal::kNotRegistered);
    commandLine.front() = FindInstalledProgram(commandLine.front());
    if (commandLine.front().empty())
        return Refuse(EOpenRefusal::kNoApplication);
    return {EOpenRefusal::kNone, std::move(commandLine)};
}

bool Open(const SOpening& opening) {
    return opening.refusal == EOpenRefusal::kNone && Launch(opening.commandLine);
}

} // namespace

// The application is settled before the target is looked at, so when both are wrong the answer is
// `kNoApplication`.
SOpening PlanOpening(const std::string& application, const std::string& target) {
    const Entries entries = GetSystemDesktopEntries();
    const SDesktopEntry* named = application.empty() ? nullptr : FindApplication(entries, application);
    if (!application.empty() && !named)
        return Refuse(EOpenRefusal::kNoApplication);
    if (target.empty())
        return named ? Start(*named, "", false) : Refuse(EOpenRefusal::kMissing);
    const SOpenTarget opened = ClassifyOpenTarget(target);
    if (opened.kind == SOpenTarget::EKind::kMissing)
        return Refuse(EOpenRefusal::kMissing);
    if (opened.kind == SOpenTarget::EKind::kProgram)
        return Refuse(EOpenRefusal::kProgram);
    if (opened.kind == SOpenTarget::EKind::kForeignAddress)
        return Refuse(EOpenRefusal::kScheme);
    const bool isAddress = opened.kind == SOpenTarget::EKind::kAddress;
    if (named)
        return Registers(*named, opened.type) ? Start(*named, opened.argument, isAddress)
                                              : Refuse(EOpenRefusal::kNotRegistered);
    const SDesktopEntry* fallback = FindDefaultApplication(entries, opened.type);
    return fallback ? Start(*fallback, opened.argument, isAddress) : Refuse(EOpenRefusal::kNoApplication);
}

// Trailing slashes are skipped before the separator is sought: "/tmp/a/b" and "/tmp/a/b/" both
// give "/tmp/a/". A bare "b" gives ".", and "/" gives itself.
SOpening PlanReveal(const std::string& path) {
    const size_t separator = path.rfind('/', path.find_last_not_of('/'));
    return PlanOpening("", separator == std::string::npos ? "." : path.substr(0, separator + 1));
}

bool OpenDocument(const std::string& target) {
    return CUserAction::IsUnderway() && !target.empty() && Open(PlanOpening("", target));
}

bool OpenDocumentWith(const std::string& application, const std::string& target) {
    return CUserAction::IsUnderway() && Open(PlanOpening(application, target));
}

bool RevealDocument(const std::string& path) {
    return CUserAction::IsUnderway() && Open(PlanReveal(path));
}

// `m_launcher` is declared before `m_previous`, so it is built by the time the exchange publishes
// its address.
CLauncherOverride::CLauncherOverride(Launcher launcher)
    : m_launcher(std::move(launcher)), m_previous(overridingLauncher.exchange(&m_launcher)) {
}

// Puts back what the constructor found, so nested overrides must end in the reverse order of their
// making.
CLauncherOverride::~CLauncherOverride() {
    overridingLauncher = m_previous;
}

} // namespace Quarx::Platform
