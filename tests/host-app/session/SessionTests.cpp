#include "analyser/analysis/StereoFieldAnalysis.h"
#include "host-app/session/Demonstration.h"
#include "tests/host-app/SessionRun.h"

#include <filesystem>

namespace Quarx::Testing {
namespace {

using HostApp::ReadAudioClip;
using testing::HasSubstr;

struct Session : SSessionTest {
    Session() : SSessionTest("plug-ins/OrbalynMulti.dpm") {}
};

TEST_F(Session, WritesTheFirstTrackBitForBit) {
    const std::string first = WriteTones("first.wav", 10000);
    const std::string result = folder.Path("result.aiff");
    ASSERT_EQ(Play({first, WriteTones("second.flac", 24000), "--block-size", "333", "--output", result}), 0);
    EXPECT_EQ(ReadAudioClip(result).channels, ReadAudioClip(first).channels);
    EXPECT_EQ(ReadAudioClip(result).sampleRate, 48000);
    EXPECT_TRUE(ReadFile(result).starts_with("FORM"));
    EXPECT_THAT(output.str(), testing::MatchesRegex("Rendering without an editor: there is no display.\n"
                                                    "Rendered 0.5 s of 2 tracks through Orbalyn Multi at 48000 Hz in "
                                                    "blocks of 333, [0-9.]+ times faster than real time.\n"));
}

TEST_F(Session, AMonoFileFeedsBothInputs) {
    using namespace std::string_view_literals;
    const auto header = ".snd\0\0\0\x18\0\0\0\x02\0\0\0\x02\0\0\x1F\x40\0\0\0\x01"sv; // Two 8-bit frames at 8 kHz.
    const std::string mono = folder.Write("mono.au", std::string(header) + "\x40\xE0");
    ASSERT_EQ(Play({mono, "--output", mono}), 0) << errors.str();
    EXPECT_THAT(ReadAudioClip(mono).channels, testing::Each(testing::ElementsAre(0.5f, -0.25f)));
}

TEST_F(Session, SettingsTravelThroughASavedState) {
    const std::string clip = WriteTones("empty.wav", 0);
    const std::string state = folder.Path("state.preset");
    ASSERT_EQ(Play({clip, "--set", "gain=6", "--set", "Pan Law=Linear", "--save-state", state}), 0) << errors.str();
    EXPECT_THAT(ReadFile(state), HasSubstr("<Preset"));

    ASSERT_EQ(Play({clip, "--set", "Attack=50 ms", "--state", state, "--controls"}), 0) << errors.str();
    for (const char* line : {"Bypass = Off\n", "Attack = 50 ms\n", "Gain = 6.0 dB\n", "Pan Law = Linear\n"})
        EXPECT_THAT(output.str(), HasSubstr(line));
}

TEST_F(Session, AFailureIsOneLineAndDamagesNoFile) {
    const std::string clip = WriteTones("clip.wav", 100);
    const std::string text = folder.Write("text.wav", "no audio");
    const struct {
        std::vector<std::string> arguments;
        int status;
        const char* message;
    } cases[] = {
        {{"--loud"}, 2, "unknown option --loud"},
        {{"--state"}, 2, "--state needs FILE"},
        {{"--set", "Gain"}, 2, "NAME=TEXT"},
        {{"--block-size", "0"}, 2, "--block-size takes a number"},
        {{"--block-size", "64k"}, 2, "--block-size takes a number"},
        {{"--no-editor", "--snapshot", text}, 2, "--snapshot needs the editor"},
        {{folder.Path("missing.wav")}, 1, "missing.wav"},
        {{text}, 1, "cannot read"},
        {{WriteTones("slow.wav", 100, 22050)}, 1, "slow.wav has 22050 Hz"},
        {{"--set", "Colour=1"}, 1, "no control \"Colour\""},
        {{"--set", "Gain=loud"}, 1, "\"loud\" is no value of Gain"},
        {{"--state", text}, 1, "refused the state"},
        {{"--state", folder.Write("empty.preset", "")}, 1, "the state is empty"},
        {{"--state", folder.Path()}, 1, "cannot read"},
        {{"--snapshot", text}, 1, "there is no display"},
        {{"--output", folder.Path("nowhere/out.wav")}, 1, "cannot write"},
    };
    for (auto [arguments, status, message] : cases) {
        arguments.insert(arguments.begin(), {clip, "--output", text, "--save-state", text});
        EXPECT_EQ(Play(arguments), status) << message;
        EXPECT_THAT(errors.str(), testing::AllOf(HasSubstr(message), testing::MatchesRegex("orbalyn-host: [^\n]+\n")));
        EXPECT_EQ(ReadFile(text), "no audio") << message;
    }
}

TEST_F(Session, AFormatThatRefusesTheAudioLeavesTheOldFileAndNoOther) {
    const std::string old = folder.Write("old.flac", "precious");
    EXPECT_EQ(Play({WriteTones("fast.wav", 100, 2'000'000), "--output", old}), 1);
    EXPECT_EQ(ReadFile(old), "precious");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);
}

TEST_F(Session, TheProgramFindsItsPlugInAndPlaysTheDemonstration) {
    const std::string log = folder.Path("log");
    EXPECT_EQ(std::system(("cd / && '" + BuildPath("orbalyn-host") + "' --no-editor >'" + log + "'").c_str()), 0);
    EXPECT_THAT(ReadFile(log), testing::StartsWith("Rendered 8.0 s of 1 track through Orbalyn Multi"));
}

TEST(Demonstration, ShowsFiveSeparateSources) {
    const HostApp::SAudioClip clip = HostApp::MakeDemonstration();
    PluginsFilters::CStereoFieldAnalysis analysis;
    analysis.SetSampleRate(clip.sampleRate);
    analysis.Process({clip.channels[0].data(), 1}, {clip.channels[1].data(), 1}, static_cast<int>(clip.GetFrames()));

    const auto level = [&](double position) { return analysis.GetMaximum()[std::lround(150 + 100 * position)]; };
    for (const double source : {-0.7, -0.33, 0.0, 0.36, 0.72}) {
        EXPECT_GT(level(source), 0.2) << source;
        EXPECT_LT(level(source + 0.17), level(source) / 4) << source;
    }
}

} // namespace
} // namespace Quarx::Testing
