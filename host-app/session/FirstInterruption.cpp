#include "host-app/session/FirstInterruption.h"

#include "host-app/session/Editors.h"
#include "platform/system/StandardDescriptors.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <string>

namespace Quarx::HostApp {
namespace {

constexpr std::array kSignals = {SIGINT, SIGTERM, SIGHUP};

/// What the handler reads and writes: set before it is installed.
std::atomic<int> g_signal = 0;
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs an atomic without a lock");
IEditors* g_editors = nullptr;
std::array<struct sigaction, kSignals.size()> g_previousActions = {};
std::array<bool, kSignals.size()> g_caught = {};

void RestorePreviousActions() {
    for (size_t index = 0; index < kSignals.size(); ++index) {
        if (g_caught[index])
            sigaction(kSignals[index], &g_previousActions[index], nullptr);
    }
}

void NoteSignal(int signal) {
    const int savedErrno = errno;
    // Only calls that a signal handler may make: restoring the actions, raising, and the loop's wake-up, which writes
    // to a descriptor.
    RestorePreviousActions();
    int none = 0;
    if (g_signal.compare_exchange_strong(none, signal)) {
        g_editors->WakeUp();
    } else {
        // A second signal, which another thread took while the first was noted: it meets what was there before, once
        // this handler returns.
        raise(signal);
    }
    errno = savedErrno;
}

} // namespace

CFirstInterruption::CFirstInterruption(IEditors& editors) {
    g_signal = 0;
    g_editors = &editors;
    for (size_t index = 0; index < kSignals.size(); ++index) {
        sigaction(kSignals[index], nullptr, &g_previousActions[index]);
        g_caught[index] = g_previousActions[index].sa_handler != SIG_IGN;
        if (!g_caught[index])
            continue;
        struct sigaction action = {};
        action.sa_handler = NoteSignal;
        sigemptyset(&action.sa_mask);
        for (const int other : kSignals)
            sigaddset(&action.sa_mask, other);
        sigaction(kSignals[index], &action, nullptr);
    }
    // What a plug-in does to them from now on is undone after its call.
    Platform::StandardDescriptors::KeepEndingSignals();
}

CFirstInterruption::~CFirstInterruption() {
    // Also after a signal, whose handler restored them already: a call into a plug-in since then put this one back.
    RestorePreviousActions();
    g_caught = {};
    Platform::StandardDescriptors::KeepEndingSignals();
}

int CFirstInterruption::GetSignal() const {
    return g_signal;
}

std::string CFirstInterruption::Describe() const {
    if (g_signal == 0)
        return "";
    const char* const said = g_signal == SIGINT ? "interrupted" : g_signal == SIGHUP ? "hung up" : "terminated";
    return std::string(said) +
           ": the session ends as closing its windows does, and saves what was asked; a second signal ends it at once";
}

} // namespace Quarx::HostApp
