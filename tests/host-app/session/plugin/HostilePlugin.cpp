// A VST 2 plug-in that does to the process what a careless or hostile one may, at the call that the variable
// QUARX_TEST_HOSTILE names as "WHAT@CALL" (CALL: open or close; several WHATs joined by "+" are done in turn). WHAT
// is one of: chdir (into the folder that QUARX_TEST_HOSTILE_FOLDER names), umask0, umask777, traps (invalid
// operations, division by zero and overflow), upward (rounding), exit (exit(0)), segv (a write through a null
// pointer), abort, close1 and close2 (standard output or error closed), null1 and null2 (pointed at /dev/null),
// nonblock1 (standard output made non-blocking), pipedefault (a broken pipe's signal ends the process again),
// ignoreends (interruption, termination and hang-up ignored), catchends (the same caught by a handler of its own,
// which ends the process at once with `kCaughtEndStatus`). It passes its audio through.
#include "tests/host-app/session/plugin/PassThroughEffect.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cfenv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

using namespace Quarx::Platform::VST;

constexpr std::int32_t kUniqueID = 0x486f7374;
constexpr int kCaughtEndStatus = 9;
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

void EndAtOnce(int) {
    _exit(kCaughtEndStatus);
}

void Misbehave(std::string_view what) {
    if (what == "chdir") {
        if (const char* folder = std::getenv("QUARX_TEST_HOSTILE_FOLDER"); !folder || chdir(folder) != 0)
            std::abort();
    } else if (what == "umask0") {
        umask(0);
    } else if (what == "umask777") {
        umask(0777);
    } else if (what == "traps") {
        feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    } else if (what == "upward") {
        std::fesetround(FE_UPWARD);
    } else if (what == "exit") {
        std::exit(0);
    } else if (what == "segv") {
        volatile int* volatile nowhere = nullptr;
        *nowhere = 1;
    } else if (what == "abort") {
        std::abort();
    } else if (what == "close1" || what == "close2") {
        close(what.back() - '0');
    } else if (what == "null1" || what == "null2") {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, what.back() - '0');
        close(null);
    } else if (what == "nonblock1") {
        fcntl(STDOUT_FILENO, F_SETFL, fcntl(STDOUT_FILENO, F_GETFL) | O_NONBLOCK);
    } else if (what == "pipedefault") {
        std::signal(SIGPIPE, SIG_DFL);
    } else if (what == "ignoreends" || what == "catchends") {
        for (const int signal : kEndingSignals)
            std::signal(signal, what == "ignoreends" ? SIG_IGN : EndAtOnce);
    }
}

/// Does what the variable asks, when it asks it at this call.
void MisbehaveAt(std::string_view call) {
    const char* setting = std::getenv("QUARX_TEST_HOSTILE");
    const std::string_view text = setting ? setting : "";
    const std::size_t at = text.find('@');
    if (at == std::string_view::npos || text.substr(at + 1) != call)
        return;
    for (std::string_view rest = text.substr(0, at); !rest.empty();) {
        const std::size_t end = std::min(rest.find('+'), rest.size());
        Misbehave(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
}

VstIntPtr Dispatcher(AEffect* effect, std::int32_t opcode, std::int32_t, VstIntPtr, void* ptr, float) {
    switch (opcode) {
    case effOpen:
        MisbehaveAt("open");
        return 0;
    case effClose:
        MisbehaveAt("close");
        delete effect;
        return 0;
    default:
        return Quarx::Testing::AnswerAsEveryPlugin(opcode, ptr, "Hostile");
    }
}

} // namespace

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback) {
    return Quarx::Testing::MakePassThroughEffect(Dispatcher, kUniqueID);
}
