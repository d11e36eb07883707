#include "host-app/session/PluginEnds.h"

#include "host-app/session/Draft.h"
#include "host-app/session/StartingPlace.h"
#include "platform/system/ControlCharacters.h"
#include "platform/system/ForeignCall.h"
#include "platform/system/StandardDescriptors.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <mutex>
#include <string_view>

// What runs once the process ends inside a plug-in calls only what a signal handler may call: the state to save is
// made ready beforehand, and every text is written as it stands or from a fixed buffer.
namespace Quarx::HostApp::PluginEnds {
namespace {

struct SCaughtSignal {
    int signal;
    const char* how;
};

constexpr SCaughtSignal kCaughtSignals[] = {
    {SIGSEGV, "it crashed (SIGSEGV: a read or write of memory that it may not touch)"},
    {SIGBUS, "it crashed (SIGBUS: a read or write of memory that is not there)"},
    {SIGILL, "it crashed (SIGILL: an instruction that the processor does not run)"},
    {SIGFPE, "it crashed (SIGFPE: an arithmetic exception)"},
    {SIGABRT, "it aborted (SIGABRT)"},
};
constexpr const char* kExitHow = "it called exit()";
/// Room for the handler of a crash that ran out of stack.
constexpr std::size_t kSignalStackBytes = std::size_t{64} << 10;

/// A state ready to be saved: the place and the draft are chosen before it is needed.
struct SKeptState {
    std::string shownPath;
    std::string path;
    std::string draft;
    std::optional<std::string> text;
    mode_t mode;
};

std::atomic<const SKeptState*> g_kept = nullptr;
struct sigaction g_previous[std::size(kCaughtSignals)] = {};

/// Whether the whole text is in the file.
bool WriteAll(int file, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(file, text.data(), text.size());
        if (written <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The kept copy: the plug-in may have closed or redirected standard error in the call that it ended in.
void Write(std::string_view text) {
    WriteAll(Platform::StandardDescriptors::GetKept(STDERR_FILENO), text);
}

/// A text of the plug-in's, its control characters made visible.
void WriteForeign(std::string_view text) {
    Platform::EscapeControlCharacters(text, Platform::ELineBreaks::kEscape,
                                      [](std::string_view piece) { Write(piece); });
}

/// The file of the plug-in that the call went into, or null.
const char* FindModule(const Platform::SForeignCallSite& site) {
    if (site.module)
        return site.module;
    Dl_info information = {};
    if (site.code && dladdr(site.code, &information) != 0)
        return information.dli_fname;
    return nullptr;
}

void SayWhere(const Platform::CForeignCallFrame& frame, const char* how) {
    const Platform::SForeignCallSite& site = frame.GetSite();
    Write("orbalyn-host: the run ended inside ");
    if (const char* module = FindModule(site)) {
        Write("the plug-in ");
        WriteForeign(module);
    } else {
        Write("a plug-in");
    }
    Write(", in ");
    Write(site.call ? site.call : "a call of unknown name");
    Write(": ");
    Write(how);
    Write("\n");
}

void SaveKeptState() {
    const SKeptState* kept = g_kept.load();
    if (!kept)
        return;
    if (!kept->text) {
        Write("orbalyn-host: the state is not saved as ");
        WriteForeign(kept->shownPath);
        Write(": the plug-in ended the run before the state could be taken\n");
        return;
    }
    const int file = open(kept->draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kept->mode);
    bool saved = file >= 0;
    if (saved) {
        // The permissions of the file that it replaces, or those of the command's start, whatever the mask is now.
        struct stat old = {};
        fchmod(file, stat(kept->path.c_str(), &old) == 0 ? old.st_mode & ACCESSPERMS : kept->mode);
        saved = WriteAll(file, *kept->text) && fsync(file) == 0;
        saved = close(file) == 0 && saved;
        saved = saved && rename(kept->draft.c_str(), kept->path.c_str()) == 0;
        if (!saved)
            unlink(kept->draft.c_str());
    }
    Write(saved ? "orbalyn-host: saved the state as it was when last taken, before the plug-in ended the run, as "
                : "orbalyn-host: the state could not be saved as ");
    WriteForeign(kept->shownPath);
    Write("\n");
}

[[noreturn]] void EndInside(const Platform::CForeignCallFrame& frame, const char* how) {
    SayWhere(frame, how);
    SaveKeptState();
    _exit(kPluginEndedStatus);
}

void OnExit() {
    if (const Platform::CForeignCallFrame* frame = Platform::CForeignCallFrame::GetInnermost())
        EndInside(*frame, kExitHow);
}

void OnSignal(int signal, siginfo_t* information, void*) {
    std::size_t index = 0;
    while (index < std::size(kCaughtSignals) && kCaughtSignals[index].signal != signal)
        ++index;
    const Platform::CForeignCallFrame* frame = Platform::CForeignCallFrame::GetInnermost();
    if (frame && index < std::size(kCaughtSignals))
        EndInside(*frame, kCaughtSignals[index].how);
    // Not a plug-in's end: the signal does what it did before. A fault comes again as the thread goes on.
    sigaction(signal, index < std::size(kCaughtSignals) ? &g_previous[index] : nullptr, nullptr);
    if (information->si_code <= 0 || signal == SIGABRT)
        raise(signal);
}

void InstallSignalStack() {
    static const std::unique_ptr<char[]> memory(new char[kSignalStackBytes]);
    stack_t stack = {};
    stack.ss_sp = memory.get();
    stack.ss_size = kSignalStackBytes;
    sigaltstack(&stack, nullptr);
}

} // namespace

void Watch() {
    static std::once_flag once;
    std::call_once(once, [] {
        std::atexit(OnExit);
        InstallSignalStack();
        for (std::size_t index = 0; index < std::size(kCaughtSignals); ++index) {
            struct sigaction action = {};
            action.sa_sigaction = OnSignal;
            action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
            sigemptyset(&action.sa_mask);
            sigaction(kCaughtSignals[index].signal, &action, &g_previous[index]);
        }
    });
}

void KeepState(const std::string& path, std::optional<std::string> text) {
    // The handler may read the state that was kept last at any time, also while the process ends and destroys what
    // it holds: one is freed only once two others came after it, and the last two never are.
    static auto* const generations = new std::unique_ptr<const SKeptState>[2];
    std::unique_ptr<const SKeptState> kept;
    if (!path.empty()) {
        const std::string place = StartingPlace::Locate(path);
        kept = std::make_unique<const SKeptState>(SKeptState{path, place, CDraft::MakeUnguessableName(place),
                                                             std::move(text), StartingPlace::GetNewFileMode()});
    }
    g_kept = kept.get();
    generations[0] = std::move(generations[1]);
    generations[1] = std::move(kept);
}

} // namespace Quarx::HostApp::PluginEnds
