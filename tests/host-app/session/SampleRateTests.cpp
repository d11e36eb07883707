// Files at the rates that studios, phones and archives use, made by sox and played by the built program.
#include "tests/host-app/SessionRun.h"

#include <gmock/gmock.h>

#include <sys/wait.h>

#include <cstdlib>

namespace Quarx::Testing {
namespace {

using HostApp::ReadAudioClip;
using testing::HasSubstr;

// Both helpers build shell commands with paths between single quotes, so the folder's path must
// hold no such quote itself.
struct SampleRates : SSessionTest {
    SampleRates() : SSessionTest("plug-ins/OrbalynMulti.dpm") {}

    /// Two channels of different tones, as sox makes them, and the path.
    std::string MakeTones(const std::string& name, int32_t rate, const char* seconds) const {
        const std::string path = folder.Path(name);
        // With -n sox reads no input and makes the samples itself; the gain of -6 dB brings the
        // peaks down to about half of full scale.
        const std::string command = "sox -n -r " + std::to_string(rate) + " -b 24 '" + path + "' synth " + seconds +
                                    " sine 440 sine 660 remix 1 2 gain -6";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return path;
    }

    /// Runs the built program in the test's folder, and answers its exit status; what it says is in `said`.
    int Run(const std::string& arguments) {
        const std::string log = folder.Path("log.txt");
        // The run starts inside the test's folder, so the relative names in the tests, such as
        // out.wav and first.preset, land there. The redirection empties the log first, so `said`
        // holds the words of the latest run alone.
        const std::string command = "cd '" + folder.Path() + "' && HOME='" + folder.Path() + "' '" +
                                    BuildPath("orbalyn-host") + "' " + arguments + " 2>'" + log + "'";
        const int status = std::system(command.c_str());
        said = ReadFile(log);
        return WEXITSTATUS(status);
    }

    std::string said;
};

/// The values of the controls in a saved state; the rest tells the track's place among the others.
std::string ControlsOf(const std::string& state) {
    const std::size_t start = state.find("<inputParams");
    // Empty where the state has no such element. Where no "/>" follows it, the length asked for
    // exceeds what is left and substr stops at the end.
    return start == std::string::npos ? "" : state.substr(start, state.find("/>", start) - start);
}

TEST_F(SampleRates, EveryFilePlaysInItsOwnTimeAndComesOutAtItsRate) {
    // The longest file sets the length in the summary, wherever it stands: 0.5, 1.5 and 1 give 1.5
    // s. The case that saves first.preset has to come first, for the others read it, and its rate
    // must not occur twice.
    const struct {
        int32_t rate;
        std::vector<const char*> seconds;
        const char* summary;
    } cases[] = {
        {8000, {"1.5"}, "Rendered 1.5 s of 1 track through Orbalyn Multi at 8000 Hz"},
        {22050, {"1.5"}, "Rendered 1.5 s of 1 track through Orbalyn Multi at 22050 Hz"},
        {44100, {"1.5", "0.5"}, "Rendered 1.5 s of 2 tracks through Orbalyn Multi at 44100 Hz"},
        {88200, {"0.5", "1.5", "1"}, "Rendered 1.5 s of 3 tracks through Orbalyn Multi at 88200 Hz"},
        {96000, {"1.5"}, "Rendered 1.5 s of 1 track through Orbalyn Multi at 96000 Hz"},
        {192000, {"1.5"}, "Rendered 1.5 s of 1 track through Orbalyn Multi at 192000 Hz"},
        {384000, {"0.5"}, "Rendered 0.5 s of 1 track through Orbalyn Multi at 384000 Hz"},
    };
    // The state saved at the first rate reads back at every other as it was.
    const std::string state = folder.Path("first.preset");
    for (const auto& [rate, seconds, summary] : cases) {
        std::string arguments = "--no-editor --output out.wav";
        std::vector<std::string> files;
        for (const char* length : seconds) {
            files.push_back(MakeTones("in" + std::to_string(files.size()) + ".wav", rate, length));
            arguments += " '" + files.back() + "'";
        }
        const bool first = rate == cases[0].rate;
        // Two controls get values of their own here, so that the comparison of the later states
        // has more than untouched controls to go by.
        arguments += first ? " --set 'Peak Reset=2.5 s' --set Attack=50 --save-state first.preset"
                           : " --state first.preset --save-state again.preset";
        ASSERT_EQ(Run(arguments), 0) << rate << said;
        EXPECT_THAT(said, HasSubstr(summary)) << said;
        const HostApp::SAudioClip output = ReadAudioClip(folder.Path("out.wav"));
        EXPECT_EQ(output.sampleRate, rate);
        // The output is the first track alone, at its own length: at 88200 Hz it lasts 0.5 s
        // although 1.5 s are rendered.
        EXPECT_EQ(output.channels, ReadAudioClip(files.front()).channels) << rate;
        if (!first) {
            EXPECT_EQ(ControlsOf(ReadFile(folder.Path("again.preset"))), ControlsOf(ReadFile(state))) << rate;
        }
    }
}

TEST_F(SampleRates, ALengthReadsWithTheDigitsThatItNeedsFromAFrameToHours) {
    // Short lengths read with two significant digits: 1 / 44100 is 0.0000227 and reads 0.000023, 3
    // / 384000 reads 0.0000078, and 4000 / 176400 reads 0.023. In the summary a trailing zero
    // falls away, as in 0.01 for 441 / 44100, but whole seconds keep one decimal.
    const struct {
        int32_t rate;
        int frames;
        int held;            ///< Of the frames, or all where 0: the header gives the others.
        const char* summary; ///< What it says last.
    } cases[] = {
        {44100, 1, 0, "Rendered 0.000023 s of 1 track through Orbalyn Multi at 44100 Hz"},
        {384000, 3, 0, "Rendered 0.0000078 s of 1 track through Orbalyn Multi at 384000 Hz"},
        {11025, 100, 0, "Rendered 0.0091 s"},
        {44100, 441, 0, "Rendered 0.01 s"},
        {176400, 4000, 0, "Rendered 0.023 s"},
        {8000, 4000, 0, "Rendered 0.5 s"},
        {1, 10800, 0, "Rendered 10800.0 s of 1 track through Orbalyn Multi at 1 Hz"},
        {44100, 1000, 3,
         "its header gives 1000 frames, but it holds 3: it is cut short after 0.000068 s\n"
         "Rendered 0.000068 s"},
        {22050, 44100, 11025, "it is cut short after 0.50 s\nRendered 0.5 s"},
    };
    for (const auto& [rate, frames, held, summary] : cases) {
        SCOPED_TRACE(std::to_string(frames) + " frames at " + std::to_string(rate) + " Hz");
        const std::string path = WriteTones("in.wav", frames, rate, 1, HostApp::ESampleFormat::kInteger16);
        if (held != 0) {
            const std::string bytes = ReadFile(path);
            // Keeps the header with its old length and cuts the samples: the 8 bytes are the
            // chunk's name and size, and a mono 16-bit frame takes 2, so 3 frames held leave 6
            // bytes after them.
            folder.Write("in.wav", bytes.substr(0, bytes.find("data") + 8 + 2 * held));
        }
        ASSERT_EQ(Run("--no-editor in.wav"), 0) << said;
        EXPECT_THAT(said, HasSubstr(summary));
    }
}

TEST_F(SampleRates, FilesOfDifferentRatesAreRefusedByName) {
    const std::string first = MakeTones("first.wav", 44100, "0.1");
    const std::string second = MakeTones("second.wav", 96000, "0.1");
    EXPECT_EQ(Run("--no-editor '" + first + "' '" + second + "'"), 1);
    // The whole text is compared, so the refusal must be the only thing said.
    EXPECT_EQ(said, "orbalyn-host: " + second + " has 96000 Hz, but the first file has 44100 Hz\n");
}

} // namespace
} // namespace Quarx::Testing
