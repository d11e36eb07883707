// Wave files and their kin as other programs write them, played by the built program from a file and through a pipe.
#include "tests/host-app/SessionRun.h"

#include <gmock/gmock.h>

#include <sys/wait.h>

#include <cstdlib>

namespace Quarx::Testing {
namespace {

struct WaveFiles : SSessionTest {
    WaveFiles() : SSessionTest("plug-ins/OrbalynMulti.dpm") {}

    /// Runs a command of the shell in the test's folder, and answers its exit status.
    int Shell(const std::string& command) const {
        const int status = std::system(("cd '" + folder.Path() + "' && " + command).c_str());
        return WEXITSTATUS(status);
    }

    /// Runs the built program on the file, by its name or through a pipe, into `out` without an editor; answers its
    /// exit status, and what it said is in `said`.
    int Render(const std::string& file, bool piped, const std::string& out = "out.wav") {
        const std::string host = "'" + BuildPath("orbalyn-host") + "'";
        const std::string input = piped ? "cat '" + file + "' | " + host + " -" : host + " '" + file + "'";
        const int status = Shell("HOME='" + folder.Path() + "' " + input + " --no-editor --output '" + out +
                                 "' 2>log.txt");
        said = ReadFile(folder.Path("log.txt"));
        return status;
    }

    /// How the program names the file in what it says.
    static std::string Shown(const std::string& file, bool piped) { return piped ? "standard input" : file; }

    std::string said;
};

TEST_F(WaveFiles, AnEmptyStreamOfOpenLengthHoldsNoAudioAndOneWhoseHeaderGivesFramesIsCutShort) {
    const std::string ffmpeg = "ffmpeg -v error -f lavfi -i anullsrc=r=48000:cl=stereo -t 0 ";
    const std::string sox = "sox -V1 -n -r 48000 -c 2 -b 16 -t ";
    const struct {
        std::string name;
        std::string command; ///< Writes the file to standard output.
        std::string reason;
    } cases[] = {
        {"ffmpeg.wav", ffmpeg + "-c:a pcm_s16le -f wav -", "it holds no audio"},
        {"ffmpeg.rf64", ffmpeg + "-c:a pcm_s16le -rf64 always -f wav -", "it holds no audio"},
        {"ffmpeg.aiff", ffmpeg + "-c:a pcm_s16be -f aiff -", "it holds no audio"},
        {"sox.au", sox + "au - trim 0 0", "it holds no audio"},
        {"sox.w64", sox + "w64 - trim 0 0", "it holds no audio"},
        // Its header gives 480 frames, and it ends where they would start.
        {"cut.wav", sox + "wav whole.wav trim 0 0.01 && head -c 44 whole.wav",
         "it is damaged or cut short, and none of its audio can be decoded"},
    };
    for (const auto& [name, command, reason] : cases) {
        ASSERT_EQ(Shell(command + " >" + name), 0) << command;
        for (const bool piped : {false, true}) {
            SCOPED_TRACE(name + (piped ? " through a pipe" : ""));
            EXPECT_EQ(Render(name, piped), 1);
            EXPECT_EQ(said, "orbalyn-host: cannot read " + Shown(name, piped) + ": " + reason + "\n");
        }
    }
}

} // namespace
} // namespace Quarx::Testing
