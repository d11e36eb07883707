#include "platform/system/StandardDescriptors.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>

namespace Quarx::Platform::StandardDescriptors {
namespace {

/// Standard input, output and error.
constexpr int kCount = 3;
/// The copies lie above the standard descriptors, so that none of them can be taken for one.
constexpr int kFirstCopy = kCount;
constexpr int kNone = -1;

struct SKept {
    std::atomic<int> copy = kNone;
    dev_t device = 0;
    ino_t file = 0;
    /// The file status flags, which the descriptor shares with every copy of it, the shell's terminal too.
    int flags = 0;
};

/// A signal whose handling is put back.
struct SKeptSignal {
    int signal = 0;
    bool isKept = false;
    struct sigaction action = {};
};

std::array<SKept, kCount> g_kept;
/// The kept descriptor whose file each standard descriptor leads to: itself, but for stray output sent to the errors.
/// Written on the keeping thread (or before it is marked), and read on it alone.
std::array<int, kCount> g_leadsTo = {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO};
/// A broken pipe, then the signals that end the program. Written on the keeping thread (or before it is marked), and
/// read on it alone.
std::array<SKeptSignal, 4> g_signals = {{{SIGPIPE}, {SIGINT}, {SIGTERM}, {SIGHUP}}};
constexpr size_t kFirstEndingSignal = 1;
thread_local bool t_keeps = false;

/// Whether the descriptor leads to the kept one's file.
bool LeadsTo(int descriptor, const SKept& kept) {
    struct stat status = {};
    return fstat(descriptor, &status) == 0 && status.st_dev == kept.device && status.st_ino == kept.file;
}

void TakeSignal(SKeptSignal& kept) {
    kept.isKept = sigaction(kept.signal, nullptr, &kept.action) == 0;
}

} // namespace

void Keep() {
    for (int descriptor = 0; descriptor < kCount; ++descriptor) {
        // What is taken is the program's own: the standard output, where it leads to the errors, comes back first.
        if (const int copy = g_kept[descriptor].copy.load(); g_leadsTo[descriptor] != descriptor && copy != kNone)
            dup2(copy, descriptor);
        g_leadsTo[descriptor] = descriptor;
    }
    for (int descriptor = 0; descriptor < kCount; ++descriptor) {
        SKept& kept = g_kept[descriptor];
        struct stat status = {};
        const int copy = fstat(descriptor, &status) == 0 ? fcntl(descriptor, F_DUPFD_CLOEXEC, kFirstCopy) : kNone;
        kept.device = status.st_dev;
        kept.file = status.st_ino;
        kept.flags = copy == kNone ? 0 : fcntl(copy, F_GETFL);
        const int previous = kept.copy.exchange(copy);
        if (previous != kNone)
            close(previous);
    }
    for (SKeptSignal& kept : g_signals)
        TakeSignal(kept);
    t_keeps = true;
}

void SendStrayOutputToErrors() {
    const int errors = g_kept[STDERR_FILENO].copy.load();
    if (g_kept[STDOUT_FILENO].copy.load() == kNone || errors == kNone)
        return;
    dup2(errors, STDOUT_FILENO);
    g_leadsTo[STDOUT_FILENO] = STDERR_FILENO;
}

void KeepEndingSignals() {
    for (size_t index = kFirstEndingSignal; index < g_signals.size(); ++index)
        TakeSignal(g_signals[index]);
}

void PutBack() noexcept {
    if (!t_keeps)
        return;
    for (int descriptor = 0; descriptor < kCount; ++descriptor) {
        const SKept& kept = g_kept[descriptor];
        const int copy = kept.copy.load(std::memory_order_relaxed);
        if (copy == kNone)
            continue;
        const SKept& led = g_kept[g_leadsTo[descriptor]];
        if (!LeadsTo(descriptor, led))
            dup2(led.copy.load(std::memory_order_relaxed), descriptor);
        // A plug-in that makes one non-blocking, as some event loops do, would fail the host's writes into a full
        // pipe, and leave the terminal so for the programs after it.
        if (const int flags = fcntl(copy, F_GETFL); flags != -1 && flags != kept.flags)
            fcntl(copy, F_SETFL, kept.flags);
    }
    for (const SKeptSignal& kept : g_signals) {
        struct sigaction action = {};
        if (kept.isKept && sigaction(kept.signal, nullptr, &action) == 0 && action.sa_handler != kept.action.sa_handler)
            sigaction(kept.signal, &kept.action, nullptr);
    }
}

int GetKept(int descriptor) noexcept {
    if (descriptor < 0 || descriptor >= kCount)
        return descriptor;
    const int copy = g_kept[descriptor].copy.load(std::memory_order_relaxed);
    return copy == kNone ? descriptor : copy;
}

} // namespace Quarx::Platform::StandardDescriptors
