// A VST 2 plug-in that does to the process what a careless or hostile one may, at the call that the variable
// QUARX_TEST_HOSTILE names as "WHAT@CALL" (CALL: open or close; several WHATs joined by "+" are done in turn). WHAT
// is one of: chdir (into the folder that QUARX_TEST_HOSTILE_FOLDER names), umask0, umask777, traps (invalid
// operations, division by zero and overflow), upward (rounding), exit (exit(0)), segv (a write through a null
// pointer), abort, close1 and close2 (standard output or error closed), null1 and null2 (pointed at /dev/null),
// print1 (a line printed to standard output, through the C library and straight to the descriptor), nonblock1 (standard
// output made non-blocking), pipedefault (a broken pipe's signal ends the process again), ignoreends (interruption,
// termination and hang-up ignored), catchends (the same caught by a handler of its own, which ends the process at once
// with `kCaughtEndStatus`). It passes its audio through. The variable QUARX_TEST_HOSTILE_TEXT names the text that it
// gives for every text asked of it (its name, vendor and product, its program's name, and its parameter's name, unit
// and display), as a careless one may write them: latin1 (bytes of Latin-1), cututf8 (a character cut short), nul (a
// zero byte with more behind it), unterminated (the whole buffer of the host filled, without a zero byte), control
// (escape, bell, carriage return, a line break and a tab), rtl (a mark that turns the text right to left), and long (a
// name of 10,000 characters, which it gives only as the program's name that it takes back).
#include "tests/host-app/session/plugin/PassThroughEffect.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cfenv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace {

using namespace Quarx::Platform::VST;

constexpr std::int32_t kUniqueID = 0x486f7374;
constexpr int kCaughtEndStatus = 9;
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr const char* kPrintedLine = "the hostile plug-in prints this\n";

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
    } else if (what == "print1") {
        std::printf("%s", kPrintedLine);
        std::fflush(stdout);
        [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, kPrintedLine, std::strlen(kPrintedLine));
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

/// The room that hosts give for every text, 256 bytes with the zero that ends it.
constexpr std::size_t kTextRoom = 256;

/// What the variable asks the plug-in to write as its texts, with the zero bytes that it writes; empty for none.
std::string_view HostileText() {
    const char* setting = std::getenv("QUARX_TEST_HOSTILE_TEXT");
    const std::string_view kind = setting ? setting : "";
    using namespace std::string_view_literals;
    static const std::string unterminated(kTextRoom, 'U');
    const std::pair<std::string_view, std::string_view> texts[] = {
        {"latin1", "Caf\xE9 \xB5"
                   "s\0"sv},
        {"cututf8", "Gain \xC3\0"sv},
        {"nul", "Lo\0hidden\0"sv},
        {"unterminated", unterminated},
        {"control", "\x1B]0;owned\x07\rX\nY\tZ\0"sv},
        {"rtl", "\xE2\x80\xAE"
                "evil\0"sv},
    };
    for (const auto& [name, text] : texts) {
        if (name == kind)
            return text;
    }
    return {};
}

bool AnswerText(std::int32_t opcode, void* ptr) {
    const std::string_view text = HostileText();
    const bool asked = opcode == effGetEffectName || opcode == effGetVendorString || opcode == effGetProductString ||
                       opcode == effGetProgramName || opcode == effGetProgramNameIndexed || opcode == effGetParamName ||
                       opcode == effGetParamLabel || opcode == effGetParamDisplay;
    if (text.empty() || !asked)
        return false;
    text.copy(static_cast<char*>(ptr), std::min(text.size(), kTextRoom));
    return true;
}

VstIntPtr Dispatcher(AEffect* effect, std::int32_t opcode, std::int32_t, VstIntPtr, void* ptr, float) {
    if (AnswerText(opcode, ptr))
        return 1;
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

float GetParameter(AEffect*, std::int32_t) {
    return 0.5f;
}

void SetParameter(AEffect*, std::int32_t, float) {
}

} // namespace

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback) {
    AEffect* const effect = Quarx::Testing::MakePassThroughEffect(Dispatcher, kUniqueID);
    if (!HostileText().empty()) {
        effect->numParams = 1;
        effect->getParameter = GetParameter;
        effect->setParameter = SetParameter;
    }
    return effect;
}
