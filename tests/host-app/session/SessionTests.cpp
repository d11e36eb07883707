/*
 * Checks the host from its command line to the files, streams and exit status that it leaves. Play
 * runs a command line within the test's own process and leaves its words in `output` and `errors`,
 * which the next Play replaces. Where redirection, loaded libraries or system calls matter, the
 * built program runs through the shell, and where signals, limits or peak memory do, through
 * CHostProcess. The tests that stop or disturb a running host hold its input open with a pipe and
 * watch a folder for its draft, so that they act at a known moment. Failures are checked from both
 * sides: the message and status, and the old files left whole.
 */
#include "analyser/analysis/StereoFieldAnalysis.h"
#include "host-app/session/Demonstration.h"
#include "host-app/session/Draft.h"
#include "host-app/session/RenderSpeed.h"
#include "platform/system/WriteFaults.h"
#include "tests/host-app/HostProcess.h"
#include "tests/host-app/SessionRun.h"

#include <gmock/gmock.h>

#include <elf.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>

namespace Quarx::Testing {
namespace {

using HostApp::ReadAudioClip;
using testing::HasSubstr;

struct Session : SSessionTest {
    Session() : SSessionTest("plug-ins/OrbalynMulti.dpm") {}

    /// Writes `shortClip`, saves the state of a run on it as `saved` and answers that.
    std::string SaveShortClipState() {
        shortClip = WriteTones("short.wav", 10);
        saved = folder.Path("saved.preset");
        // A failure here does not end the test, for the fatal assertions of GoogleTest work only
        // in functions that return nothing.
        EXPECT_EQ(Play({shortClip, "--save-state", saved}), 0) << errors.str();
        return ReadFile(saved);
    }

    // Both paths are empty until SaveShortClipState has run, so a test that uses them calls it
    // first.
    std::string shortClip;
    std::string saved;
};

/// The document with `value` in place of what the attribute `name` ("param3") holds.
std::string WithStoredValue(std::string document, const std::string& name, const std::string& value) {
    // The space before and the quote after keep the match to the whole name: param1 is not found
    // in param10.
    const std::string attribute = " " + name + "=\"";
    // The document must hold the attribute, since the result of find is used without a check.
    const std::size_t start = document.find(attribute) + attribute.size();
    return document.replace(start, document.find('"', start) - start, value);
}

TEST_F(Session, WritesTheFirstTrackBitForBit) {
    const std::string first = WriteTones("first.wav", 10000);
    const std::string result = folder.Path("result.aiff");
    // The block size does not divide the first file: 10000 frames make 30 blocks of 333 and a last
    // one of 10. The second file is longer and sets the rendered 0.5 s, 24000 / 48000, while the
    // output keeps the first file's 10000 frames.
    ASSERT_EQ(Play({first, WriteTones("second.flac", 24000, 48000, 2, HostApp::ESampleFormat::kInteger16),
                    "--block-size", "333", "--output", result}),
              0);
    EXPECT_EQ(ReadAudioClip(result).channels, ReadAudioClip(first).channels);
    EXPECT_EQ(ReadAudioClip(result).sampleRate, 48000);
    EXPECT_TRUE(ReadFile(result).starts_with("FORM"));
    EXPECT_EQ(output.str(), "") << "standard output holds only what was asked for";
    // The pattern has to match the whole text, so no further line may appear; only the speed,
    // which differs from run to run, is left open.
    EXPECT_THAT(errors.str(), testing::MatchesRegex("Rendering without an editor: there is no display.\n"
                                                    "Rendered 0.5 s of 2 tracks through Orbalyn Multi at 48000 Hz in "
                                                    "blocks of 333, [0-9.]+ times faster than real time.\n"));
}

// A render that takes longer than its audio lasts says so, rather than being "0.5 times faster"; one that the clock saw
// take no time gives no speed at all.
TEST(RenderSpeed, ReadsAsFasterOrSlowerThanRealTimeOrNotAtAll) {
    // The larger of the two times is divided by the smaller: 10 s in 0.8 s are 12.5 times faster,
    // 0.5 s in 30 s are 60 times slower. Equal times count as faster, and a zero on either side
    // gives an empty text.
    const struct {
        double rendered;
        double busy;
        const char* text;
    } cases[] = {
        {10, 0.8, "12.5 times faster than real time"},
        {1, 1, "1.0 times faster than real time"},
        {1, 2, "2.0 times slower than real time"},
        {0.5, 30, "60.0 times slower than real time"},
        {1, 0, ""},
        {0, 1, ""},
    };
    for (const auto& [rendered, busy, text] : cases)
        EXPECT_EQ(HostApp::DescribeRenderSpeed(rendered, busy), text) << rendered << " s in " << busy << " s";
}

TEST_F(Session, EveryChannelPassesThroughAndTheAnalyserIsToldWhatItSees) {
    using namespace std::string_view_literals;
    // The sv literal keeps the zero bytes, at which a plain C string would end. The big-endian
    // words are the samples' offset 24, their size 2, the encoding 2 for 8-bit linear samples, the
    // rate 0x1F40 = 8000 and one channel.
    const auto header = ".snd\0\0\0\x18\0\0\0\x02\0\0\0\x02\0\0\x1F\x40\0\0\0\x01"sv; // Two 8-bit frames at 8 kHz.
    const std::string mono = folder.Write("mono.au", std::string(header) + "\x40\xE0");
    const struct {
        std::string file;
        int channels;
        const char* note;
    } cases[] = {
        {mono, 1, "orbalyn-host: mono.au is mono: the analyser sees it as left = right.\n"},
        {WriteTones("six.wav", 5000, 48000, 6), 6,
         "orbalyn-host: six.wav has 6 channels: the analyser sees channels 1 and 2 as left and right, and all pass "
         "through.\n"},
        {WriteTones("two.wav", 5000), 2, ""},
    };
    for (const auto& [file, channels, note] : cases) {
        // One block is smaller than the 5000 frames and one nearly as large, and neither divides
        // them, so the longer files end in a partial block at both sizes. The two frames of the
        // mono file do not fill even one.
        for (const char* blockSize : {"64", "4096"}) {
            const std::string result = folder.Path("result.caf");
            ASSERT_EQ(Play({file, "--no-editor", "--block-size", blockSize, "--output", result}), 0) << errors.str();
            // For the stereo file the note is empty, so this also holds that an ordinary file
            // brings no remark.
            EXPECT_EQ(Complaints(), note);
            EXPECT_EQ(ReadAudioClip(result).GetChannelCount(), channels);
            EXPECT_EQ(ReadAudioClip(result).channels, ReadAudioClip(file).channels) << file;
        }
    }
    // Signed 8-bit samples over 128: 0x40 is 64 and reads 0.5, 0xE0 is -32 and reads -0.25. The
    // comparisons above set one reading against another and would not notice a wrong scale.
    EXPECT_THAT(ReadAudioClip(mono).channels, testing::ElementsAre(testing::ElementsAre(0.5f, -0.25f)));
}

TEST_F(Session, AClipReadsBackAsItWasWrittenWhateverItsChannels) {
    // Longer than one transfer from the file, so that the channels are split at an offset as well.
    constexpr int kFrames = 10000;
    for (const int count : {1, 2, 3}) {
        HostApp::SAudioClip clip{.name = "clip", .sampleRate = 48000};
        for (int channel = 0; channel < count; ++channel) {
            // The reference is good only until the next channel is added, which may move the
            // vectors; it is taken anew in each round.
            std::vector<float>& samples = clip.channels.emplace_back(kFrames);
            // The samples are multiples of 1/64 from -50/64 to 50/64, which a float holds exactly,
            // so the clips can be compared without a tolerance. The shift by 3 per channel makes
            // channels that were swapped or mixed up differ.
            for (int frame = 0; frame < kFrames; ++frame)
                samples[frame] = static_cast<float>((frame * 7 + channel * 3) % 101 - 50) / 64;
        }
        const std::string path = folder.Path("clip" + std::to_string(count) + ".wav");
        WriteAudioClip(clip, path);
        EXPECT_EQ(ReadAudioClip(path).channels, clip.channels) << count << " channels";
    }
}

/// A stereo WAV file of 16-bit samples, as the bytes of its header and data.
std::string SixteenBitWave(const std::vector<int16_t>& samples) {
    // Writes the low byte first, as WAV files want it: 48000 is 0xBB80, so four bytes of it are 80
    // BB 00 00.
    const auto number = [](uint32_t value, int bytes) {
        std::string text;
        for (int byte = 0; byte < bytes; ++byte)
            text += static_cast<char>(value >> (8 * byte));
        return text;
    };
    const auto size = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
    // The first size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk and 8 of
    // the data chunk's own header make 36, and the samples come on top. A stereo frame of 16-bit
    // samples takes 4 bytes, hence 48000 * 4 bytes a second.
    std::string file = "RIFF" + number(36 + size, 4) + "WAVEfmt " + number(16, 4) + number(1, 2) + number(2, 2) +
                       number(48000, 4) + number(48000 * 4, 4) + number(4, 2) + number(16, 2) + "data" +
                       number(size, 4);
    for (const int16_t sample : samples)
        file += number(static_cast<uint16_t>(sample), 2);
    return file;
}

TEST_F(Session, SixteenBitSamplesReadAsTheirExactFractionsOfFullScale) {
    // Longer than one transfer from the file, from one extreme to the other.
    constexpr int kFrames = 10000;
    std::vector<int16_t> samples;
    std::vector<std::vector<float>> expected(2);
    for (int frame = 0; frame < kFrames; ++frame) {
        // Climbs evenly from -32768 at frame 0 to 32767 at frame 9999. The largest product, 9999 *
        // 65535, is some 655 million and fits an int; a much larger kFrames would overflow it.
        const auto left = static_cast<int16_t>(-32768 + frame * 65535 / (kFrames - 1));
        // Jumps about the whole range instead of climbing, so that neighbouring samples lie far
        // apart and the two channels cannot pass for each other.
        const auto right = static_cast<int16_t>(frame * 7919 % 65536 - 32768);
        for (const int16_t sample : {left, right}) {
            samples.push_back(sample);
            // The size is read after the push: it is odd after a left sample and even after a
            // right one. Dividing by 32768 is exact in a float, so the comparison needs no
            // tolerance.
            expected[samples.size() % 2 == 1 ? 0 : 1].push_back(static_cast<float>(sample) / 32768);
        }
    }
    EXPECT_EQ(ReadAudioClip(folder.Write("sixteen.wav", SixteenBitWave(samples))).channels, expected);
}

TEST_F(Session, AFileShorterThanItsHeaderPlaysWhatItHolds) {
    const std::string whole = ReadFile(WriteTones("whole.wav", 1000));
    // Takes the last 400 stereo frames of float samples, 3200 bytes, and leaves the header as it
    // was, which still promises 1000 frames.
    const std::string cut = folder.Write("cut.wav", whole.substr(0, whole.size() - 400 * 2 * sizeof(float)));
    const std::string result = folder.Path("result.wav");
    ASSERT_EQ(Play({cut, "--no-editor", "--output", result}), 0) << errors.str();
    EXPECT_EQ(ReadAudioClip(result).channels, ReadAudioClip(cut).channels);
    // The line above compares two readings by the same reader, which would agree on a wrong length
    // as well; the count pins it to 1000 - 400.
    EXPECT_EQ(ReadAudioClip(result).GetFrames(), 600);
}

TEST_F(Session, TheOutputTakesTheFormatOfItsExtension) {
    const std::string clip = WriteTones("clip.wav", 100);
    // An empty start fits whatever was written, and a size of 0 means that the size is not
    // checked. The raw file has no header, so its size is that of the samples alone: 100 frames of
    // 2 floats, 800 bytes.
    const struct {
        const char* name;
        const char* start;
        size_t size;
    } cases[] = {
        {"out.raw", "", 100 * 2 * sizeof(float)},
        {"out.AIF", "FORM", 0},
        {"out.w64", "riff", 0},
    };
    for (const auto& [name, start, size] : cases) {
        ASSERT_EQ(Play({clip, "--no-editor", "--output", folder.Path(name)}), 0) << name << errors.str();
        const std::string written = ReadFile(folder.Path(name));
        EXPECT_TRUE(written.starts_with(start)) << name;
        if (size != 0) {
            EXPECT_EQ(written.size(), size) << name;
        }
    }
    EXPECT_EQ(ReadAudioClip(folder.Path("out.AIF")).channels, ReadAudioClip(clip).channels);
}

TEST_F(Session, ControlsTakeANumberInTheirRangeWithTheirUnitOrAListedName) {
    const std::string clip = WriteTones("clip.wav", 100);
    // The opening bracket at the end of a shown text proves that the value ends there, with its
    // unit and no further digits. The settings also cover a plus sign, a unit left out, spaces
    // around the value, and units and names in another case.
    const struct {
        const char* setting;
        const char* shown;
    } accepted[] = {
        {"Gain=-3.5 dB", "Gain = -3.5 dB ("},
        {"Gain= 6 db ", "Gain = 6.0 dB ("},
        {"Gain=+40", "Gain = 40.0 dB ("},
        {"Attack=50", "Attack = 50 ms ("},
        {"Pan Law=linear", "Pan Law = Linear ("},
        {"Peak Reset=0.5 s", "Peak Reset = 0.5 s ("},
        // The shortest hold is told apart from 0, which holds for ever.
        {"Peak Reset=0.006 s", "Peak Reset = 0.006 s (takes a number from 0 s to 60 s; 0 s by default)"},
        {"Peak Reset=12.34", "Peak Reset = 12.34 s ("},
        // A value just below 0 that rounds to it reads as 0, not as a zero below 0.
        {"Gain=-0.04", "Gain = 0.0 dB ("},
        {"Abs Threshold=-0.01 dB", "Abs Threshold = 0.0 dB ("},
    };
    for (const auto& [setting, shown] : accepted) {
        ASSERT_EQ(Play({clip, "--no-editor", "--set", setting, "--controls"}), 0) << errors.str();
        EXPECT_THAT(output.str(), HasSubstr(shown));
    }
}

TEST_F(Session, SettingsTravelThroughASavedState) {
    const std::string clip = WriteTones("short.wav", 10);
    const std::string state = folder.Path("state.preset");
    // The control is named "gain" here and listed as "Gain": names are found without regard to
    // case.
    ASSERT_EQ(Play({clip, "--set", "gain=6", "--set", "Pan Law=Linear", "--save-state", state}), 0) << errors.str();
    EXPECT_THAT(ReadFile(state), HasSubstr("<Preset"));

    // A setting on the command line joins what the state brings: Attack comes from here, Gain and
    // Pan Law from the file, and Bypass, which neither run sets, still reads Off.
    ASSERT_EQ(Play({clip, "--set", "Attack=50 ms", "--state", state, "--controls"}), 0) << errors.str();
    for (const char* line : {"Bypass = Off (", "Attack = 50 ms (", "Gain = 6.0 dB (", "Pan Law = Linear ("})
        EXPECT_THAT(output.str(), HasSubstr(line));

    // A state may be saved back where it was read from.
    ASSERT_EQ(Play({clip, "--state", state, "--set", "Gain=-3", "--save-state", state}), 0) << errors.str();
    // Reads the file back in a run of its own, since the run before both read and replaced it; -3
    // instead of 6 shows that the new state arrived.
    ASSERT_EQ(Play({clip, "--state", state, "--controls"}), 0) << errors.str();
    EXPECT_THAT(output.str(), HasSubstr("Gain = -3.0 dB ("));
}

// The host's controls step in far finer steps than the texts, but a value on the edge of two texts would read as
// the other one once it had been through a control's step.
TEST_F(Session, AValueFromAStateReadsAsTheEditorShowsIt) {
    const std::string clip = WriteTones("short.wav", 10);
    const std::string state = folder.Path("state.preset");
    ASSERT_EQ(Play({clip, "--no-editor", "--save-state", state}), 0) << errors.str();
    // 312.5 lies right between the texts 312 and 313. It reads as 312, and the smallest shift
    // upwards on the way through a control would turn it into 313.
    folder.Write("half.preset", WithStoredValue(ReadFile(state), "param2", "312.5"));

    ASSERT_EQ(Play({clip, "--state", folder.Path("half.preset"), "--controls"}), 0) << errors.str();
    EXPECT_THAT(output.str(), HasSubstr("Release = 312 ms ("));
}

// A host shows the text of a host value, and many values share one: a value beside an end of the range or the default,
// which acts otherwise than they do, reads as itself, and the range and the default still read as theirs.
TEST_F(Session, AStoredValueBesideAnEndOrTheDefaultLeavesTheirTextsAsTheyAre) {
    const std::string document = SaveShortClipState();
    // A tiny hold must not read as 0, which has a meaning of its own, so 1e-300 reads as less than
    // the smallest number shown. The stored -0, on the other hand, is 0 and reads without its
    // sign.
    const struct {
        const char* name;
        const char* stored;
        std::string shown;
    } cases[] = {
        {"param3", "1e-300", "Peak Reset = < 0.000001 s (takes a number from 0 s to 60 s; 0 s by default)"},
        {"param3", "0.00004", "Peak Reset = 0.00004 s (takes a number from 0 s to 60 s; 0 s by default)"},
        {"param3", "0.001", "Peak Reset = 0.001 s (takes a number from 0 s to 60 s; 0 s by default)"},
        {"param0", "-0", "Precision = 0 % (takes a number from 0 % to 100 %; 75 % by default)"},
    };
    for (const auto& [name, stored, shown] : cases) {
        SCOPED_TRACE(stored);
        const std::string text = WithStoredValue(document, name, stored);
        ASSERT_EQ(Play({shortClip, "--state", folder.Write("beside.preset", text), "--controls"}), 0) << errors.str();
        // With the line's end added, the range and the default after the value have to be exactly
        // as given too.
        EXPECT_THAT(output.str(), HasSubstr(shown + "\n"));
    }
}

TEST_F(Session, AStoredValueBetweenTheStepsOfAControlIsReadAsOneOfItsSteps) {
    std::string document = SaveShortClipState();
    // Values halfway between two steps go to the even one: 0.5 becomes 0 and 1.5 becomes 2, while
    // 0.75 goes to the nearer 1. Gain has no steps as coarse as these, so its 1.25 is saved
    // unchanged and only its text is shortened to 1.2.
    const struct {
        const char* name;
        const char* stored;
        const char* read;
        const char* shown;
    } cases[] = {
        {"param7", "0.5", "0", "Reset Peak = Off ("},  {"param8", "0.75", "1", "Reset Average = On ("},
        {"param9", "1.5", "2", "Pan Law = Linear ("},  {"param10", "0.25", "0", "Sync = Off ("},
        {"param6", "1.25", "1.25", "Gain = 1.2 dB ("},
    };
    // The changes gather in one document, so a single state carries them all and one run reads
    // them together.
    for (const auto& [name, stored, read, shown] : cases)
        document = WithStoredValue(document, name, stored);
    const std::string state = folder.Write("stepped.preset", document);
    ASSERT_EQ(Play({shortClip, "--state", state, "--controls"}), 0) << errors.str();
    // Kept as a copy because the next Play replaces `output`. Saving takes a second run, for a
    // listing ends once it has listed.
    const std::string controls = output.str();
    ASSERT_EQ(Play({shortClip, "--state", state, "--save-state", saved}), 0) << errors.str();
    for (const auto& [name, stored, read, shown] : cases) {
        EXPECT_THAT(controls, HasSubstr(shown));
        EXPECT_THAT(ReadFile(saved), HasSubstr(std::string(" ") + name + "=\"" + read + "\"")) << stored;
    }
}

// A preset's name may hold control characters, which only XML 1.1 has: a state keeps them, and saves back as it was.
TEST_F(Session, ControlCharactersOfAPresetsNameTravelWholeThroughAState) {
    std::string document = SaveShortClipState();
    // The references stand for the characters 1, 13 and 27. XML 1.0 has no way to write 1 or 27,
    // not even as a reference.
    const std::string name = R"(progName="Fi&#1;ne&#13;&#27;[0m")";
    document.replace(document.find("progName=\"Default\""), std::string_view("progName=\"Default\"").size(), name);
    // The first "1.0" in the document is the version in the XML declaration, which has to change
    // along with the name for the document to be readable.
    document.replace(document.find("1.0"), 3, "1.1");
    const std::string first = folder.Path("first.preset");
    ASSERT_EQ(Play({shortClip, "--state", folder.Write("named.preset", document), "--save-state", first}), 0)
        << errors.str();
    EXPECT_THAT(ReadFile(first), testing::StartsWith(R"(<?xml version="1.1")"));
    EXPECT_THAT(ReadFile(first), HasSubstr(name));
    ASSERT_EQ(Play({shortClip, "--state", first, "--save-state", saved}), 0) << errors.str();
    // The second trip has to give the same bytes as the first, so saving and reading a state over
    // and over changes nothing more.
    EXPECT_EQ(ReadFile(saved), ReadFile(first));
}

TEST_F(Session, AFailureIsOneLineInOurWordsAndDamagesNoFile) {
    const std::string clip = WriteTones("clip.wav", 100);
    // This file and kept.preset are what the failing runs are told to write to. Their contents are
    // no audio and no state, so any write to them would show in the checks at the end of the loop.
    const std::string text = folder.Write("text.wav", "no audio");
    const std::string kept = folder.Write("kept.preset", "no state");
    const std::string other = folder.Write("other.wav", "no audio");
    std::filesystem::create_directory(folder.Path("sub"));
    // Status 2 stands for a command line that makes no sense by itself, 1 for trouble with a file
    // or the display. Where a case has both, as with a missing file and an unknown control, the
    // command line is judged first and the status is 2.
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    } cases[] = {
        {{"--loud"}, 2, "unknown option --loud"},
        {{"--state"}, 2, "--state needs FILE"},
        {{"--set", "Gain"}, 2, "NAME=TEXT"},
        {{"--block-size", "0"}, 2, "--block-size takes a number"},
        {{"--block-size", "64k"}, 2, "--block-size takes a number"},
        {{"--no-editor", "--snapshot", text}, 2, "--snapshot needs the editor"},
        {{folder.Path("missing.wav")}, 1, "cannot read " + folder.Path("missing.wav") + ": No such file or directory"},
        {{other}, 1, "cannot read"},
        {{folder.Path("sub")}, 1, "cannot read " + folder.Path("sub") + ": it is a folder"},
        {{WriteTones("slow.wav", 100, 22050)}, 1, "slow.wav has 22050 Hz"},
        {{"--set", "Colour=1"}, 2, "no control \"Colour\""},
        // Found before any file is read.
        {{folder.Path("missing.wav"), "--set", "Colour=1"}, 2, "no control \"Colour\""},
        {{"-", "--set", "Gain=100"}, 2, "Gain takes a number from -40.0 dB to 40.0 dB, not \"100\""},
        {{"-", "-"}, 2, "standard input (-) is named twice"},
        {{"--snapshot=-"}, 2, "--snapshot needs the name of a file"},
        {{"-x"}, 2, "unknown option -x"},
        {{"--set", "Gain=loud"}, 2, "Gain takes a number from -40.0 dB to 40.0 dB, not \"loud\""},
        {{"--set", "Gain=100"}, 2, "Gain takes a number from -40.0 dB to 40.0 dB, not \"100\""},
        {{"--set", "Gain=3,5"}, 2, "not \"3,5\""},
        {{"--set", "Gain=nan"}, 2, "not \"nan\""},
        {{"--set", "Attack=2 s"}, 2, "Attack takes a number from 0 ms to 1000 ms, not \"2 s\""},
        {{"--set", "Peak Reset=500 ms"}, 2, "Peak Reset takes a number from 0 s to 60 s"},
        {{"--set", "Pan Law=7"}, 2, "Pan Law takes one of P-Cosine, Cosine, Linear, not \"7\""},
        {{"--output", folder.Path("out")},
         2,
         "--output needs a file name that ends in the extension of an audio "
         "format (.aiff, .au, .avr, .caf, .flac"},
        {{"--output", folder.Path("out.xyz")}, 2, "not \"" + folder.Path("out.xyz") + '"'},
        {{"--output", folder.Path("out.sd2")},
         2,
         "cannot write a .sd2 file, whose header lies in a resource fork, which files here do not have"},
        {{"--snapshot", folder.Path("editor.jpg")}, 2, "--snapshot saves PNG only"},
        {std::vector<std::string>(8, clip), 2, "at most 8 files play at once, not 9"},
        {{"--no-editor", clip, clip, clip, clip, clip, clip, clip, clip}, 2, "at most 8 files play at once, not 9"},
        {{WriteTones("empty.wav", 0)}, 1, "cannot read " + folder.Path("empty.wav") + ": it holds no audio"},
        {{"--state", other},
         1,
         "cannot restore " + other + ": the plug-in refused the state: it is not a state of this plug-in"},
        {{"--state", folder.Write("empty.preset", "")}, 1, "the state is empty"},
        {{"--state", folder.Path()}, 1, "cannot read"},
        {{"--state", folder.Path("missing.preset")},
         1,
         "cannot read " + folder.Path("missing.preset") + ": No such file or directory"},
        {{"--snapshot", folder.Path("editor.png")}, 1, "there is no display"},
        {{"--controls"}, 2, "--controls lists the controls and ends, so --output would have nothing to write"},
    };
    // Taken by value, since the loop adds arguments to each case. They go in front, so that a lone
    // --state at the end still lacks its value. The clip added here is the ninth file of the two
    // cases that name eight, and the 48000 Hz against which slow.wav is refused.
    for (auto [arguments, status, message] : cases) {
        arguments.insert(arguments.begin(), {clip, "--save-state", kept});
        // A case that names its own --output keeps it, for a second one would fail for being given
        // twice. The others get one, which is also what the --controls case is refused for.
        if (std::ranges::find(arguments, "--output") == arguments.end())
            arguments.insert(arguments.begin(), {"--output", text});
        EXPECT_EQ(Play(arguments), status) << message;
        // The pattern allows one line break, at the very end, so the message is a single line that
        // begins with the program's name.
        EXPECT_THAT(errors.str(), testing::AllOf(HasSubstr(message), testing::MatchesRegex("orbalyn-host: [^\n]+\n")));
        EXPECT_THAT(errors.str(), testing::Not(testing::AnyOf(HasSubstr("System error"), HasSubstr("(error"))));
        EXPECT_EQ(ReadFile(text), "no audio") << message;
        EXPECT_EQ(ReadFile(kept), "no state") << message;
    }
}

TEST_F(Session, AnOptionTakesItsValueAfterAnEqualsSignAndAnOptionOfOneValueComesOnce) {
    const std::string clip = WriteTones("clip.wav", 100);
    const std::string result = folder.Path("result.wav");
    // Only the first equals sign parts an option from its value, so --set=Gain=3 passes on Gain=3.
    // Options that take one value are refused the second time even if both values are the same,
    // while --set and the options without a value may be repeated.
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string said;
    } cases[] = {
        {{"--set=Gain=3", "--block-size=64", "--controls"}, 0, "Gain = 3.0 dB ("},
        {{"--output=" + result, "--set=Gain=0", "--block-size=64"}, 0, ""},
        {{"--set=Gain=3", "--set", "Attack=20", "--controls"}, 0, "Attack = 20 ms ("},
        {{"--controls", "--controls", "--no-editor", "--no-editor"}, 0, "Gain = 0.0 dB ("},
        {{"--output", result, "--output", folder.Path("other.wav")}, 2, "--output may be given once only"},
        {{"--output=" + result, "--output", result}, 2, "--output may be given once only"},
        {{"--snapshot=a.png", "--snapshot=b.png"}, 2, "--snapshot may be given once only"},
        {{"--save-state", "a", "--save-state=b"}, 2, "--save-state may be given once only"},
        {{"--state=a", "--state=b"}, 2, "--state may be given once only"},
        {{"--block-size=64", "--block-size=128"}, 2, "--block-size may be given once only"},
        {{"--output="}, 2, "--output needs FILE"},
        {{"--no-editor=yes"}, 2, "--no-editor takes no value, not \"yes\""},
        {{"--loud=3"}, 2, "unknown option --loud;"},
    };
    for (const auto& [arguments, status, said] : cases) {
        std::vector<std::string> line = arguments;
        line.insert(line.begin(), {clip, "--no-editor"});
        EXPECT_EQ(Play(line), status) << said << errors.str();
        EXPECT_THAT(status == 0 ? output.str() : errors.str(), HasSubstr(said));
    }
    // The file comes from the second case. The later cases that name it are refused, so this also
    // shows that they left it alone.
    EXPECT_EQ(ReadAudioClip(result).channels, ReadAudioClip(clip).channels);
}

TEST_F(Session, ControlsListTheirRangeAndUnitTheirDefaultAndTheirTexts) {
    // Gain is set away from its default so that its line has to show the two apart: 6.0 dB now,
    // 0.0 dB by default.
    ASSERT_EQ(Play({WriteTones("clip.wav", 100), "--no-editor", "--set", "Gain=6", "--controls"}), 0);
    for (const char* line : {
             "Bypass = Off (takes one of Off, On; Off by default)\n",
             "Attack = 10 ms (takes a number from 0 ms to 1000 ms; 10 ms by default)\n",
             "Gain = 6.0 dB (takes a number from -40.0 dB to 40.0 dB; 0.0 dB by default)\n",
             "Pan Law = Cosine (takes one of P-Cosine, Cosine, Linear; Cosine by default)\n",
         })
        EXPECT_THAT(output.str(), HasSubstr(line));
}

TEST_F(Session, EveryPathToWriteIsCheckedBeforeAnythingIsReadOrShown) {
    // The input is no audio and there is no display: a path must be refused before either is found out.
    const std::string input = folder.Write("input.wav", "no audio");
    const std::string state = folder.Write("state.preset", "no state");
    folder.Write("file", "");
    std::filesystem::create_directory(folder.Path("sub"));
    std::filesystem::create_directory(folder.Path("sub.wav"));
    const std::string sub = folder.Path("sub");
    struct SCase {
        std::vector<std::string> arguments;
        std::string message;
        int status = 1; ///< 2 where the command line itself makes no sense.
    };
    // The message of the eighth case is filled in by its index below, so a case added before it
    // moves that index. "sub/../a.wav" and "a.wav" name one file that does not exist yet, and they
    // still have to be seen as the same.
    std::vector<SCase> cases = {
        {{"--save-state", folder.Path("gone/a.preset")},
         "cannot write " + folder.Path("gone/a.preset") + ": the folder " + folder.Path("gone") + " does not exist"},
        {{"--output", folder.Path("gone/a.wav")}, "the folder " + folder.Path("gone") + " does not exist"},
        {{"--snapshot", folder.Path("gone/a.png")}, "the folder " + folder.Path("gone") + " does not exist"},
        {{"--save-state", sub}, "cannot write " + sub + ": it is a folder"},
        {{"--output", folder.Path("sub.wav")}, "cannot write " + folder.Path("sub.wav") + ": it is a folder"},
        {{"--save-state", folder.Path("file/a.preset")}, folder.Path("file") + " is not a folder"},
        {{"--output", folder.Path("a.wav"), "--save-state", folder.Path("sub/../a.wav")},
         "--output and --save-state name the same file, " + folder.Path("sub/../a.wav"),
         2},
        {{"--snapshot", folder.Path("a.png"), "--save-state", "a.png", "--output", folder.Path("a.wav")}, ""},
        {{"--output", input}, "cannot write " + input + ": it is also an input, which --output would replace", 2},
        {{"--state", folder.Path("state.wav"), "--output", folder.Path("state.wav")},
         "it is also an input, which --output would replace",
         2},
    };
    // The relative path of the case before last names another file, in the current folder: that case passes the check
    // and fails on the input.
    cases[7].message = "cannot read " + input;
    for (const auto& [arguments, message, status] : cases) {
        std::vector<std::string> line = arguments;
        line.insert(line.begin(), input);
        EXPECT_EQ(Play(line), status) << message;
        // One line only: a path that was refused too late would bring a complaint about the input
        // or the display instead of the expected message.
        EXPECT_THAT(errors.str(), testing::MatchesRegex("orbalyn-host: [^\n]+\n"));
        EXPECT_THAT(errors.str(), HasSubstr(message));
    }
    EXPECT_EQ(ReadFile(state), "no state");
}

/// Reports the files that are made in a folder from now on.
class CFolderWatch {
public:
    // Only files made after this point are reported, so the watch has to be set up before the host
    // starts. If it cannot be set up, waiting runs out after its half minute and answers nothing.
    explicit CFolderWatch(const std::string& folder) : m_watch(inotify_init1(IN_CLOEXEC)) {
        inotify_add_watch(m_watch, folder.c_str(), IN_CREATE);
    }
    ~CFolderWatch() { close(m_watch); }

    /// The name of the next file made there, or nothing when none is made in half a minute.
    std::optional<std::string> WaitForNewFile() const {
        pollfd ready = {m_watch, POLLIN, 0};
        // Holds one event with the longest name that a folder entry may have, and is aligned
        // because the bytes are read as an event in place.
        alignas(inotify_event) char buffer[sizeof(inotify_event) + NAME_MAX + 1];
        if (poll(&ready, 1, 30000) != 1 || read(m_watch, buffer, sizeof buffer) <= 0)
            return std::nullopt;
        // Only the first event of a read is answered, and others that came with it are dropped.
        // The tests ask each watch once, for the first file that appears.
        return reinterpret_cast<const inotify_event*>(buffer)->name;
    }

private:
    int m_watch;
};

std::vector<std::string> ListFolder(const std::string& path) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path))
        names.push_back(entry.path().filename());
    // A folder's entries come in no set order; sorting lets a test compare the whole list.
    std::ranges::sort(names);
    return names;
}

/// A named pipe that holds the start of stereo audio of a length left open, and more to come, until it is closed.
class CAudioPipe {
public:
    // The path must be free, so a test that makes several pipes of one name removes each before
    // the next.
    explicit CAudioPipe(const std::string& path) {
        mkfifo(path.c_str(), 0600);
        // Opened for reading as well, so that the writing never waits for a reader, nor fails for the lack of one.
        m_pipe = open(path.c_str(), O_RDWR | O_CLOEXEC);
        // An AU header, big-endian: the samples' offset, a length that is not known, 16-bit samples, 48 kHz, stereo.
        std::string start = ".snd";
        // Each word goes out with its highest byte first: 48000 becomes 00 00 BB 80. The length of
        // all ones is the format's sign for a size that is not known, so a reader goes on until
        // the pipe ends.
        for (const uint32_t word : {24u, 0xFFFFFFFFu, 3u, 48000u, 2u}) {
            for (int shift = 24; shift >= 0; shift -= 8)
                start += static_cast<char>(word >> shift);
        }
        // 4800 frames of 4 bytes, a tenth of a second. With the header they come to 19224 bytes,
        // which fit into what a Linux pipe holds by default; more than that would block the write
        // here, as nobody reads yet.
        start.append(4 * 4800, '\x10');
        EXPECT_EQ(write(m_pipe, start.data(), start.size()), static_cast<ssize_t>(start.size()));
    }
    ~CAudioPipe() { Close(); }

    // Closing is what ends the audio: the reader meets the end of the file once no writer is left.
    // The close-on-exec flag matters for this, since a host that inherited the descriptor would
    // hold its own input open. The exchange makes a second call, such as the destructor's, do
    // nothing.
    void Close() {
        if (m_pipe >= 0)
            close(std::exchange(m_pipe, -1));
    }

private:
    int m_pipe = -1;
};

// Eight files of many channels and few samples: what they cost is their channels' buffers, not their samples.
TEST_F(Session, EveryChannelsBuffersCountInTheMemoryBoundBeforeAnyIsMade) {
    // Far below the 6.5 GB that the larger blocks would take, so the refused run stays under it
    // only if it refuses before making the buffers.
    constexpr long kMaxKilobytes = 400'000 * kSanitizedMemoryFactor;
    const std::string wide = WriteTones("wide.wav", 100, 48000, 1024, HostApp::ESampleFormat::kDouble);
    // The same file fills every track: eight times 1024 channels are the 8192 that the refusal
    // names, though only one file lies on the disk.
    const std::vector<std::string> files(HostApp::Bounds::kMaxTracks, wide);
    const struct {
        const char* blockSize;
        int status;
        const char* said;
    } cases[] = {
        {"512", 0, "wide.wav has 1024 channels"},
        {"65536", 1,
         "cannot play these files: their 8192 channels would take 6.5 GB of memory in blocks of 65536 frames, more "
         "than the 1.5 GB that the files and their buffers may take; a smaller --block-size takes less"},
    };
    for (const auto& [blockSize, status, said] : cases) {
        SCOPED_TRACE(blockSize);
        std::vector<std::string> arguments = files;
        arguments.insert(arguments.end(), {"--no-editor", "--block-size", blockSize, "--output", "out.wav"});
        CHostProcess host(arguments, {folder.Path(), folder.Path(), folder.Path("log")});
        // Wait fills this in along with the status; both the run that plays and the one that is
        // refused must stay below the bound.
        long peak = 0;
        const int result = host.Wait(&peak);
        EXPECT_TRUE(WIFEXITED(result) && WEXITSTATUS(result) == status) << ReadFile(folder.Path("log"));
        EXPECT_THAT(ReadFile(folder.Path("log")), HasSubstr(said));
        EXPECT_LT(peak, kMaxKilobytes);
    }
}

TEST_F(Session, AnInterruptedOrOversizedOutputLeavesTheOldFileAndNoDraft) {
    std::filesystem::create_directory(folder.Path("run"));
    const std::string result = folder.Path("run/result.wav");
    const CHostProcess::SSetting setting = {folder.Path(), folder.Path(), folder.Path("log.txt")};
    // The pipe stays open to the end of each round, so the host cannot finish by itself and only
    // the signal ends it.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        folder.Write("run/result.wav", "precious");
        const CAudioPipe pipe(folder.Path("pipe.au"));
        // Set up before the host starts, or the draft might be made unseen and the wait would run
        // out.
        const CFolderWatch watch(folder.Path("run"));
        CHostProcess host({folder.Path("pipe.au"), "--no-editor", "--output", result}, setting);
        // The draft is there, and the host waits for the rest of the audio.
        EXPECT_THAT(watch.WaitForNewFile(), testing::Optional(testing::StartsWith("result.wav.part")));
        host.Signal(signal);
        const int status = host.Wait();
        // The process has to die of the signal itself and not exit with a status of its own, so
        // that whoever started it can tell that it was interrupted.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal << ReadFile(setting.log);
        // The list has to be exact: a draft left behind would be a second entry.
        EXPECT_THAT(ListFolder(folder.Path("run")), testing::ElementsAre("result.wav")) << signal;
        EXPECT_EQ(ReadFile(result), "precious");
        // Frees the name for the pipe of the next round.
        std::filesystem::remove(folder.Path("pipe.au"));
    }

    CHostProcess::SSetting limited = setting;
    // The file needs 48000 frames of 8 bytes, 384000 in all, so the limit of 65536 is met in the
    // middle of writing. Linux then sends a signal that ends a process by default; the host has to
    // outlast it to give its message.
    limited.fileSizeLimit = 64 * 1024;
    CHostProcess host({WriteTones("long.wav", 48000), "--no-editor", "--output", result}, limited);
    // The status of a process that exited holds its exit code in the second byte, so 1 << 8 is an
    // ordinary exit with 1.
    EXPECT_EQ(host.Wait(), 1 << 8) << ReadFile(setting.log);
    EXPECT_THAT(ReadFile(setting.log), HasSubstr("orbalyn-host: cannot write " + result + ": File too large\n"));
    EXPECT_THAT(ListFolder(folder.Path("run")), testing::ElementsAre("result.wav"));
    EXPECT_EQ(ReadFile(result), "precious");
}

TEST_F(Session, AFolderThatTakesNoNewFilesIsRefusedBeforeAnythingIsRead) {
    namespace fs = std::filesystem;
    fs::create_directory(folder.Path("shut"));
    const fs::perms readable = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(folder.Path("shut"), readable);
    // The test's folder has to be open to others for reading as well, or a host that runs as
    // nobody could not get to its input or to "shut". The owner keeps the right to write, for the
    // input is still to be written.
    fs::permissions(folder.Path(), readable | fs::perms::owner_write);
    CHostProcess::SSetting setting = {folder.Path(), folder.Path(), folder.Path("log.txt")};
    // Every folder takes new files from the superuser, so it runs the host as nobody.
    if (geteuid() == 0)
        setting.starter = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    CHostProcess host({folder.Write("input.wav", "no audio"), "--save-state", folder.Path("shut/a.preset")}, setting);
    EXPECT_EQ(host.Wait(), 1 << 8);
    // The input is no audio, which would bring another message had it been read first.
    EXPECT_EQ(ReadFile(setting.log), "orbalyn-host: cannot write " + folder.Path("shut/a.preset") + ": the folder " +
                                         folder.Path("shut") + " takes no new files (Permission denied)\n");
    fs::permissions(folder.Path(), fs::perms::owner_all);
}

/// Answers the names of `kPlantedDrafts` in turn, then a free one.
std::string NamePlantedDraft(const std::string& target) {
    static int call = 0;
    // The condition counts up before the name is built. The first call sees 0 and answers
    // .planted1, the second .planted2, the third sees 2 and answers .free. The round of three lets
    // the test be repeated in one process.
    return target + (call++ % 3 == 2 ? ".free" : ".planted" + std::to_string(call % 3));
}

TEST_F(Session, ADraftIsANewFileOfItsOwnWhateverIsPlantedUnderItsName) {
    const std::string victim = folder.Write("victim", "precious");
    const std::string target = folder.Path("result.txt");
    // A draft opened through this link would write over the victim, and the second name belongs to
    // a file of somebody else. Both have to be passed over, not opened or removed.
    std::filesystem::create_symlink(victim, target + ".planted1");
    folder.Write("result.txt.planted2", "another's");
    {
        HostApp::CDraft draft(target, NamePlantedDraft);
        EXPECT_EQ(draft.GetPath(), target + ".free");
        // Written while the draft lives, by the path that it chose; Commit then puts the file
        // under the target's name and answers an empty text when that worked.
        WriteFile(draft.GetPath(), "new");
        EXPECT_EQ(draft.Commit(), "");
    }
    EXPECT_EQ(ReadFile(victim), "precious");
    EXPECT_EQ(ReadFile(target + ".planted2"), "another's");
    EXPECT_EQ(ReadFile(target), "new");
}

TEST_F(Session, AWrittenFileIsOnTheDiskUnderItsNewNameBeforeTheHostEnds) {
    const std::string result = folder.Path("result.wav");
    const std::string trace = folder.Path("trace");
    // The leak checker cannot run under a tracer.
    const std::string command = "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 strace -f -qq -e "
                                "trace=openat,rename,fsync -o '" +
                                trace + "' '" + BuildPath("orbalyn-host") + "' '" + WriteTones("clip.wav", 100) +
                                "' --no-editor --output '" + result + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string calls = ReadFile(trace);
    // Finds the rename by its second argument, the final name, and by its result 0, so a rename
    // that failed does not count.
    const size_t renamed = calls.find(", \"" + result + "\") = 0");
    // Has to stop the test here, because cutting the text at a position that was not found would
    // throw.
    ASSERT_NE(renamed, std::string::npos) << calls;
    // Then the folder is opened and put on the disk.
    const std::string afterRename = calls.substr(renamed);
    // The matches point into `afterRename`, which therefore has to be a named string that outlives
    // them.
    std::smatch opened;
    ASSERT_TRUE(
        std::regex_search(afterRename, opened,
                          std::regex("openat\\(AT_FDCWD, \"" + folder.Path() + "\", O_RDONLY[|A-Z_]*\\) = ([0-9]+)")))
        << afterRename;
    // The descriptor that opening the folder gave is the one that must be synced, with success.
    // Strace pads its results into a column, hence the one or more spaces before the equals sign.
    EXPECT_THAT(afterRename, testing::ContainsRegex("fsync\\(" + opened[1].str() + "\\) += 0\n"));
}

TEST_F(Session, AStateThatCannotBeSavedWhereAskedGoesToTheCurrentFolderOrElseHome) {
    std::filesystem::create_directory(folder.Path("run"));
    std::filesystem::create_directory(folder.Path("home"));
    // In the first case the current folder already has a state.preset, so the state goes beside it
    // as state-2.preset. In the second that folder is gone too, and the home folder takes the
    // state under its own name.
    const struct {
        bool workingFolderGoes;
        std::string savedIn;
    } cases[] = {{false, folder.Path("here")}, {true, folder.Path("home")}};
    for (const auto& [workingFolderGoes, savedIn] : cases) {
        // Made anew in each round, since a round takes both of them away.
        for (const char* made : {"saves", "here"})
            std::filesystem::create_directory(folder.Path(made));
        folder.Write("here/state.preset", "another");
        const CHostProcess::SSetting setting = {folder.Path("here"), folder.Path("home"), folder.Path("log.txt")};
        CAudioPipe pipe(folder.Path("pipe.au"));
        const CFolderWatch watch(folder.Path("run"));
        CHostProcess host({folder.Path("pipe.au"), "--no-editor", "--save-state", folder.Path("saves/state.preset"),
                           "--output", folder.Path("run/result.wav")},
                          setting);
        // A draft of the output shows that the host has checked its paths and begun. If the folder
        // went any earlier, the path would be refused at the start and no state would be rescued.
        ASSERT_TRUE(watch.WaitForNewFile());
        std::filesystem::remove_all(folder.Path("saves"));
        if (workingFolderGoes)
            std::filesystem::remove_all(folder.Path("here"));
        // Lets the audio end, upon which the host finishes the output and comes to saving the
        // state.
        pipe.Close();

        // The state was rescued, but not where it was asked for, so the run still counts as
        // failed.
        EXPECT_EQ(host.Wait(), 1 << 8) << ReadFile(setting.log);
        const std::string saved = savedIn + (workingFolderGoes ? "/state.preset" : "/state-2.preset");
        EXPECT_THAT(ReadFile(setting.log),
                    HasSubstr("orbalyn-host: cannot write " + folder.Path("saves/state.preset") + ": "));
        EXPECT_THAT(ReadFile(setting.log), HasSubstr("orbalyn-host: saved the state as " + saved + " instead\n"));
        EXPECT_THAT(ReadFile(saved), HasSubstr("<Preset"));
        std::filesystem::remove(folder.Path("pipe.au"));
        std::filesystem::remove_all(folder.Path("here"));
    }
}

TEST_F(Session, AFormatThatRefusesTheAudioLeavesTheOldFileAndNoOther) {
    const std::string old = folder.Write("old.flac", "precious");
    // FLAC cannot hold a rate of two million hertz, while the WAV file made here can, so the input
    // reads well and only the output refuses.
    const std::string fast = WriteTones("fast.wav", 100, 2'000'000, 2, HostApp::ESampleFormat::kInteger16);
    EXPECT_EQ(Play({fast, "--output", old}), 1) << errors.str();
    EXPECT_EQ(ReadFile(old), "precious");
    // The two entries are the old file and the input; a draft left behind would make a third.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);
}

TEST_F(Session, DashIsStandardInputAndOutputAndDoubleDashEndsTheOptions) {
    const std::string clip = WriteTones("clip.wav", 3000, 48000, 2, HostApp::ESampleFormat::kInteger24);
    // A name that begins with a dash reads as an option unless "--" stands before it, as in the
    // third case.
    std::filesystem::copy_file(clip, folder.Path("-x.wav"));
    const std::string host = "'" + BuildPath("orbalyn-host") + "'";
    const std::string log = folder.Path("log");
    const std::string result = folder.Path("result.au");
    const struct {
        std::string command;
        std::string said; ///< On standard error.
    } cases[] = {
        {host + " - --no-editor --output - <'" + clip + "' >'" + result + "'", "Rendered 0.062 s of 1 track"},
        {"cat '" + clip + "' | " + host + " --no-editor --output=- - | cat >'" + result + "'", "Rendered 0.062 s"},
        {"cd '" + folder.Path() + "' && " + host + " --no-editor --output - -- -x.wav >'" + result + "'",
         "Rendered 0.062 s"},
        {host + " '" + clip + "' --no-editor --output '" + result + "'", "Rendered 0.062 s"},
        // A named pipe is written to as a stream, as standard output is.
        {"mkfifo '" + folder.Path("pipe.au") + "' && { cat '" + folder.Path("pipe.au") + "' >'" + result + "' & } && " +
             host + " '" + clip + "' --no-editor --output '" + folder.Path("pipe.au") + "' && wait",
         "Rendered 0.062 s"},
    };
    for (const auto& [command, said] : cases) {
        std::filesystem::remove(result);
        // The brackets run the command in a subshell, so the log takes the errors of all its
        // parts. A pipeline answers with the status of its last command, the cat; there it is the
        // log and the audio that tell how the host fared.
        EXPECT_EQ(std::system(("(" + command + ") 2>'" + log + "'").c_str()), 0) << command << ReadFile(log);
        EXPECT_THAT(ReadFile(log), HasSubstr(said)) << command;
        // Room for the annotation that readers look for after the six words of the header.
        EXPECT_TRUE(ReadFile(result).starts_with(std::string(".snd\0\0\0\x1c", 8))) << command;
        EXPECT_EQ(std::system(("sox '" + result + "' -n 2>'" + log + "'").c_str()), 0) << command;
        // Sox has to read the file without even a warning, as an outside witness to the header.
        EXPECT_EQ(ReadFile(log), "") << command;
        const HostApp::SAudioClip written = ReadAudioClip(result);
        EXPECT_EQ(written.format, HostApp::ESampleFormat::kInteger24) << command;
        EXPECT_EQ(written.channels, ReadAudioClip(clip).channels) << command;
    }
    // Standard input is named as such.
    EXPECT_EQ(std::system((host + " - --no-editor </dev/null 2>'" + log + "'").c_str()) >> 8, 1);
    EXPECT_THAT(ReadFile(log), testing::StartsWith("orbalyn-host: cannot read standard input: "));
}

TEST_F(Session, AStateSavedIntoStandardOutputOrErrorByTheSystemsNamesForThemGoesThere) {
    const std::string host = "'" + BuildPath("orbalyn-host") + "' '" + WriteTones("clip.wav", 100) + "' --no-editor";
    const std::string log = folder.Path("log");
    const std::string result = folder.Path("result");
    // Standard output is a plain file in the first and a pipe in the second, and the names have to
    // lead to it in both.
    const std::string redirects[] = {" >'" + result + "' 2>'" + log + "'", " 2>'" + log + "' | cat >'" + result + "'"};
    for (const char* name : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"}) {
        for (const std::string& redirect : redirects) {
            const std::string command = host + " --save-state " + name + redirect;
            std::filesystem::remove(result);
            EXPECT_EQ(std::system(command.c_str()), 0) << command << ReadFile(log);
            // The state has to be the first thing there, and the summary below stays on standard
            // error.
            EXPECT_THAT(ReadFile(result), testing::StartsWith("<?xml")) << command;
            EXPECT_THAT(ReadFile(log), testing::StartsWith("Rendered")) << command;
        }
    }
    // Here the state and the messages share one stream, so the log is only searched for the state,
    // and standard output has to stay empty.
    const std::string command = host + " --save-state /dev/stderr 2>'" + log + "' >'" + result + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_THAT(ReadFile(log), HasSubstr("<?xml"));
    EXPECT_EQ(ReadFile(result), "");
}

TEST_F(Session, StandardOutputHoldsOnlyWhatWasAskedFor) {
    ASSERT_EQ(Play({"--version"}), 0) << errors.str();
    EXPECT_EQ(output.str(), "Orbalyn Multi 1.0\n");
    EXPECT_EQ(errors.str(), "");
    ASSERT_EQ(Play({"--help"}), 0);
    EXPECT_THAT(output.str(), testing::AllOf(testing::StartsWith("Usage: orbalyn-host"), HasSubstr("--version")));
    std::istringstream lines(output.str());
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 80u) << line;
    // Copied before the next Play replaces it, so that -h can be compared with --help.
    const std::string help = output.str();
    ASSERT_EQ(Play({"-h"}), 0) << errors.str();
    EXPECT_EQ(output.str(), help);
    // A listing lists and ends: no file is read, nothing is played.
    ASSERT_EQ(Play({folder.Path("missing.wav"), "--set", "Gain=3", "--controls"}), 0) << errors.str();
    EXPECT_THAT(output.str(), HasSubstr("Gain = 3.0 dB ("));
    EXPECT_EQ(errors.str(), "");
    ASSERT_EQ(Play({WriteTones("clip.wav", 100), "--no-editor"}), 0) << errors.str();
    EXPECT_EQ(output.str(), "");
    // 100 / 48000 is 0.00208, which reads as 0.0021 with two significant digits.
    EXPECT_THAT(errors.str(), testing::StartsWith("Rendered 0.0021 s of 1 track"));
}

TEST_F(Session, StandardOutputThatCannotBeWrittenIsAFailureWithTheSystemsReason) {
    const std::string host = "'" + BuildPath("orbalyn-host") + "'";
    const std::string log = folder.Path("log");
    const std::string clip = WriteTones("clip.wav", 100);
    // Each option ends in a write to standard output, be it text or audio. The device /dev/full
    // takes none of them and answers that no space is left.
    for (const std::string& options :
         std::vector<std::string>{"--help", "-h", "--version", "--controls", "'" + clip + "' --no-editor --output -"}) {
        const int status = std::system((host + " " + options + " >/dev/full 2>'" + log + "'").c_str());
        EXPECT_EQ(WEXITSTATUS(status), 1) << options;
        // Only the end is compared, which leaves room for messages that come before the failure.
        EXPECT_THAT(ReadFile(log),
                    testing::EndsWith("orbalyn-host: cannot write standard output: No space left on device\n"))
            << options;
    }
}

TEST_F(Session, AReaderThatClosesStandardOutputEndsTheRenderingAndWhatElseWasAskedIsSaved) {
    const std::string log = folder.Path("log");
    const std::string state = folder.Path("state.preset");
    // The demonstration's audio is many times what a pipe holds, so the reader is gone before it is written.
    const std::string command = "{ '" + BuildPath("orbalyn-host") + "' --no-editor --output - --save-state '" + state +
                                "' 2>'" + log + "'; echo $? >'" + folder.Path("status") +
                                "'; } | head -c 1000 >/dev/null";
    // This status is that of head, at the end of the pipeline; the host's own is written to a file
    // by the echo beside it.
    ASSERT_EQ(std::system(command.c_str()), 0);
    // A process that died of the closed pipe's signal would show as 141 in the shell. The 1 says
    // that the host met the failure itself, which it needs to do in order to save the state
    // afterwards.
    EXPECT_EQ(ReadFile(folder.Path("status")), "1\n") << ReadFile(log);
    EXPECT_EQ(ReadFile(log), "orbalyn-host: cannot write standard output: its reader closed it\n");
    EXPECT_THAT(ReadFile(state), HasSubstr("<Preset"));
}

TEST_F(Session, TheProgramFindsItsPlugInAndPlaysTheDemonstration) {
    const std::string log = folder.Path("log");
    // Started from the root folder, so the plug-in cannot be found by way of the current folder.
    EXPECT_EQ(std::system(("cd / && '" + BuildPath("orbalyn-host") + "' --no-editor 2>'" + log + "'").c_str()), 0);
    EXPECT_THAT(ReadFile(log), testing::StartsWith("Rendered 8.0 s of 1 track through Orbalyn Multi"));
}

/// The shared objects that the loader mapped in a run of the program, by the names that it looked them up by.
std::string LoadedObjects(const std::string& arguments, const std::string& log) {
    // With this setting the loader writes a line to standard error for each object that it maps.
    // Both display variables are removed, so no run opens a window whatever the tests were started
    // from.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY LD_DEBUG=files '" + BuildPath("orbalyn-host") +
                                "' " + arguments + " >/dev/null 2>'" + log + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::string names;
    const std::regex mapped(R"(file=(\S+) \[)");
    const std::string text = ReadFile(log);
    // The iterators refer to `text` and `mapped` and do not copy them, so both are named variables
    // that outlast the loop.
    for (auto match = std::sregex_iterator(text.begin(), text.end(), mapped); match != std::sregex_iterator(); ++match)
        names += (*match)[1].str() + '\n';
    return names;
}

/// The libraries of the toolkit, of its drawing and text, of X and of GL, by the names that the loader maps.
const std::regex& ToolkitLibraries() {
    // Built once, at the first call. The two raw strings join into one group of names, and the
    // sign after it ends the name, so a library whose name merely begins like one of these does
    // not match.
    static const std::regex toolkit(
        R"(lib(gtk|gdk|cairo|pango|harfbuzz|X[a-zA-Z0-9]*|xcb|xkbcommon|GL[a-zA-Z]*|EGL|gbm|drm|epoxy|atk|atspi|)"
        R"(dbus|wayland|fontconfig|freetype|pixman|fribidi|thai|datrie|graphite2|jpeg|tiff)[-_.])");
    return toolkit;
}

TEST_F(Session, OnlyARunThatWantsAnEditorLoadsTheEditorsModule) {
    const std::regex& toolkit = ToolkitLibraries();
    const std::string log = folder.Path("log");
    const std::string help = LoadedObjects("--help", log);
    // Shows that the list was gathered at all; an empty one would pass the checks that follow.
    EXPECT_THAT(help, HasSubstr("orbalyn-host-session.so"));
    EXPECT_FALSE(std::regex_search(help, toolkit)) << help;
    // Nor the desktop's object system, which only opening a document needs.
    EXPECT_FALSE(std::regex_search(help, std::regex("lib(glib|gio|gobject|gmodule)-"))) << help;
    const std::string clip = "'" + WriteTones("clip.wav", 100) + "'";
    // The run that loads the editors has to stay last, because the log read after the loop is the
    // one that it left.
    const struct {
        std::string arguments;
        bool loadsEditors;
    } cases[] = {{"--help", false},
                 {"--version", false},
                 {clip + " --controls", false},
                 {clip + " --no-editor", false},
                 {clip, true}};
    for (const auto& [arguments, loadsEditors] : cases) {
        // Compares in both directions: the module must be missing where no editor is wanted and
        // present where one is.
        EXPECT_EQ(LoadedObjects(arguments, log).find("orbalyn-host-editor.so") != std::string::npos, loadsEditors)
            << arguments;
    }
    // Without a display the editors are loaded, find none, and the run renders.
    EXPECT_THAT(ReadFile(log), HasSubstr("Rendering without an editor: there is no display."));
}

// The plug-in's platform layer loads the toolkit and its drawing libraries when it first calls them, and its skin
// parser the XML library when a document needs it: the model's documents were read when the bundle was built.
TEST_F(Session, ARunThroughTheBundleWithoutAnEditorMapsNoLibraryOfTheToolkitNorOfXML) {
    const std::regex xml(R"(lib(xerces|icu|curl|quarx_skin_xml))");
    const std::string log = folder.Path("log");
    const std::string clip = "'" + WriteTones("clip.wav", 100) + "'";
    // The last entry is made a string by hand, for the elements of such a list must all have one
    // type.
    for (const std::string& arguments : {clip + " --no-editor --output '" + folder.Path("out.wav") + "'",
                                         clip + " --controls", std::string("--version")}) {
        const std::string run = LoadedObjects(arguments, log);
        // The bundle and its platform library have to be there, or the absence of the toolkit
        // below would prove nothing.
        EXPECT_THAT(run, HasSubstr("OrbalynMulti.so")) << arguments;
        EXPECT_THAT(run, HasSubstr("libquarx_platform_ui.so")) << arguments;
        EXPECT_FALSE(std::regex_search(run, ToolkitLibraries())) << arguments << '\n' << run;
        EXPECT_FALSE(std::regex_search(run, xml)) << arguments << '\n' << run;
    }
}

/// Copies the host program and the bundle into the test's folder, with the library folder beside them linked, or copied
/// without the XML library's module; changes the bundle's instance model and runs the copy on a short clip without a
/// display. Answers what the run wrote to its standard error, with `environment` before the command.
std::string RunCopyWithChangedModel(const Testing::CTemporaryFolder& folder, const std::string& bundlePath,
                                    const std::string& clip, bool withXmlModule, const std::string& environment) {
    namespace fs = std::filesystem;
    const fs::path copy = folder.Path("plug-ins/OrbalynMulti.dpm");
    fs::create_directories(copy.parent_path());
    fs::copy(bundlePath, copy, fs::copy_options::recursive);
    fs::copy_file(BuildPath("orbalyn-host"), folder.Path("orbalyn-host"));
    // The folder is only linked where nothing in it changes. To take a module away it has to be
    // copied first, for a removal through the link would delete the module from the build itself.
    if (withXmlModule) {
        fs::create_directory_symlink(BuildPath("lib"), folder.Path("lib")); // the host's modules and our libraries
    } else {
        fs::copy(BuildPath("lib"), folder.Path("lib"), fs::copy_options::recursive);
        fs::remove(folder.Path("lib/libquarx_skin_xml.so"));
    }
    const std::string model = (copy / "Contents/Resources/Model/instance.xml").string();
    // A comment after the last element leaves the XML valid and its content the same, and changes
    // only the bytes.
    WriteFile(model, ReadFile(model) + "<!-- changed -->\n");

    const std::string log = folder.Path("log");
    const std::string command = "env -u DISPLAY " + environment + " '" + folder.Path("orbalyn-host") + "' '" + clip +
                                "' --no-editor >/dev/null 2>'" + log + "'";
    // A status of 0 is expected in both uses, so the run has to go on even when the changed model
    // cannot be read.
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile(log);
    return ReadFile(log);
}

// What the bundle brings of its model's reading serves only documents of the same bytes: a model that somebody changed
// is read anew, with the XML library.
TEST_F(Session, AModelDocumentChangedInTheBundleIsReadWithTheXmlLibrary) {
    const std::string loaded =
        RunCopyWithChangedModel(folder, bundlePath, WriteTones("clip.wav", 100), true, "LD_DEBUG=files");
    // The path is that of the copy, which rules out that the run found the bundle of the build,
    // whose model is unchanged.
    EXPECT_THAT(loaded, HasSubstr("file=" + folder.Path("plug-ins/OrbalynMulti.dpm") +
                                  "/Contents/x86_64-linux/OrbalynMulti.so"));
    EXPECT_THAT(loaded, HasSubstr("libquarx_skin_xml.so"));
    EXPECT_THAT(loaded, HasSubstr("libxerces-c"));
}

// Where the XML library's module is missing, a changed model cannot be read, and the log says why beside the parser's
// own words; the run goes on with what it has.
TEST_F(Session, AModelDocumentThatNeedsAMissingXmlModuleSaysWhy) {
    const std::string said = RunCopyWithChangedModel(folder, bundlePath, WriteTones("clip.wav", 100), false, "");
    EXPECT_THAT(said, HasSubstr("instance.xml: Unknown internal error\n")) << said;
    EXPECT_THAT(said, HasSubstr("instance.xml: the XML library's module cannot be loaded: " +
                                folder.Path("lib/libquarx_skin_xml.so") + ": cannot open shared object file"))
        << said;
}

namespace {

/// The entries of the shared object's dynamic section, by tag; empty for what is no 64-bit shared object.
std::map<Elf64_Sxword, Elf64_Xword> ReadDynamicSection(const std::string& path) {
    const std::string bytes = ReadFile(path);
    std::map<Elf64_Sxword, Elf64_Xword> entries;
    Elf64_Ehdr header{};
    // The byte after the four of the magic number gives the class, and 2 means 64-bit. The size is
    // checked first, so the header can be copied whole.
    if (bytes.size() < sizeof header || !bytes.starts_with(ELFMAG "\x02"))
        return entries;
    // Copied and not read in place, since a string's bytes need not be aligned for the structure;
    // the same goes for the segments and entries below.
    std::memcpy(&header, bytes.data(), sizeof header);
    for (int index = 0; index < header.e_phnum; ++index) {
        Elf64_Phdr segment{};
        const std::size_t at = header.e_phoff + std::size_t{header.e_phentsize} * index;
        if (at + sizeof segment > bytes.size())
            break;
        std::memcpy(&segment, bytes.data() + at, sizeof segment);
        // The loop does nothing for segments of another type. Each entry has to fit both the
        // segment and the file, so a shortened file gives fewer entries and no reading past its
        // end.
        for (std::size_t entry = segment.p_offset;
             segment.p_type == PT_DYNAMIC && entry + sizeof(Elf64_Dyn) <= segment.p_offset + segment.p_filesz &&
             entry + sizeof(Elf64_Dyn) <= bytes.size();
             entry += sizeof(Elf64_Dyn)) {
            Elf64_Dyn dynamic{};
            std::memcpy(&dynamic, bytes.data() + entry, sizeof dynamic);
            // A tag that occurs more than once, as that of the needed libraries does, keeps its
            // last value only. The tags looked up here occur once.
            entries[dynamic.d_tag] = dynamic.d_un.d_val;
        }
    }
    return entries;
}

} // namespace

// The loader writes the bundle's some 80,000 addresses within itself (its tables of virtual functions and of types)
// at every load: they come from the packed table, and the slots of pure virtual functions name a function of the
// bundle, not the C++ runtime's, which took a symbol's binding each.
TEST(Bundle, ItsAddressesWithinItselfArePackedAndBindNoSymbol) {
    const auto dynamic =
        ReadDynamicSection(BuildPath("plug-ins/OrbalynMulti.dpm/Contents/x86_64-linux/OrbalynMulti.so"));
    // Stops the test where the entry is missing, since at() below would throw.
    ASSERT_TRUE(dynamic.contains(DT_RELASZ));
    EXPECT_TRUE(dynamic.contains(DT_RELR));
    constexpr Elf64_Xword kMaxSymbolicRelocations = 5000; // some 2,700 now, of the runtime's types' information
    // The entry gives the table's size in bytes, and dividing by the 24 bytes of a relocation
    // gives their number: the bound of 5000 stands for 120000 bytes.
    EXPECT_LT(dynamic.at(DT_RELASZ) / sizeof(Elf64_Rela), kMaxSymbolicRelocations);
}

TEST(Bundle, EveryPictureOfTheManualIsBesideIt) {
    const std::string folder = BuildPath("plug-ins/OrbalynMulti.dpm/Contents/Resources/Documentation/");
    const std::string manual = ReadFile(folder + "manual.md");
    ASSERT_FALSE(manual.empty());
    // Matches a Markdown picture, ![text](path), and captures the path, which is taken relative to
    // the manual's folder.
    const std::regex picture(R"(!\[[^\]]*\]\(([^)]+)\))");
    int pictures = 0;
    for (auto found = std::sregex_iterator(manual.begin(), manual.end(), picture); found != std::sregex_iterator();
         ++found, ++pictures)
        EXPECT_TRUE(ReadFile(folder + (*found)[1].str()).starts_with("\x89PNG")) << (*found)[1];
    // Without this, a manual in which the pattern finds no picture would pass without a single
    // check.
    EXPECT_GT(pictures, 0);
}

TEST(Demonstration, ShowsFiveSeparateSources) {
    const HostApp::SAudioClip clip = HostApp::MakeDemonstration();
    PluginsFilters::CStereoFieldAnalysis analysis;
    analysis.SetSampleRate(clip.sampleRate);
    analysis.Process({clip.channels[0].data(), 1}, {clip.channels[1].data(), 1}, static_cast<int>(clip.GetFrames()));

    // Maps a position to an index with the middle at 150 and 100 steps to each side: -0.7 is read
    // at 80 and 0.72 at 222.
    const auto level = [&](double position) { return analysis.GetMaximum()[std::lround(150 + 100 * position)]; };
    for (const double source : {-0.7, -0.33, 0.0, 0.36, 0.72}) {
        EXPECT_GT(level(source), 0.2) << source;
        // A little to the right of each source the level must have dropped to under a quarter, or
        // neighbours would run together: for the source at 0.36 the index goes from 186 to 203.
        EXPECT_LT(level(source + 0.17), level(source) / 4) << source;
    }
}

} // namespace
TEST_F(Session, AWriteThatFailsAnywhereInASaveLeavesThatOldFileWholeAndNamesIt) {
    // Of 16 bits, whose wave files hold no time of writing, so that every whole output is the same.
    const std::string clip = WriteTones("clip.wav", 4800, 48000, 2, HostApp::ESampleFormat::kInteger16);
    std::filesystem::create_directory(folder.Path("run"));
    const std::string output = folder.Path("run/out.wav");
    const std::string state = folder.Path("run/state.preset");
    const std::vector<std::string> arguments = {clip, "--no-editor", "--output", output, "--save-state", state};
    // A first run without a fault gives the bytes that a whole output and a whole state have,
    // against which each later round is compared.
    ASSERT_EQ(Play(arguments), 0) << errors.str();
    const std::string newOutput = ReadFile(output);
    const std::string newState = ReadFile(state);
    // Where a state whose save failed goes in its place: the current folder, which is the test's own while it runs.
    std::filesystem::create_directory(folder.Path("here"));
    // The current folder belongs to the whole process, so it is noted here and put back after the
    // loop. The checks in between do not leave the test early, so the way back is reached.
    const std::filesystem::path started = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path("here"));
    int64_t failing = 1;
    // Each round lets one write more go through before the failure. If a save makes 6 writes,
    // rounds 1 to 6 fail one each, and round 7 counts only 6 calls and ends the loop.
    for (;; ++failing) {
        folder.Write("run/out.wav", "old output");
        folder.Write("run/state.preset", "old state");
        // Comes after the old files are written, so that those writes are neither counted nor
        // failed, and ends with the round.
        const Platform::CWriteFault fault(failing);
        const int status = Play(arguments);
        if (fault.GetCalls() < failing) {
            // Every write of the save went through.
            EXPECT_EQ(status, 0) << errors.str();
            break;
        }
        SCOPED_TRACE("the write that failed: " + std::to_string(failing));
        EXPECT_EQ(status, 1) << errors.str();
        // Each file is either whole as it was or whole as it is written, and the one that failed is named.
        const std::string outputNow = ReadFile(output);
        const std::string stateNow = ReadFile(state);
        const bool outputKept = outputNow == "old output";
        const bool stateKept = stateNow == "old state";
        EXPECT_TRUE(outputKept || outputNow == newOutput);
        EXPECT_TRUE(stateKept || stateNow == newState);
        // After a failure at least one of the files is still the old one, for both being new would
        // mean that the save had succeeded.
        EXPECT_TRUE(outputKept || stateKept);
        // The output comes before the state: if it is still old, its own write failed, and if it
        // is new, the failure was the state's.
        const std::string failed = outputKept ? output : state;
        EXPECT_THAT(errors.str(), HasSubstr("cannot write " + failed + ": Input/output error"));
        EXPECT_THAT(ListFolder(folder.Path("run")), testing::UnorderedElementsAre("out.wav", "state.preset"));
    }
    std::filesystem::current_path(started);
    // A save takes several writes of each file, and every one of them was failed in turn.
    EXPECT_GT(failing, 4);
}

} // namespace Quarx::Testing
