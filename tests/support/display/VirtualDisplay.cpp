#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>

namespace Quarx::Testing {
namespace {

/// Gives the test process an X server of its own, so that tests which run side by side share no focus, pointer or
/// clipboard. The server ends with the process: the toolkit keeps its connection until then.
class CVirtualDisplay : public testing::Environment {
public:
    void SetUp() override {
        if (std::getenv("DISPLAY"))
            return;
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        if (fork() == 0)
            BecomeServer(pipeEnds[1]);
        close(pipeEnds[1]);
        const std::string number = ReadLine(pipeEnds[0]);
        close(pipeEnds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";

        setenv("DISPLAY", (':' + number).c_str(), 1);
        setenv("NO_AT_BRIDGE", "1", 1);
        setenv("GSETTINGS_BACKEND", "memory", 1);
        setenv("GIO_USE_VFS", "local", 1);
    }

private:
    /// The server picks a free display number and writes it to the descriptor once it accepts clients.
    [[noreturn]] static void BecomeServer(int descriptor) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDOUT_FILENO);
        dup2(nowhere, STDERR_FILENO);
        execlp("Xvfb", "Xvfb", "-displayfd", std::to_string(descriptor).c_str(), "-screen", "0", "1280x1024x24", "-dpi",
               "96", "-nolisten", "tcp", "-noreset", nullptr);
        _exit(EXIT_FAILURE);
    }

    static std::string ReadLine(int descriptor) {
        std::string line;
        for (char character; read(descriptor, &character, 1) == 1 && character != '\n';)
            line += character;
        return line;
    }
};

[[maybe_unused]] const testing::Environment* const kDisplay = testing::AddGlobalTestEnvironment(new CVirtualDisplay);

} // namespace
} // namespace Quarx::Testing
