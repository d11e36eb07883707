#include "host-app/session/AudioFileReader.h"
#include "host-app/session/AudioFileWriter.h"
#include "host-app/session/Player.h"
#include "platform/system/InstructionSet.h"
#include "tests/host-app/SessionRun.h"

#include <gmock/gmock.h>

#include <array>
#include <bit>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Quarx::Testing {
namespace {

using HostApp::ESampleFormat;
using HostApp::FindSampleFormat;
using HostApp::ReadAudioClip;
using testing::HasSubstr;

constexpr int kChannels = 2;

struct AudioFiles : SSessionTest {
    AudioFiles() : SSessionTest("plug-ins/OrbalynMulti.dpm") {}

    size_t CountFiles() const { return std::distance(std::filesystem::directory_iterator(folder.Path()), {}); }

    /// Runs the built program on the file, by its name or through a pipe, into `out` without an editor; answers its
    /// exit status, and what it said is in `errors`.
    int RenderFile(const std::string& file, bool piped, const std::string& out) {
        const std::string host = "'" + BuildPath("orbalyn-host") + "'";
        const std::string log = folder.Path("log");
        const std::string command =
            (piped ? "cat '" + file + "' | timeout 20 " + host + " -" : host + " '" + file + "'") +
            " --no-editor --output '" + out + "' 2>'" + log + "'";
        const int status = std::system(command.c_str()) >> 8;
        errors.str(ReadFile(log));
        return status;
    }
};

bool HoldsIntegers(int format) {
    return HostApp::GetIntegerBits(FindSampleFormat(format)) != 0;
}

/// Interleaved samples as a file holds them: integers at the top of 32 bits, or floats as doubles.
struct SSamples {
    int format = 0;
    std::vector<int32_t> integers = {};
    std::vector<double> floats = {};
};

/// Both extremes, the smallest steps, and every bit of the format set somewhere; floats beyond full scale, NaN and
/// values that only a double holds.
SSamples MakeSamples(int format, int frames) {
    SSamples samples{format};
    const ESampleFormat kind = FindSampleFormat(format);
    const int bits = HostApp::GetIntegerBits(kind);
    for (int sample = 0; sample < frames * kChannels; ++sample) {
        if (bits != 0) {
            const uint32_t word = sample < 4 ? std::array<uint32_t, 4>{0x80000000u, 0x7FFFFFFFu, 1, 0xFFFFFFFFu}[sample]
                                             : static_cast<uint32_t>(sample) * 2654435761u;
            samples.integers.push_back(static_cast<int32_t>(word >> (32 - bits) << (32 - bits)));
        } else {
            const double value = std::sin(sample * 0.37) * 1.75 + (kind == ESampleFormat::kDouble ? 1e-12 : 0);
            samples.floats.push_back(kind == ESampleFormat::kFloat ? static_cast<float>(value) : value);
        }
    }
    if (bits == 0)
        samples.floats[3] = std::numeric_limits<double>::quiet_NaN();
    return samples;
}

void WriteSamples(const std::string& path, const SSamples& samples, int32_t sampleRate = 48000,
                  int channels = kChannels) {
    SF_INFO info = {};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = samples.format;
    SNDFILE* const file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_TRUE(file) << sf_strerror(nullptr);
    if (HoldsIntegers(samples.format))
        sf_write_int(file, samples.integers.data(), std::ssize(samples.integers));
    else
        sf_write_double(file, samples.floats.data(), std::ssize(samples.floats));
    sf_close(file);
}

SSamples ReadSamples(const std::string& path) {
    SF_INFO info = {};
    SNDFILE* const file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
        return {};
    SSamples samples{info.format};
    const auto count = static_cast<size_t>(info.frames * info.channels);
    if (HoldsIntegers(info.format)) {
        samples.integers.resize(count);
        samples.integers.resize(sf_read_int(file, samples.integers.data(), std::ssize(samples.integers)));
    } else {
        samples.floats.resize(count);
        samples.floats.resize(sf_read_double(file, samples.floats.data(), std::ssize(samples.floats)));
    }
    sf_close(file);
    return samples;
}

/// Equal to the bit, NaN as well.
std::vector<uint64_t> Bits(const std::vector<double>& values) {
    std::vector<uint64_t> bits;
    for (const double value : values)
        bits.push_back(std::bit_cast<uint64_t>(value));
    return bits;
}

/// A FLAC file of 16-bit samples whose header gives its length as `claimed` frames.
std::string WriteFlac(const CTemporaryFolder& folder, const std::string& name, int frames, uint64_t claimed) {
    const std::string path = folder.Path(name);
    WriteSamples(path, MakeSamples(SF_FORMAT_FLAC | SF_FORMAT_PCM_16, frames));
    SetFlacLength(path, claimed);
    return path;
}

/// A WAV file of 16-bit samples whose data chunk claims `claimed` frames.
std::string WriteWave(const CTemporaryFolder& folder, const std::string& name, int frames, uint32_t claimed) {
    const std::string path = folder.Path(name);
    WriteSamples(path, MakeSamples(SF_FORMAT_WAV | SF_FORMAT_PCM_16, frames));
    std::string bytes = ReadFile(path);
    const size_t size = bytes.find("data") + 4;
    for (int byte = 0; byte < 4; ++byte)
        bytes[size + byte] = static_cast<char>((claimed * kChannels * 2) >> (8 * byte));
    return folder.Write(name, bytes);
}

/// A 64-bit wave file of 16-bit samples whose samples' chunk claims `claimed` frames, with these bytes after it.
std::string WriteWave64(const CTemporaryFolder& folder, const std::string& name, int frames, uint64_t claimed,
                        const std::string& after = "") {
    const std::string path = folder.Path(name);
    WriteSamples(path, MakeSamples(SF_FORMAT_W64 | SF_FORMAT_PCM_16, frames));
    std::string bytes = ReadFile(path);
    // The chunk's size counts its header of 24 bytes.
    const size_t size = bytes.find("data") + 16;
    for (int byte = 0; byte < 8; ++byte)
        bytes[size + byte] = static_cast<char>((claimed * kChannels * 2 + 24) >> (8 * byte));
    return folder.Write(name, bytes + after);
}

TEST_F(AudioFiles, TheOutputKeepsTheSampleFormatOfItsInputOrIsRefusedBeforeRendering) {
    constexpr int kFrames = 5000; // More than one transfer.
    const struct {
        int input;
        const char* output;
        bool kept;
    } cases[] = {
        {SF_FORMAT_PCM_U8, ".wav", true},  {SF_FORMAT_PCM_U8, ".flac", true},  {SF_FORMAT_PCM_16, ".wav", true},
        {SF_FORMAT_PCM_16, ".flac", true}, {SF_FORMAT_PCM_24, ".flac", true},  {SF_FORMAT_PCM_24, ".aiff", true},
        {SF_FORMAT_PCM_32, ".wav", true},  {SF_FORMAT_PCM_32, ".caf", true},   {SF_FORMAT_PCM_32, ".flac", false},
        {SF_FORMAT_FLOAT, ".wav", true},   {SF_FORMAT_FLOAT, ".flac", false},  {SF_FORMAT_FLOAT, ".ogg", false},
        {SF_FORMAT_DOUBLE, ".w64", true},  {SF_FORMAT_DOUBLE, ".flac", false}, {SF_FORMAT_PCM_16, ".ogg", false},
    };
    for (const auto& [input, extension, kept] : cases) {
        const std::string name = HostApp::DescribeSampleFormat(FindSampleFormat(input)) + " into " + extension;
        SCOPED_TRACE(name);
        const SSamples samples = MakeSamples(SF_FORMAT_WAV | input, kFrames);
        const std::string in = folder.Path("in.wav");
        WriteSamples(in, samples);
        const std::string out = folder.Path(std::string("out") + extension);
        std::filesystem::remove(out);
        const size_t files = CountFiles();

        const int status = Play({in, "--no-editor", "--output", out});
        if (kept) {
            ASSERT_EQ(status, 0) << errors.str();
            const SSamples written = ReadSamples(out);
            EXPECT_EQ(FindSampleFormat(written.format), FindSampleFormat(input));
            EXPECT_EQ(written.integers, samples.integers);
            EXPECT_EQ(Bits(written.floats), Bits(samples.floats));
            EXPECT_EQ(Complaints(), "");
        } else {
            EXPECT_EQ(status, 2);
            EXPECT_THAT(errors.str(),
                        HasSubstr("cannot keep the " + HostApp::DescribeSampleFormat(FindSampleFormat(input)) +
                                  " samples of the input in a " + extension + " file: .wav, .caf"));
            EXPECT_THAT(errors.str(), testing::Not(HasSubstr("Rendered")));
            EXPECT_EQ(CountFiles(), files) << "a refused output leaves no file";
        }
    }
}

// A double beyond the floats' range is a loud sample, which the plug-in sees as the loudest float of its sign, not as
// an infinity that it would ignore; NaN, infinities and the rest round as they are.
TEST_F(AudioFiles, ADoubleBeyondTheRangeOfAFloatReachesThePlugInAsTheLoudestFloat) {
    constexpr float kLoudest = std::numeric_limits<float>::max();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const struct {
        double sample;
        float given;
    } cases[] = {{1e300, kLoudest},
                 {-1e300, -kLoudest},
                 {1e39, kLoudest},
                 {-3.5e38, -kLoudest},
                 {2.0, 2.0f},
                 {-8.0, -8.0f},
                 {1e-310, 0.0f},
                 {kInfinity, INFINITY},
                 {-kInfinity, -INFINITY},
                 {std::nextafter(double{kLoudest}, 0.0), kLoudest}};
    SSamples samples{SF_FORMAT_WAV | SF_FORMAT_DOUBLE};
    for (const auto& [sample, given] : cases)
        samples.floats.insert(samples.floats.end(), {sample, std::numeric_limits<double>::quiet_NaN()});
    const std::string path = folder.Path("loud.wav");
    WriteSamples(path, samples);

    HostApp::CAudioFileReader reader(path);
    std::vector<float> left(std::size(cases));
    std::vector<float> right(std::size(cases));
    std::vector<double> exactLeft(std::size(cases));
    std::vector<double> exactRight(std::size(cases));
    float* const channels[] = {left.data(), right.data()};
    double* const exact[] = {exactLeft.data(), exactRight.data()};
    ASSERT_EQ(reader.Read(channels, exact, std::ssize(cases)), std::ssize(cases));
    for (size_t index = 0; index < std::size(cases); ++index) {
        EXPECT_EQ(left[index], cases[index].given) << cases[index].sample;
        EXPECT_EQ(std::bit_cast<uint64_t>(exactLeft[index]), std::bit_cast<uint64_t>(cases[index].sample));
        EXPECT_TRUE(std::isnan(right[index]));
    }
}

/// What ffprobe says of the file: its first stream's channel layout, and the texts of its tags in ffprobe's order.
std::string Probe(const std::string& path) {
    const std::string command =
        "ffprobe -v error -show_entries stream=channel_layout:format_tags -of compact '" + path + "' 2>&1";
    std::string said;
    if (FILE* const pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t read; (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            said.append(buffer, read);
        pclose(pipe);
    }
    return said;
}

TEST_F(AudioFiles, TheOutputKeepsTheChannelMapAndTheTextsOfItsInputWhereItsContainerHoldsThem) {
    const std::string six = folder.Path("six.wav");
    const std::string make = "ffmpeg -v error -y -f lavfi -i sine=d=0.1 -filter_complex '[0]asplit=6,amerge=inputs=6' "
                             "-channel_layout 5.1 -c:a pcm_s24le -metadata title='Six Title' -metadata artist=Someone "
                             "-metadata comment='A note' '" +
                             six + "'";
    ASSERT_EQ(std::system(make.c_str()), 0);
    ASSERT_THAT(Probe(six), HasSubstr("channel_layout=5.1\n"));
    const std::string texts = "tag:title=Six Title|tag:artist=Someone|tag:comment=A note\n";
    const struct {
        const char* extension;
        std::string said;
    } cases[] = {
        {".wav", "stream|channel_layout=5.1\nformat|" + texts},
        {".rf64", "stream|channel_layout=5.1\nformat|" + texts},
        // These containers name the surround channels as at the sides.
        {".caf", "stream|channel_layout=5.1(side)\nformat|" + texts},
        {".flac", "stream|channel_layout=5.1(side)\nformat|" + texts},
        {".aiff", "stream|channel_layout=5.1(side)\nformat|tag:title=Six Title|tag:author=Someone|tag:comment=A "
                  "note\n"},
    };
    for (const auto& [extension, said] : cases) {
        const std::string out = folder.Path(std::string("out") + extension);
        ASSERT_EQ(Play({six, "--no-editor", "--output", out}), 0) << errors.str();
        EXPECT_EQ(Probe(out), said) << extension;
        EXPECT_EQ(ReadSamples(out).integers, ReadSamples(six).integers) << extension;
        // And again, from the output, in memory as the editor holds it.
        const HostApp::SAudioClip clip = ReadAudioClip(out);
        const std::string again = folder.Path(std::string("again") + extension);
        HostApp::WriteAudioClip(clip, again);
        EXPECT_EQ(Probe(again), said) << extension;
    }
}

/// Runs a shell command and answers its status.
int RunShell(const std::string& command) {
    return std::system(command.c_str()) >> 8;
}

TEST_F(AudioFiles, EveryTextOfTheInputIsKeptWhateverItsLengthOrSaidToBeLeftOut) {
    // A comment far longer than libsndfile's reader of wave files takes, between texts that must survive it.
    const std::string comment(5000, 'c');
    const std::string in = folder.Path("long.wav");
    ASSERT_EQ(
        RunShell("ffmpeg -v error -y -f lavfi -i sine=d=0.1 -ac 2 -c:a pcm_s16le -metadata title='A Title' -metadata "
                 "comment=" +
                 comment + " -metadata artist=Someone -metadata album='An Album' '" + in + "'"),
        0);
    const std::vector<std::pair<int, std::string>> all = {
        {SF_STR_TITLE, "A Title"}, {SF_STR_ARTIST, "Someone"}, {SF_STR_COMMENT, comment}, {SF_STR_ALBUM, "An Album"}};
    const struct {
        const char* extension;
        std::vector<std::pair<int, std::string>> kept;
        std::string said; ///< After the output's name.
    } cases[] = {
        {".wav", all, ""},
        {".flac", all, ""},
        {".caf", all, ""},
        {".rf64", all, ""},
        {".aiff",
         {all.begin(), all.end() - 1},
         ": a .aiff file has no place for the album of the input, which is left out"},
        {".w64",
         {},
         ": a .w64 file has no place for the title, artist, comment and album of the input, which are left out"},
    };
    for (const auto& [extension, kept, said] : cases) {
        SCOPED_TRACE(extension);
        const std::string out = folder.Path(std::string("out") + extension);
        ASSERT_EQ(Play({in, "--no-editor", "--output", out}), 0) << errors.str();
        EXPECT_EQ(ReadAudioClip(out).tags.texts, kept);
        EXPECT_EQ(Complaints(), said.empty() ? "" : "orbalyn-host: " + out + said + "\n");
    }
    // What another tool reads of the wave file written.
    EXPECT_THAT(Probe(folder.Path("out.wav")), HasSubstr("|tag:comment=" + comment + "|tag:album=An Album"));
}

TEST_F(AudioFiles, AWaveFileWrittenIntoANamedPipeIsAStreamOfOpenLengthWithItsSamplesAndTexts) {
    // The library would write its header again before the samples, with the texts, and at the end with the sizes, which
    // a pipe cannot take back: plain and extensible, with a chunk of peaks for floats.
    const std::string in = folder.Path("in.wav");
    const std::string pipe = folder.Path("pipe.wav");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string result = folder.Path("result.wav");
    const std::string log = folder.Path("log");
    for (const char* kind : {"-ac 2 -c:a pcm_s16le", "-ac 6 -c:a pcm_f32le"}) {
        SCOPED_TRACE(kind);
        ASSERT_EQ(RunShell(std::string("ffmpeg -v error -y -f lavfi -i sine=d=0.5:r=44100 ") + kind +
                           " -metadata title='A Title' '" + in + "'"),
                  0);
        // The reader is ended in any case, so that a host that never writes leaves nothing behind.
        EXPECT_EQ(RunShell("{ timeout 20 cat '" + pipe + "' >'" + result + "' & } && '" + BuildPath("orbalyn-host") +
                           "' '" + in + "' --no-editor --output '" + pipe + "' 2>'" + log +
                           "'; status=$?; wait; exit $status"),
                  0)
            << ReadFile(log);
        const std::string bytes = ReadFile(result);
        EXPECT_EQ(bytes.substr(0, 8), "RIFF" + std::string(4, '\xFF'));
        EXPECT_EQ(bytes.substr(bytes.find("data") + 4, 4), std::string(4, '\xFF'));
        EXPECT_EQ(RunShell("sox -V1 '" + result + "' -n"), 0);
        const HostApp::SAudioClip written = ReadAudioClip(result);
        const HostApp::SAudioClip input = ReadAudioClip(in);
        EXPECT_EQ(written.channels, input.channels);
        EXPECT_EQ(written.tags.texts, input.tags.texts);
    }
}

TEST_F(AudioFiles, ARateThatTheOutputsHeaderCannotHoldIsRefusedBeforeAnythingIsWritten) {
    const struct {
        int32_t rate;
        const char* extension;
        bool kept;
    } cases[] = {
        {1073741823, ".aiff", true},
        {1073741824, ".aiff", false},
        {2147483647, ".aiff", false},
        {2147483647, ".wav", true},
        {2147483647, ".caf", true},
        {655350, ".flac", true},
        // The period of a sample in hundreds of nanoseconds, which gives 48076 Hz back.
        {48000, ".htk", false},
        {100000, ".htk", true},
    };
    for (const auto& [rate, extension, kept] : cases) {
        const std::string name = std::to_string(rate) + " Hz into " + extension;
        SCOPED_TRACE(name);
        const std::string in = folder.Path("in.au");
        ASSERT_EQ(RunShell("head -c 400 /dev/zero | sox -t raw -r " + std::to_string(rate) +
                           " -e signed -b 16 -c 1 - '" + in + "'"),
                  0);
        const std::string out = folder.Path(std::string("out") + extension);
        std::filesystem::remove(out);
        const int status = Play({in, "--no-editor", "--output", out});
        if (kept) {
            ASSERT_EQ(status, 0) << errors.str();
            SF_INFO info = {};
            SNDFILE* const file = sf_open(out.c_str(), SFM_READ, &info);
            ASSERT_TRUE(file);
            sf_close(file);
            EXPECT_EQ(info.samplerate, rate);
        } else {
            EXPECT_EQ(status, 2);
            EXPECT_THAT(errors.str(), HasSubstr("orbalyn-host: cannot write a " + std::string(extension) + " file at " +
                                                std::to_string(rate) + " Hz, a rate that its header cannot hold\n"));
            EXPECT_FALSE(std::filesystem::exists(out));
        }
    }
}

constexpr Platform::EInstructionSet kInstructionSets[] = {Platform::EInstructionSet::kBaseline,
                                                          Platform::EInstructionSet::kAvx2};

std::string DescribeInstructionSet(Platform::EInstructionSet instructionSet) {
    return instructionSet == Platform::EInstructionSet::kAvx2 ? "AVX2" : "the baseline's vectors";
}

/// Puts back the instruction set that the loops took before a test chose others.
struct CChosenInstructionSet {
    const Platform::EInstructionSet before = Platform::GetChosenInstructionSet();
    ~CChosenInstructionSet() { Platform::ChooseInstructionSet(before); }
};

/// FNV-1a of the bytes.
uint64_t Fingerprint(std::string_view bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (const char byte : bytes)
        hash = (hash ^ static_cast<uint8_t>(byte)) * 1099511628211ull;
    return hash;
}

/// Every kind of value that a plug-in may put out: the steps of each width and the halves between them, both ends of
/// full scale and beyond, infinities, NaN, signed zeros and denormals, and a sweep over one and a half full scales.
std::vector<double> MakeOutputValues() {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  -1.0,
                                  1.5,
                                  -1.5,
                                  1e30,
                                  -1e30,
                                  5e-324,
                                  -5e-324,
                                  1e-40,
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    for (const int bits : {8, 16, 24, 32}) {
        const double step = std::ldexp(1.0, 1 - bits);
        for (const double at : {0.0, 1.0, -1.0, 0.25, -0.75}) {
            for (const double offset : {-1.5, -1.0, -0.5, 0.5, 1.5, 2.5})
                values.push_back(at + offset * step);
        }
    }
    for (int index = 0; values.size() % 2 != 0 || index < 40000; ++index)
        values.push_back(std::sin(index * 0.0123) * 1.5 + std::cos(index * 0.37) * 1e-6);
    return values;
}

TEST_F(AudioFiles, TheWrittenOutputIsTheSameToTheBitForEveryFormatWithItsClipCount) {
    const std::vector<double> values = MakeOutputValues();
    std::vector<std::vector<double>> exact(kChannels);
    std::vector<std::vector<float>> floats(kChannels);
    for (size_t index = 0; index < values.size(); ++index) {
        exact[index % kChannels].push_back(values[index]);
        floats[index % kChannels].push_back(static_cast<float>(values[index]));
    }
    const std::vector<const double*> exactBuffers = {exact[0].data(), exact[1].data()};
    const std::vector<const float*> floatBuffers = {floats[0].data(), floats[1].data()};
    // Taken from the writer that converted a sample at a time; a faster one writes the same.
    const struct {
        int encoding;
        bool fromExact;
        uint64_t fingerprint;
        int64_t clipped;
    } cases[] = {
        {SF_FORMAT_PCM_S8, false, 0x6ccf0d1aa375177dull, 21464},
        {SF_FORMAT_PCM_16, false, 0x2b7e50116f8ad91full, 21462},
        {SF_FORMAT_PCM_24, false, 0x0b15396549c1f57aull, 21462},
        {SF_FORMAT_PCM_32, false, 0xf2852120cb291593ull, 21461},
        {SF_FORMAT_PCM_32, true, 0x3b5a32d6885a6311ull, 21462},
        {SF_FORMAT_PCM_16, true, 0xc505cbc294a9ced5ull, 21462},
        {SF_FORMAT_FLOAT, false, 0xcf8277e79c7194b7ull, 0},
        {SF_FORMAT_DOUBLE, true, 0x3d94146708c800f1ull, 0},
    };
    const std::string path = folder.Path("out.raw");
    // Every version of the loops that this processor runs writes the same.
    const CChosenInstructionSet widest;
    for (const auto& [encoding, fromExact, fingerprint, clipped] : cases) {
        for (const Platform::EInstructionSet instructionSet : kInstructionSets) {
            if (!Platform::ChooseInstructionSet(instructionSet))
                continue;
            SCOPED_TRACE(HostApp::DescribeSampleFormat(FindSampleFormat(encoding)) +
                         (fromExact ? " from doubles" : "") + " with " + DescribeInstructionSet(instructionSet));
            HostApp::CAudioFileWriter writer(path, SF_FORMAT_RAW | encoding, 48000, kChannels);
            // In blocks of several lengths, as tracks write them.
            const auto frames = static_cast<int64_t>(exact[0].size());
            for (int64_t start = 0, length = 1; start < frames; start += length, length = length * 3 % 5000 + 1) {
                const int64_t count = std::min(length, frames - start);
                const std::vector<const float*> from = {floatBuffers[0] + start, floatBuffers[1] + start};
                const std::vector<const double*> fromDoubles = {exactBuffers[0] + start, exactBuffers[1] + start};
                writer.Write(from,
                             fromExact ? std::span<const double* const>(fromDoubles) : std::span<const double* const>(),
                             count);
            }
            ASSERT_EQ(writer.Finish(), "");
            EXPECT_EQ(Fingerprint(ReadFile(path)), fingerprint);
            EXPECT_EQ(writer.GetClippedSamples(), clipped);
        }
    }
}

TEST_F(AudioFiles, EveryStereoSampleOfSixteenBitsIsReadAsItsFractionByEveryVersionOfTheLoops) {
    // Every value of 16 bits in each channel, the other channel counting down, in a length that leaves every tail.
    SSamples samples{SF_FORMAT_WAV | SF_FORMAT_PCM_16};
    constexpr int kFrames = 65536 + 13;
    for (int frame = 0; frame < kFrames; ++frame) {
        samples.integers.push_back(static_cast<int16_t>(frame - 32768) * 65536);
        samples.integers.push_back(static_cast<int16_t>(32767 - frame) * 65536);
    }
    const std::string path = folder.Path("every.wav");
    WriteSamples(path, samples);
    const CChosenInstructionSet widest;
    for (const Platform::EInstructionSet instructionSet : kInstructionSets) {
        if (!Platform::ChooseInstructionSet(instructionSet))
            continue;
        SCOPED_TRACE(DescribeInstructionSet(instructionSet));
        const HostApp::SAudioClip clip = ReadAudioClip(path);
        ASSERT_EQ(clip.channels.size(), 2u);
        ASSERT_EQ(clip.channels[0].size(), size_t{kFrames});
        int wrong = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            for (int channel = 0; channel < 2; ++channel) {
                const float expected = static_cast<float>(samples.integers[2 * frame + channel] / 65536) / 32768.0f;
                wrong += std::bit_cast<uint32_t>(clip.channels[channel][frame]) != std::bit_cast<uint32_t>(expected);
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(AudioFiles, AWrittenFileTakesNoMoreOfTheDiskThanItHolds) {
    // Two seconds of stereo in blocks, as a track writes them, while the writer reserves the disk ahead.
    constexpr int64_t kFrames = 96000;
    constexpr int64_t kBlock = 512;
    const std::vector<float> samples(kFrames, 0.25f);
    const std::string path = folder.Path("out.wav");
    HostApp::CAudioFileWriter writer(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000, kChannels);
    for (int64_t start = 0; start < kFrames; start += kBlock) {
        const std::vector<const float*> block = {samples.data() + start, samples.data() + start};
        writer.Write(block, {}, std::min(kBlock, kFrames - start));
    }
    ASSERT_EQ(writer.Finish(), "");
    struct stat status = {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_size, 44 + kFrames * kChannels * 2);
    EXPECT_LE(status.st_blocks * 512, status.st_size + status.st_blksize);
}

TEST_F(AudioFiles, AHeaderThatGivesAnotherLengthPlaysWhatTheFileHoldsAndSaysSo) {
    constexpr int kFrames = 1000;
    const struct {
        std::string file;
        const char* note;
        bool fitsInMemory = true; ///< Whether the header gives no more than a clip may hold.
    } cases[] = {
        {WriteFlac(folder, "open.flac", kFrames, 0), ""}, // Streams leave the length open.
        {WriteFlac(folder, "ten.flac", kFrames, 480000), "ten.flac: its header gives 480000 frames, but it holds 1000"},
        {WriteFlac(folder, "huge.flac", kFrames, (uint64_t{1} << 36) - 1),
         "huge.flac: its header gives 68719476735 frames, but it holds 1000", false},
        {WriteFlac(folder, "day.flac", kFrames, uint64_t{86400} * 48000), "but it holds 1000", false},
        {WriteWave64(folder, "ten.w64", kFrames, 480000), "ten.w64: its header gives 480000 frames, but it holds 1000"},
        // A chunk after the samples is not theirs.
        {WriteWave64(folder, "followed.w64", kFrames, kFrames,
                     "junk" + std::string("\xF3\xAC\xD3\x11\x8C\xD1\x00\xC0\x4F\x8E\xDB\x8A", 12) +
                         std::string("\x28\0\0\0\0\0\0\0", 8) + std::string(16, '\x55')),
         ""},
    };
    const std::string out = folder.Path("out.wav");
    for (const auto& [file, note, fitsInMemory] : cases) {
        SCOPED_TRACE(file);
        ASSERT_EQ(Play({file, "--no-editor", "--output", out}), 0) << errors.str();
        EXPECT_EQ(ReadSamples(out).integers, MakeSamples(SF_FORMAT_PCM_16, kFrames).integers);
        EXPECT_THAT(errors.str(), HasSubstr("Rendered 0.021 s"));
        if (*note)
            EXPECT_THAT(Complaints(), testing::AllOf(HasSubstr(note), testing::StartsWith("orbalyn-host: ")));
        else
            EXPECT_EQ(Complaints(), "");

        // In memory, the header reserves no more than a bounded step, and one that gives more than a clip may hold
        // is refused before the file is read.
        if (fitsInMemory) {
            const HostApp::SAudioClip clip = ReadAudioClip(file);
            EXPECT_EQ(clip.GetFrames(), kFrames);
            EXPECT_LE(clip.channels[0].capacity(), size_t{1} << 22);
        } else {
            EXPECT_THAT([&] { ReadAudioClip(file); },
                        testing::ThrowsMessage<std::runtime_error>(HasSubstr(
                            "in the editor: its header gives it more than 268435456 samples, more than a file in "
                            "memory may hold; --no-editor renders it from the file, as it is read")));
        }
    }
}

TEST_F(AudioFiles, AnEncodingOfWholeBlocksPlaysTheFramesThatTheFileCountsOrHoldsNotThePaddingOfItsLastBlock) {
    // A second at 8 kHz, which no block of IMA ADPCM divides. GSM's 25 blocks fill it, and sox writes a byte after
    // them, which the library takes for a 26th block that it decodes from nothing.
    const std::string source = folder.Path("source.wav");
    ASSERT_EQ(std::system(("sox -n -r 8000 -c 1 '" + source + "' synth 1 sine 440").c_str()), 0);
    const auto made = [&](const std::string& name, const std::string& command) {
        const std::string path = folder.Path(name);
        EXPECT_EQ(std::system((command + " 2>/dev/null").c_str()), 0) << command;
        return path;
    };
    const std::string gsm = made("gsm.wav", "sox '" + source + "' -e gsm-full-rate '" + folder.Path("gsm.wav") + "'");
    // The same without its count of frames, which only its chunk of 12 bytes before the samples holds.
    std::string uncounted = ReadFile(gsm);
    const size_t fact = uncounted.find("fact");
    ASSERT_NE(fact, std::string::npos);
    uncounted.erase(fact, 12);
    const uint32_t riffSize = static_cast<uint32_t>(uncounted.size() - 8);
    for (int byte = 0; byte < 4; ++byte)
        uncounted[4 + byte] = static_cast<char>(riffSize >> (8 * byte));
    // Cut inside a block, after so many whole ones: the library would decode the rest of the header's count as zeros.
    const auto cut = [&](const std::string& name, const std::string& file, int blocks, int blockBytes) {
        const std::string whole = ReadFile(file);
        const size_t samples = whole.find("data") + 8;
        return folder.Write(name, whole.substr(0, samples + blocks * blockBytes + blockBytes / 2));
    };
    const std::string ima = made("ima.wav", "sox '" + source + "' -e ima-adpcm '" + folder.Path("ima.wav") + "'");
    const struct {
        std::string file;
        int64_t frames;
        std::string note;
    } cases[] = {
        {gsm, 8000, ""},
        {cut("gsm-cut.wav", gsm, 10, 65), 3200,
         ": its header gives 8000 frames, but it holds 3200: it is cut short after 0.40 s\n"},
        {cut("ima-cut.wav", ima, 3, 256), 1515,
         ": its header gives 8000 frames, but it holds 1515: it is cut short after 0.19 s\n"},
        {made("ffmpeg.wav", "ffmpeg -v error -y -i '" + source + "' -c:a gsm_ms '" + folder.Path("ffmpeg.wav") + "'"),
         8000, ""},
        {ima, 8000, ""},
        {folder.Write("uncounted.wav", uncounted), 8000,
         ": its encoding holds whole blocks of 320 frames, and it does not count them: up to 319 frames "
         "of silence at its end may be padding\n"},
    };
    const std::string out = folder.Path("out.wav");
    for (const auto& [file, frames, note] : cases) {
        ASSERT_EQ(Play({file, "--no-editor", "--output", out}), 0) << errors.str();
        EXPECT_EQ(ReadAudioClip(out).GetFrames(), frames) << file;
        EXPECT_EQ(Complaints(), "orbalyn-host: " + std::filesystem::path(file).filename().string() +
                                    " is mono: the analyser sees it as left = right.\n" +
                                    (note.empty() ? "" : "orbalyn-host: " + file + note))
            << file;
    }
}

/// The bytes of the file from the start of the first Ogg page that holds audio on, cut to that page's header.
std::string CutToOggHeaders(const std::string& bytes) {
    constexpr size_t kGranuleAt = 6;
    constexpr size_t kPageHeader = 27;
    for (size_t page = bytes.find("OggS"); page != std::string::npos; page = bytes.find("OggS", page + 1)) {
        uint64_t granule = 0;
        for (size_t byte = 0; byte < 8; ++byte)
            granule |= uint64_t{static_cast<uint8_t>(bytes[page + kGranuleAt + byte])} << (8 * byte);
        if (granule != 0 && granule != ~uint64_t{0})
            return bytes.substr(0, page + kPageHeader);
    }
    return bytes;
}

/// The bytes of the file with the sync pattern of the first code book in its Vorbis setup header broken.
std::string BreakVorbisCodeBook(std::string bytes) {
    const size_t setup = bytes.find("\x05vorbis");
    const size_t codeBook = bytes.find("BCV", setup);
    if (setup != std::string::npos && codeBook != std::string::npos)
        bytes[codeBook] = 'X';
    return bytes;
}

/// The bytes of a long wave file whose chunk of sizes claims to run past its end, cut inside the header of the chunk
/// after its format.
std::string CutAfterLongSizes(std::string bytes) {
    constexpr size_t kSizeAt = 4;
    constexpr size_t kChunkHeader = 8;
    const size_t sizes = bytes.find("ds64");
    const size_t format = bytes.find("fmt ");
    if (sizes == std::string::npos || format == std::string::npos)
        return bytes;
    bytes[sizes + kSizeAt + 2] = '\x02';
    const size_t formatBytes = static_cast<uint8_t>(bytes[format + kSizeAt]);
    return bytes.substr(0, format + kChunkHeader + formatBytes + kChunkHeader - 2);
}

TEST_F(AudioFiles, AFileCutShortOrDamagedPlaysWhatItHoldsAndSaysWhereAndWhyItEnded) {
    constexpr int kFrames = 96000; // Two seconds.
    const auto write = [&](const std::string& name, int format) {
        WriteSamples(folder.Path(name), MakeSamples(format, kFrames));
        return ReadFile(folder.Path(name));
    };
    const std::string wave = write("whole.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24);
    const std::string aiff = write("whole.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16);
    const std::string flac = write("whole.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
    std::string holed = flac;
    std::fill_n(holed.begin() + flac.size() * 2 / 3, 3000, '\0');
    // Within the first read of the decoder, which gives the frames before the damage all the same.
    std::string early = flac;
    std::fill_n(early.begin() + flac.size() / 16, 400, '\0');
    const std::string ogg = write("whole.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    // As ffmpeg writes it, with a list of information after its format.
    ASSERT_EQ(RunShell("ffmpeg -v error -f lavfi -i sine=d=0.1:r=48000 -ac 2 -c:a pcm_s16le -rf64 always -f wav '" +
                       folder.Path("whole.rf64") + "'"),
              0);
    const std::string longWave = ReadFile(folder.Path("whole.rf64"));
    const struct {
        std::string name;
        std::string bytes;
        bool piped;
        int playedAtLeast; ///< Frames; 0 where the file is refused.
        std::string said;  ///< After "orbalyn-host: " and the file's name.
    } cases[] = {
        {"cut.wav", wave.substr(0, 100000), false, 16000,
         ": its header gives 96000 frames, but it holds 16659: it is "
         "cut short after 0.35 s"},
        {"cut.wav", wave.substr(0, 100000), true, 16000,
         ": its header gives 96000 frames, but it holds 16659: it is "
         "cut short after 0.35 s"},
        {"cut.aiff", aiff.substr(0, 100000), false, 24000,
         ": its header gives 96000 frames, but it holds 24986: it is "
         "cut short after 0.52 s"},
        {"cut.flac", flac.substr(0, flac.size() * 2 / 3), false, 50000,
         ": its header gives 96000 frames, but it holds"},
        {"holed.flac", holed, false, 50000, ": it is damaged after "},
        {"early.flac", early, false, 4096, ": it is damaged after 4096 frames (0.085 s): "},
        {"early.flac", early, true, 4096, ": it is damaged after 4096 frames (0.085 s): "},
        {"cut.ogg", CutToOggHeaders(ogg), false, 0,
         ": it is damaged or cut short, and none of its audio can be decoded"},
        {"setup.ogg", BreakVorbisCodeBook(ogg), false, 0, ": Supported file format but file is malformed"},
        {"setup.ogg", BreakVorbisCodeBook(ogg), true, 0, ": Supported file format but file is malformed"},
        {"sizes.rf64", CutAfterLongSizes(longWave), false, 0, ": Error in RF64 file. No 'data' chunk marker"},
        {"sizes.rf64", CutAfterLongSizes(longWave), true, 0, ": Error in RF64 file. No 'data' chunk marker"},
    };
    const std::string out = folder.Path("out.wav");
    for (const auto& [name, bytes, piped, playedAtLeast, said] : cases) {
        SCOPED_TRACE(name + (piped ? " through a pipe" : ""));
        const std::string path = folder.Write(name, bytes);
        std::filesystem::remove(out);
        const int status = piped ? std::system(("'" + BuildPath("orbalyn-host") + "' - --no-editor --output '" + out +
                                                "' <'" + path + "' 2>'" + folder.Path("log") + "'")
                                                   .c_str()) >>
                                       8
                                 : Play({path, "--no-editor", "--output", out});
        if (piped)
            errors.str(ReadFile(folder.Path("log")));
        const std::string shownName = piped ? "standard input" : path;
        EXPECT_THAT(Complaints(), testing::StartsWith(std::string("orbalyn-host: ") +
                                                      (playedAtLeast ? "" : "cannot read ") + shownName + said));
        EXPECT_EQ(status, playedAtLeast ? 0 : 1);
        if (!playedAtLeast)
            continue;
        // What it held, bit for bit.
        const SSamples played = ReadSamples(out);
        const SSamples whole = MakeSamples(ReadSamples(path).format, kFrames);
        ASSERT_GE(std::ssize(played.integers), playedAtLeast * kChannels);
        EXPECT_TRUE(std::equal(played.integers.begin(), played.integers.end(), whole.integers.begin()));
    }
}

TEST_F(AudioFiles, AClipInMemoryIsBoundedAsItsSamplesArrive) {
    // Its header leaves the length open: only the samples tell how much the clip takes, 4 bytes each as floats.
    HostApp::CAudioFileReader reader(WriteFlac(folder, "open.flac", 300000, 0));
    EXPECT_THAT([&] { ReadAudioClip(reader, 900'000); },
                testing::ThrowsMessage<std::runtime_error>(
                    HasSubstr("open.flac in the editor: it holds samples that take 1.0 MB of memory, more than the 0.9 "
                              "MB that are left of the 1.5 GB that the editor's files may take; --no-editor")));
    // What is left reads as what it is, however little.
    for (const auto& [left, said] : {std::pair{40'000, "40.0 kB"}, std::pair{900, "900 bytes"}}) {
        HostApp::CAudioFileReader again(folder.Path("open.flac"));
        EXPECT_THAT([&] { ReadAudioClip(again, left); },
                    testing::ThrowsMessage<std::runtime_error>(HasSubstr(std::string("more than the ") + said)));
    }

    // One copy of the samples: exactly, in doubles, where floats cannot hold them.
    const std::string wide = folder.Path("wide.wav");
    WriteSamples(wide, MakeSamples(SF_FORMAT_WAV | SF_FORMAT_PCM_32, 1000));
    const HostApp::SAudioClip clip = ReadAudioClip(wide);
    EXPECT_TRUE(clip.channels.empty());
    EXPECT_EQ(clip.GetChannelCount(), kChannels);
    EXPECT_EQ(clip.GetFrames(), 1000);
}

TEST_F(AudioFiles, APipeIsReadOnceAndToItsEnd) {
    // More than the first mebibyte that a pipe keeps for going back, which the reader of a wave file skips and reads.
    constexpr int kFrames = 300000;
    const std::string fifo = folder.Path("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string out = folder.Path("out.wav");
    const std::string log = folder.Path("log");
    // Sun's format leaves the length open with a size of all ones.
    const std::string au = folder.Path("in.au");
    WriteSamples(au, MakeSamples(SF_FORMAT_AU | SF_FORMAT_PCM_16, kFrames));
    std::string open = ReadFile(au);
    open.replace(8, 4, 4, '\xFF');
    const struct {
        std::string file;
        const char* note;
    } cases[] = {
        {WriteFlac(folder, "in.flac", kFrames, kFrames), ""},
        {folder.Write("in.au", open), ""},
        // A pipe has no length that could bound the data chunk's.
        {WriteWave(folder, "in.wav", kFrames, 480000),
         "pipe: its header gives 480000 frames, but it holds 300000: it is cut short after 6.25 s"},
    };
    for (const auto& [file, note] : cases) {
        SCOPED_TRACE(file);
        std::filesystem::remove(out);
        // The writer is ended in any case, so that a host that never reads leaves nothing behind.
        const std::string command = "cat '" + file + "' >'" + fifo + "' & writer=$!; timeout 20 '" +
                                    BuildPath("orbalyn-host") + "' '" + fifo + "' --no-editor --output '" + out +
                                    "' >/dev/null 2>'" + log + "'; status=$?; kill $writer 2>/dev/null; exit $status";
        EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile(log);
        EXPECT_EQ(ReadSamples(out).integers, MakeSamples(SF_FORMAT_PCM_16, kFrames).integers);
        // The pass is as long as what came through the pipe, whatever the header said.
        errors.str(ReadFile(log));
        EXPECT_THAT(errors.str(), HasSubstr("Rendered 6.2 s of 1 track "));
        EXPECT_THAT(Complaints(),
                    testing::MatchesRegex(*note ? std::string("orbalyn-host: [^\n]*") + note + "\n" : ""));
    }
}

TEST_F(AudioFiles, AStreamLongerThanAPipeKeepsPlaysToItsEndInEveryContainer) {
    // Longer than the 256 MiB that a pipe keeps for a reader that looks past the samples, as the readers of these
    // containers do: as sox and ffmpeg write them into a pipe, with their lengths left open, and as files that give it.
    const std::string seconds = "1420";
    const std::string file = folder.Path("long.w64");
    ASSERT_EQ(RunShell("sox -n -r 48000 -c 2 -b 16 '" + file + "' trim 0 " + seconds), 0);
    const std::string sox = "sox -V1 -n -r 48000 -c 2 -b 16 -t ";
    const std::string cases[] = {
        sox + "w64 - trim 0 " + seconds,
        "cat '" + file + "'",
        "ffmpeg -v error -f lavfi -i anullsrc=r=48000:cl=stereo -t " + seconds + " -c:a pcm_s16le -f wav -",
        "sox -V1 '" + file + "' -t wav - | cat",
    };
    const std::string log = folder.Path("log");
    for (const std::string& writer : cases) {
        SCOPED_TRACE(writer);
        EXPECT_EQ(RunShell(writer + " | '" + BuildPath("orbalyn-host") + "' - --no-editor 2>'" + log + "'"), 0);
        errors.str(ReadFile(log));
        EXPECT_EQ(Complaints(), "");
        EXPECT_THAT(errors.str(), HasSubstr("Rendered " + seconds + ".0 s of 1 track"));
    }
}

TEST_F(AudioFiles, AFilePipedPastItsFirstMebibyteReadsTheChunksAfterItsSamplesAndEndsWhereTheyAreCut) {
    // Beyond the first mebibyte that a pipe keeps for going back: the readers of these containers skip the samples to
    // the chunks after them, and come back. A chunk whole, or cut inside its header, where libsndfile would take the
    // cut one for a chunk of nothing for ever.
    constexpr int kFrames = 300000;
    const std::string chunk = std::string("ABCD\x04\x00\x00\x00", 8) + "abcd";
    const std::string cut("LIST\x10\x00", 6);
    const struct {
        const char* name;
        int format;
        std::string after;
    } cases[] = {
        {"chunk.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, chunk},
        {"cut.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, cut},
        {"chunk.rf64", SF_FORMAT_RF64 | SF_FORMAT_PCM_16, chunk},
        {"cut.rf64", SF_FORMAT_RF64 | SF_FORMAT_PCM_16, cut},
        {"chunk.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, chunk},
        {"bytes.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, "AB"},
        {"chunk.caf", SF_FORMAT_CAF | SF_FORMAT_PCM_16, chunk},
    };
    const std::string out = folder.Path("out.wav");
    for (const auto& [name, format, after] : cases) {
        SCOPED_TRACE(name);
        const std::string path = folder.Path(name);
        WriteSamples(path, MakeSamples(format, kFrames));
        folder.Write(name, ReadFile(path) + after);
        std::filesystem::remove(out);
        EXPECT_EQ(RenderFile(path, true, out), 0) << errors.str();
        EXPECT_EQ(ReadSamples(out).integers, MakeSamples(format, kFrames).integers);
    }
}

/// Renders the file from the disk and through a pipe: the samples of the first file in it play, and the host says
/// from which byte on the other one does not.
void ExpectOnlyTheFirstToPlay(AudioFiles& test, const std::string& path, size_t firstBytes, const SSamples& first) {
    const std::string out = test.folder.Path("out.wav");
    for (const bool piped : {false, true}) {
        SCOPED_TRACE(piped ? "through a pipe" : "from the disk");
        std::filesystem::remove(out);
        EXPECT_EQ(test.RenderFile(path, piped, out), 0) << test.errors.str();
        EXPECT_EQ(test.Complaints(), "orbalyn-host: " + (piped ? std::string("standard input") : path) +
                                         ": another file follows its samples from byte " + std::to_string(firstBytes) +
                                         " on, which does not play\n");
        EXPECT_EQ(ReadSamples(out).integers, first.integers);
    }
}

TEST_F(AudioFiles, AFileFollowedByAnotherPlaysItsOwnSamplesAndSaysThatTheOtherDoesNot) {
    // As `cat first.wav second.wav` leaves them, in a file or a pipe: libsndfile takes the second form for the first's.
    constexpr int kFrames = 1000;
    for (const int container : {SF_FORMAT_WAV, SF_FORMAT_AIFF}) {
        SCOPED_TRACE(container);
        const int format = container | SF_FORMAT_PCM_16;
        const std::string first = folder.Path("first");
        WriteSamples(first, MakeSamples(format, kFrames));
        const std::string second = folder.Path("second");
        WriteSamples(second, MakeSamples(container | SF_FORMAT_PCM_24, 3 * kFrames), 8000, 1);
        const std::string firstBytes = ReadFile(first);
        ExpectOnlyTheFirstToPlay(*this, folder.Write("both", firstBytes + ReadFile(second)), firstBytes.size(),
                                 MakeSamples(format, kFrames));
    }
}

TEST_F(AudioFiles, AWaveStreamOfOpenLengthFollowedByAnotherPlaysItsOwnSamplesAndSaysThatTheOtherDoesNot) {
    // As two writers leave them one after the other in a pipe, with sizes that end nowhere: ffmpeg's of all ones and
    // sox's largest. The second is mono, at another rate and width, which read as the first's would be noise.
    constexpr int kFrames = 1000;
    const std::string first = folder.Path("first.wav");
    WriteSamples(first, MakeSamples(SF_FORMAT_WAV | SF_FORMAT_PCM_16, kFrames));
    const std::string second = folder.Path("second.wav");
    WriteSamples(second, MakeSamples(SF_FORMAT_WAV | SF_FORMAT_PCM_24, 3 * kFrames), 8000, 1);
    const auto ffmpeg = [](const std::string& file, const std::string&) {
        return "ffmpeg -v error -i '" + file + "' -c:a copy -f wav - | cat";
    };
    const auto sox = [](const std::string& file, const std::string& format) {
        return "sox '" + file + "' -t raw - | sox -V1 -t raw " + format + " -e signed - -t wav - | cat";
    };
    for (const auto& stream : {std::function(ffmpeg), std::function(sox)}) {
        const std::string one = folder.Path("one.wav");
        const std::string two = folder.Path("two.wav");
        ASSERT_EQ(RunShell(stream(first, "-r 48000 -c 2 -b 16") + " >'" + one + "'"), 0);
        ASSERT_EQ(RunShell(stream(second, "-r 8000 -c 1 -b 24") + " >'" + two + "'"), 0);
        const std::string oneBytes = ReadFile(one);
        SCOPED_TRACE(oneBytes.substr(0, 8));
        ExpectOnlyTheFirstToPlay(*this, folder.Write("both.wav", oneBytes + ReadFile(two)), oneBytes.size(),
                                 MakeSamples(SF_FORMAT_PCM_16, kFrames));
    }
}

TEST_F(AudioFiles, AWaveStreamOfUnknownLengthIsReadToItsEndAndSaidNothingFalseOf) {
    // As ffmpeg writes a wave file where it cannot go back: sizes of all ones, kept when it goes into a file after all;
    // in its long form (RF64) the 64-bit sizes are left at zero as well.
    for (const std::string form : {"", "-rf64 always "}) {
        SCOPED_TRACE(form);
        const std::string path = folder.Path("stream.wav");
        ASSERT_EQ(RunShell("ffmpeg -v error -f lavfi -i sine=d=3:r=48000 -ac 2 -c:a pcm_s16le " + form +
                           "-f wav - | cat >'" + path + "'"),
                  0);
        ASSERT_EQ(ReadFile(path).substr(4, 4), std::string(4, '\xFF'));
        const std::string log = folder.Path("log");
        for (const std::string& input : {path, std::string("-")}) {
            SCOPED_TRACE(input);
            EXPECT_EQ(RunShell("'" + BuildPath("orbalyn-host") + "' " + input + " --no-editor <'" + path + "' 2>'" +
                               log + "'"),
                      0);
            errors.str(ReadFile(log));
            EXPECT_EQ(Complaints(), "");
            EXPECT_THAT(errors.str(), HasSubstr("Rendered 3.0 s"));
        }
        // The editor holds what the file holds, whatever length the header could give.
        HostApp::CAudioFileReader reader(path);
        EXPECT_EQ(reader.GetClaimedFrames(), -1);
        EXPECT_EQ(ReadAudioClip(reader).GetFrames(), 144000);
    }
}

TEST_F(AudioFiles, ACafStreamOfUnknownLengthPlaysWhatItHoldsAsTheFileWithItsLengthDoes) {
    // ffmpeg gives the size of the samples as all ones where it cannot go back, into a pipe or a file that it never
    // closed; cut here inside a frame, as a writer that was killed leaves it.
    const std::string whole = folder.Path("whole.caf");
    const std::string ffmpeg = "ffmpeg -v error -f lavfi -i sine=d=2:r=44100 -ac 2 -c:a pcm_s24le -f caf ";
    ASSERT_EQ(RunShell(ffmpeg + "'" + whole + "'"), 0);
    const std::string stream = folder.Path("stream.caf");
    ASSERT_EQ(RunShell(ffmpeg + "- | cat >'" + stream + "'"), 0);
    const std::string streamBytes = ReadFile(stream);
    ASSERT_EQ(streamBytes.substr(streamBytes.find("data") + 4, 8), std::string(8, '\xFF'));
    const std::string killed = folder.Write("killed.caf", streamBytes.substr(0, streamBytes.size() - 6000 - 2));
    const std::string out = folder.Path("out.wav");
    ASSERT_EQ(Play({whole, "--no-editor", "--output", out}), 0) << errors.str();
    const std::vector<int32_t> samples = ReadSamples(out).integers;
    ASSERT_EQ(samples.size(), size_t{2 * 88200});
    const struct {
        std::string file;
        size_t samples;
    } cases[] = {{stream, samples.size()}, {killed, samples.size() - 2 * 1000 - 2}};
    for (const auto& [file, held] : cases) {
        for (const bool piped : {false, true}) {
            SCOPED_TRACE(file + (piped ? " through a pipe" : ""));
            std::filesystem::remove(out);
            EXPECT_EQ(RenderFile(file, piped, out), 0) << errors.str();
            EXPECT_EQ(Complaints(), "");
            EXPECT_EQ(ReadSamples(out).integers, std::vector<int32_t>(samples.begin(), samples.begin() + held));
        }
    }
}

TEST_F(AudioFiles, AFileThatItsWriterNeverClosedPlaysWhatItHolds) {
    // As libsndfile leaves a file until it closes it, as after a crash or a power cut: a CAF file's samples with an
    // edit count alone, an AIFF file's with no frame; a wave file's of nothing, which libsndfile reads itself.
    constexpr int kFrames = 3000;
    const std::string out = folder.Path("out.wav");
    for (const int container : {SF_FORMAT_CAF, SF_FORMAT_AIFF, SF_FORMAT_WAV}) {
        SCOPED_TRACE(container);
        const SSamples samples = MakeSamples(container | SF_FORMAT_PCM_16, kFrames);
        const std::string path = folder.Path("unclosed");
        SF_INFO info = {};
        info.samplerate = 48000;
        info.channels = kChannels;
        info.format = samples.format;
        SNDFILE* const file = sf_open(path.c_str(), SFM_WRITE, &info);
        ASSERT_TRUE(file) << sf_strerror(nullptr);
        ASSERT_EQ(sf_write_int(file, samples.integers.data(), std::ssize(samples.integers)),
                  std::ssize(samples.integers));
        const std::string unclosed = ReadFile(path);
        sf_close(file);
        folder.Write("unclosed", unclosed);
        for (const bool piped : {false, true}) {
            SCOPED_TRACE(piped ? "through a pipe" : "from the disk");
            std::filesystem::remove(out);
            EXPECT_EQ(RenderFile(path, piped, out), 0) << errors.str();
            EXPECT_EQ(Complaints(), "");
            EXPECT_EQ(ReadSamples(out).integers, samples.integers);
        }
    }
}

TEST_F(AudioFiles, AStreamAsSoxWritesItIntoAPipeIsReadToItsEndAndSaidNothingFalseOf) {
    // Where sox cannot go back, it gives the most whole blocks of samples below 2 GiB in a wave file (below 0x7F000000
    // bytes in an AIFF one), and a form's size to match, in each layout of its header: plain, extensible with a fact
    // chunk, blocks of many bytes or of an odd number, whose pad byte the form's size counts, AIFF and AIFF-C.
    const std::pair<const char*, const char*> kinds[] = {
        {"wav", "-b 16 -c 2"},  {"wav", "-b 8 -c 1"},           {"wav", "-b 24 -c 2"},
        {"wav", "-b 24 -c 1"},  {"wav", "-b 24 -c 3"},          {"wav", "-b 8 -c 3"},
        {"wav", "-b 32 -c 6"},  {"wav", "-e float -b 64 -c 1"}, {"wav", "-e gsm-full-rate -c 1"},
        {"aiff", "-b 16 -c 2"}, {"aiff", "-b 24 -c 1"},         {"aifc", "-c 2"},
    };
    const std::string log = folder.Path("log");
    for (const auto& [type, kind] : kinds) {
        SCOPED_TRACE(std::string(type) + " " + kind);
        const std::string path = folder.Path(std::string("stream.") + type);
        ASSERT_EQ(RunShell(std::string("sox -V1 -n -r 8000 ") + kind + " -t " + type + " - synth 2 sine 440 | cat >'" +
                           path + "'"),
                  0);
        for (const std::string& input : {path, std::string("-")}) {
            EXPECT_EQ(RunShell("'" + BuildPath("orbalyn-host") + "' " + input + " --no-editor <'" + path + "' 2>'" +
                               log + "'"),
                      0);
            errors.str(ReadFile(log));
            EXPECT_THAT(Complaints(), testing::Not(HasSubstr("cut short")));
            EXPECT_THAT(errors.str(), HasSubstr("Rendered 2.0 s"));
        }
        EXPECT_EQ(HostApp::CAudioFileReader(path).GetClaimedFrames(), -1);
    }
}

TEST_F(AudioFiles, AStreamThatLibsndfileWroteIntoAPipeThroughSoxPlaysItsSamplesAlone) {
    // It writes the header again before the samples and once more after them, which would play as samples, out of
    // step with the frames where a frame's bytes do not divide a header's: 24 bits. Undithered, to compare. A stream
    // of a frame or two lies whole within what the reader keeps of the header, its copy after the samples too.
    const std::string out = folder.Path("out.wav");
    const struct {
        const char* length;
        size_t samples;
    } lengths[] = {{"1", 16000}, {"1s", 2}, {"2s", 4}};
    for (const auto& [length, count] : lengths) {
        for (const char* type : {"w64", "caf"}) {
            for (const char* bits : {"16", "24"}) {
                SCOPED_TRACE(std::string(type) + ", " + bits + " bits, " + length);
                const std::string sox = std::string("sox -V1 -D -r 8000 -n -c 2 -b ") + bits + " -t " + type;
                const std::string whole = folder.Path(std::string("whole.") + type);
                ASSERT_EQ(RunShell(sox + " '" + whole + "' synth " + length + " sine 440 sine 660"), 0);
                ASSERT_EQ(Play({whole, "--no-editor", "--output", out}), 0) << errors.str();
                const std::vector<int32_t> samples = ReadSamples(out).integers;
                ASSERT_EQ(samples.size(), count);
                const std::string stream = folder.Path(std::string("stream.") + type);
                ASSERT_EQ(RunShell(sox + " - synth " + length + " sine 440 sine 660 | cat >'" + stream + "'"), 0);
                for (const bool piped : {false, true}) {
                    SCOPED_TRACE(piped ? "through a pipe" : "from the disk");
                    std::filesystem::remove(out);
                    EXPECT_EQ(RenderFile(stream, piped, out), 0) << errors.str();
                    EXPECT_EQ(Complaints(), "");
                    EXPECT_EQ(ReadSamples(out).integers, samples);
                }
            }
        }
    }
}

TEST_F(AudioFiles, ASunFileLongerThanItsHeaderSaysSoAsItPlaysWhatItsHeaderGives) {
    const std::string whole = folder.Path("whole.au");
    ASSERT_EQ(RunShell("sox -n -r 48000 -c 2 -b 16 '" + whole + "' synth 2 sine 440 sine 660"), 0);
    // The header's length of samples, in bytes, halved.
    std::string bytes = ReadFile(whole);
    const uint32_t size = uint32_t{static_cast<uint8_t>(bytes[8])} << 24 | static_cast<uint8_t>(bytes[9]) << 16 |
                          static_cast<uint8_t>(bytes[10]) << 8 | static_cast<uint8_t>(bytes[11]);
    for (int byte = 0; byte < 4; ++byte)
        bytes[8 + byte] = static_cast<char>((size / 2) >> (24 - 8 * byte));
    const std::string half = folder.Write("half.au", bytes);
    const std::string out = folder.Path("out.wav");
    ASSERT_EQ(Play({half, "--no-editor", "--output", out}), 0) << errors.str();
    EXPECT_EQ(Complaints(), "orbalyn-host: " + half +
                                ": its header gives 48000 frames, but its length holds 96000: only the frames that its "
                                "header gives play\n");
    EXPECT_EQ(ReadSamples(out).integers.size(), size_t{96000});
    // As the header gives it, nothing is said.
    ASSERT_EQ(Play({whole, "--no-editor"}), 0);
    EXPECT_EQ(Complaints(), "");
}

TEST_F(AudioFiles, ASunFileWhoseSamplesEndTwoGibibytesInOrFurtherPlaysWhatItHoldsAndSaysWhatItsHeaderGives) {
    const std::string whole = folder.Path("whole.au");
    ASSERT_EQ(RunShell("sox -V1 -n -r 48000 -c 2 -b 16 '" + whole + "' synth 2 sine 440 sine 660"), 0);
    const std::string bytes = ReadFile(whole);
    uint32_t offset = 0;
    for (int byte = 4; byte < 8; ++byte)
        offset = offset << 8 | static_cast<uint8_t>(bytes[byte]);
    const std::string log = folder.Path("log");
    const std::string host = "'" + BuildPath("orbalyn-host") + "' --no-editor ";
    // Its samples' length, big-endian: where they end at 2 GiB, and the longest that is not left open.
    for (const uint32_t size : {(uint32_t{1} << 31) - offset, uint32_t{0xFFFFFFFC}}) {
        SCOPED_TRACE(size);
        std::string claiming = bytes;
        for (int byte = 0; byte < 4; ++byte)
            claiming[8 + byte] = static_cast<char>(size >> (24 - 8 * byte));
        const std::string path = folder.Write("claiming.au", claiming);
        const std::string said = ": its header gives " + std::to_string(size / 4) +
                                 " frames, but it holds 96000: it is cut short after 2.00 s\n";
        for (const bool piped : {false, true}) {
            EXPECT_EQ(
                RunShell(piped ? host + "- <'" + path + "' 2>'" + log + "'" : host + "'" + path + "' 2>'" + log + "'"),
                0);
            errors.str(ReadFile(log));
            EXPECT_EQ(Complaints(), "orbalyn-host: " + (piped ? std::string("standard input") : path) + said);
            EXPECT_THAT(errors.str(), HasSubstr("Rendered 2.0 s"));
        }
    }
}

TEST_F(AudioFiles, AnMpegStreamIsReadInAnyFolderAndSaidToBeCutShortOnlyWhereItCountsItsFrames) {
    // Without a frame that counts the others, libsndfile guesses their count from the length and the bit rate. Without
    // a tag, it would look for a resource fork in the current folder, where this empty one would fail it.
    folder.Write("._", "");
    const struct {
        const char* name;
        const char* options;
        size_t cut; ///< Bytes kept of it, or 0 for all.
        const char* said;
    } cases[] = {
        {"counted.mp3", "", 0, ""},
        {"counted-cut.mp3", "", 6000,
         ": its header gives 30870 frames, but it holds 13871: it is cut short after 0.31 s"},
        {"counted-untagged.mp3", "-id3v2_version 0", 0, ""},
        {"uncounted.mp3", "-write_xing 0", 0, ""},
        {"uncounted-untagged.mp3", "-write_xing 0 -id3v2_version 0", 0, ""},
        {"uncounted-cut.mp3", "-write_xing 0", 6000, ""},
    };
    const std::string log = folder.Path("log");
    const std::string host = "cd '" + folder.Path() + "' && '" + BuildPath("orbalyn-host") + "' --no-editor ";
    for (const auto& [name, options, cut, said] : cases) {
        SCOPED_TRACE(name);
        const std::string path = folder.Path(name);
        ASSERT_EQ(RunShell(std::string("ffmpeg -v error -f lavfi -i sine=d=0.7:r=44100 -ac 2 -c:a libmp3lame ") +
                           options + " '" + path + "'"),
                  0);
        if (cut != 0)
            folder.Write(name, ReadFile(path).substr(0, cut));
        for (const bool piped : {false, true}) {
            EXPECT_EQ(RunShell(host + (piped ? "- <'" + path + "'" : "'" + path + "'") + " 2>'" + log + "'"), 0);
            errors.str(ReadFile(log));
            EXPECT_EQ(Complaints(),
                      *said ? "orbalyn-host: " + (piped ? std::string("standard input") : path) + said + "\n" : "");
        }
    }
}

TEST_F(AudioFiles, AnOggStreamWithLostPagesSaysWhatWasLostAndPlaysTheRest) {
    // Five seconds, as ffmpeg writes them, with 400 bytes damaged at two fifths, and cut after its first pages.
    const std::string whole = folder.Path("whole.ogg");
    ASSERT_EQ(RunShell("ffmpeg -v error -f lavfi -i sine=d=5:r=48000 -ac 2 -c:a libvorbis '" + whole + "'"), 0);
    std::string damaged = ReadFile(whole);
    std::fill_n(damaged.begin() + damaged.size() * 2 / 5, 400, '\0');
    const std::string path = folder.Write("damaged.ogg", damaged);
    const std::string cut = folder.Write("cut.ogg", ReadFile(whole).substr(0, 10000));
    // As a writer that was killed leaves them: without the last page, which ends the stream.
    const std::string opus = folder.Path("whole.opus");
    ASSERT_EQ(RunShell("ffmpeg -v error -f lavfi -i sine=d=5:r=48000 -ac 2 -c:a libopus '" + opus + "'"), 0);
    const auto withoutLastPage = [&](const std::string& name, const std::string& bytes) {
        return folder.Write(name, bytes.substr(0, bytes.rfind("OggS")));
    };
    const std::string unended = withoutLastPage("unended.ogg", ReadFile(whole));
    const std::string unendedOpus = withoutLastPage("unended.opus", ReadFile(opus));
    const std::string log = folder.Path("log");
    const struct {
        std::string file;
        bool piped;
        std::string said; ///< After the file's name.
    } cases[] = {
        {path, false,
         ": it is damaged: 49152 of its 240000 frames cannot be decoded, and the other 190848 frames play"},
        {path, true, ": it is damaged: what cannot be decoded is left out, and the other 190848 frames play"},
        {cut, false, ": it is cut short after 48704 frames (1.01 s)"},
        {cut, true, ": it is cut short after 48704 frames (1.01 s)"},
        {whole, true, ""},
        {unended, false, ": it is cut short after 193088 frames (4.02 s)"},
        {unended, true, ": it is cut short after 193088 frames (4.02 s)"},
        {unendedOpus, false, ": it is cut short after 239688 frames (4.99 s)"},
        {unendedOpus, true, ": it is cut short after 239688 frames (4.99 s)"},
        {opus, false, ""},
    };
    for (const auto& [file, piped, said] : cases) {
        SCOPED_TRACE(file + (piped ? " through a pipe" : ""));
        const std::string host = "'" + BuildPath("orbalyn-host") + "' --no-editor ";
        EXPECT_EQ(RunShell(piped ? "cat '" + file + "' | " + host + "- 2>'" + log + "'"
                                 : host + "'" + file + "' 2>'" + log + "'"),
                  0);
        errors.str(ReadFile(log));
        EXPECT_EQ(Complaints(), said.empty() ? "" : "orbalyn-host: " + (piped ? "standard input" : file) + said + "\n");
    }
}

/// Four bytes, the lowest first.
std::string Word(uint32_t value) {
    std::string bytes(4, '\0');
    for (int byte = 0; byte < 4; ++byte)
        bytes[byte] = static_cast<char>(value >> (8 * byte));
    return bytes;
}

/// The bytes of a wave file of 16-bit stereo samples with these chunks before them.
std::string MakeWave(const std::string& chunks, uint32_t riffSize, uint32_t dataSize) {
    const std::string format =
        std::string("\x01\x00\x02\x00", 4) + Word(48000) + Word(192000) + std::string("\x04\x00\x10\x00", 4);
    return "RIFF" + Word(riffSize) + "WAVEfmt " + Word(16) + format + chunks + "data" + Word(dataSize) +
           std::string(400, '\x11');
}

TEST_F(AudioFiles, HostileHeadersAreReadWithinTheirBoundsFromAFileAndAPipe) {
    // A long wave file as ffmpeg writes it, with a list of texts before its samples, and a CAF file.
    const std::string longWave = folder.Path("long.wav");
    ASSERT_EQ(RunShell("ffmpeg -v error -f lavfi -i sine=d=0.01 -c:a pcm_s16le -rf64 always '" + longWave + "'"), 0);
    const std::string longBytes = ReadFile(longWave);
    const std::string caf = folder.Path("in.caf");
    WriteSamples(caf, MakeSamples(SF_FORMAT_CAF | SF_FORMAT_PCM_16, 100));
    const std::string cafBytes = ReadFile(caf);
    const std::string riff64 = std::string("riff\x2E\x91\xCF\x11\xA5\xD6\x28\xDB\x04\xC1\x00\x00", 16);
    const std::string chunkRest = std::string("\xF3\xAC\xD3\x11\x8C\xD1\x00\xC0\x4F\x8E\xDB\x8A", 12);
    const std::string size64Max(8, '\xFF');
    const std::string cases[] = {
        // Lists whose sizes run past their chunk, the file, or every bound; texts without their zero.
        MakeWave("LIST" + Word(0xFFFFFFF0) + "INFO", 0xFFFFFFFF, 400),
        MakeWave("LIST" + Word(16) + "INFOINAM" + Word(0xFFFFFFFF), 1000, 400),
        MakeWave("LIST" + Word(12) + "INFOICMT" + Word(0) + "LIST" + Word(4) + "INFO", 1000, 0xFFFFFFFF),
        MakeWave("LIST" + Word(14) + "INFOINAMxy", 1000, 400),
        MakeWave("JUNK" + Word(0xFFFFFFFF), 0xFFFFFFFF, 0xFFFFFFFF),
        // 64-bit forms with sizes of nothing, of all ones, and cut within their header.
        riff64 + size64Max + "wave" + chunkRest + "data" + chunkRest + std::string(8, '\0') + std::string(64, '\1'),
        riff64 + std::string(8, '\0') + "wave" + chunkRest + "fmt " + chunkRest + size64Max,
        riff64 + std::string(8, '\0') + "wave" + chunkRest + "fmt " + chunkRest + std::string(8, '\0'),
        riff64 + std::string(4, '\0'),
        // Sun's headers whose samples start past the file's end, or with no channel.
        std::string(".snd\xFF\xFF\xFF\xF0\x00\x00\x01\x00\x00\x00\x00\x03\x00\x00\xBB\x80\x00\x00\x00\x02", 24),
        std::string(".snd\x00\x00\x00\x18\x00\x00\x00\x04\x00\x00\x00\x03\x00\x00\xBB\x80\x00\x00\x00\x00", 24) +
            std::string(100, '\1'),
        std::string("dns.\x18\x00\x00\x00\x04\x00\x00\x00\x07\x00\x00\x00\x80\xBB\x00\x00\x01\x00\x00\x00", 24) +
            std::string(100, '\1'),
        // Cut inside the size of a chunk, after the samples or before them, which libsndfile would take for a chunk
        // of nothing for ever where the length is left open.
        MakeWave("", 1000, 400) + std::string("LIST\x10\x00", 6),
        // The same after a chunk past the form's end that claims to run past the file's, as fuzzing found it: a
        // second samples' header inside the samples, and the cut header inside the chunk's size.
        std::string("RIFF\x3A\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1F\0\0\x80\x3E\0\0\x02\0\x10\0", 36) + "data" +
            Word(22) + std::string("\xA6\x03\xAA\x1D\0\0\x80\x3E\0\0\x02\0\x10\0", 14) + "data" +
            std::string("\x16\0\x2C\x3A\x18M*Y\xA9\x58", 10) + std::string("LIST\x10\x00", 6),
        longBytes.substr(0, longBytes.find("LIST") + 6),
        cafBytes.substr(0, cafBytes.find("data") + 6),
        // And after a description that claims to run past the end, which libsndfile passes over in fewer bits.
        std::string("caff\0\x01\0\0desc\0\0\0\xFF\xFF\xFF\xFC\x20\x40\xBF\x40\0\0\0\0\0lpcm", 32) +
            std::string("\0\0\0\0\0\0\0\x02\0\0\0\x01\0\0\0\x01\0\0\0\x10", 20) + "free" +
            std::string("\0\0\0\0\0\0\x0F\xB0", 8) + std::string(0xFB0, '\0') + std::string("data\0\0", 6),
        // Another form after the samples, cut or of any size; a CAF file of open length cut inside its samples' size,
        // and one whose chunks' sizes add up past the largest place.
        MakeWave("", 1000, 400) + "RIFF" + Word(0xFFFFFFFF) + "WAVE",
        MakeWave("", 1000, 400) + "RIF",
        std::string("FORM\0\0\0\x20", 8) + "AIFFSSND" + std::string("\0\0\0\x0C", 4) + std::string(12, '\1') + "FORM",
        cafBytes.substr(0, cafBytes.find("data") + 10),
        cafBytes.substr(0, cafBytes.find("data") + 4) + std::string(8, '\xFF') + std::string(3, '\1'),
        cafBytes.substr(0, 8) + "free" + std::string("\x7F\xFF\xFF\xFF\xFF\xFF\xFF\xF8", 8) + "data",
        // Headers written again after the samples' chunk's, again and again, or cut.
        riff64 + std::string(8, '\0') + "wave" + chunkRest + "data" + chunkRest + std::string("\x17\0\0\0\0\0\0\0", 8) +
            riff64 + std::string(8, '\0') + "wave" + chunkRest + "data" + chunkRest +
            std::string("\x18\0\0\0\0\0\0\0", 8) + riff64 + std::string(8, '\0') + "wave" + chunkRest + "data" +
            chunkRest + std::string("\x18\0\0\0\0\0\0\0", 8) + std::string(64, '\1'),
        riff64 + std::string(8, '\0') + "wave" + chunkRest + "data" + chunkRest + std::string(8, '\0') + riff64,
        cafBytes.substr(0, cafBytes.find("data") + 4) + std::string("\0\0\0\0\0\0\0\x04", 8) + "\0\0\0\0" +
            cafBytes.substr(0, cafBytes.find("data") + 4) + std::string("\0\0\0\0\0\0\0\x04", 8) + "\0\0\0\0" +
            cafBytes.substr(0, 20),
        // Headers never completed, a byte or another form after them.
        cafBytes.substr(0, cafBytes.find("data") + 4) + std::string("\0\0\0\0\0\0\0\x04", 8) + "\1\1\1\1\1",
        cafBytes.substr(0, cafBytes.find("data") + 4) + std::string("\0\0\0\0\0\0\0\x04", 8) + "\1\1\1\1caff",
        std::string("FORM\xFF\xFF\xFF\xF8", 8) + "AIFFCOMM" + std::string("\0\0\0\x12\0\x02\0\0\0\0\0\x10", 12) +
            std::string(10, '\0') + "SSND" + std::string("\0\0\0\x08", 4) + std::string(9, '\1'),
        // An ID3 tag past the end, and a frame's sync at the end.
        std::string("ID3\x04\x00\x10\x7F\x7F\x7F\x7F\xFF\xFB\x90\x64", 14),
        std::string("ID3\x04\x00\x00\x00\x00\x00\x00", 10) + std::string(40, '\0') + "\xFF\xFB",
    };
    const std::string path = folder.Path("hostile");
    for (size_t index = 0; index < std::size(cases); ++index) {
        SCOPED_TRACE(index);
        folder.Write("hostile", cases[index]);
        // Small enough for a pipe to hold without a reader.
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        ASSERT_EQ(write(ends[1], cases[index].data(), cases[index].size()), std::ssize(cases[index]));
        close(ends[1]);
        for (const std::string& input : {path, "/dev/fd/" + std::to_string(ends[0])}) {
            // Refused, or read with no more than the file holds.
            try {
                HostApp::CAudioFileReader reader(input);
                EXPECT_LE(ReadAudioClip(reader).GetFrames(), std::ssize(cases[index])) << input;
            } catch (const std::runtime_error&) {
            }
        }
        close(ends[0]);
    }
}

TEST_F(AudioFiles, AnEncodingThatItsDecoderReadsOnlyWithTheLengthOfTheFilePlaysWholeFromAFileAndAPipe) {
    // libsndfile finds no frame of these where their length is left open.
    const std::pair<const char*, const char*> kinds[] = {{"ima.w64", "-c 1 -e ima-adpcm"}, {"pcm.paf", "-c 2 -b 24"}};
    const std::string out = folder.Path("out.wav");
    const std::string log = folder.Path("log");
    for (const auto& [name, kind] : kinds) {
        SCOPED_TRACE(name);
        const std::string path = folder.Path(name);
        ASSERT_EQ(RunShell(std::string("sox -V1 -n -r 8000 ") + kind + " '" + path + "' synth 1 sine 440"), 0);
        const SSamples samples = ReadSamples(path);
        ASSERT_GE(samples.integers.size(), size_t{8000});
        ASSERT_EQ(Play({path, "--no-editor", "--output", out}), 0) << errors.str();
        EXPECT_EQ(ReadSamples(out).integers, samples.integers);
        EXPECT_EQ(RunShell("'" + BuildPath("orbalyn-host") + "' - --no-editor --output '" + out + "' <'" + path +
                           "' 2>'" + log + "'"),
                  0)
            << ReadFile(log);
        EXPECT_EQ(ReadSamples(out).integers, samples.integers);
    }
}

TEST_F(AudioFiles, AnAiffFileOfAnOddNumberOfBytesHoldsTheFramesThatWereWrittenAndNotItsPadByte) {
    const struct {
        int channels;
        int bits;
    } cases[] = {{1, 8}, {3, 8}, {1, 24}, {2, 16}};
    const std::string in = folder.Path("in.wav");
    const std::string out = folder.Path("out.aiff");
    for (const auto& [channels, bits] : cases) {
        SCOPED_TRACE(std::to_string(channels) + " channels of " + std::to_string(bits) + " bits");
        ASSERT_EQ(RunShell("sox -V1 -r 8000 -n -c " + std::to_string(channels) + " -b " + std::to_string(bits) + " '" +
                           in + "' synth 1001s sine 440"),
                  0);
        ASSERT_EQ(Play({in, "--no-editor", "--output", out}), 0) << errors.str();
        const SSamples samples = ReadSamples(in);
        EXPECT_EQ(ReadSamples(out).integers, samples.integers);
        // The size of the samples' chunk counts its offset, its block size and the samples, without the pad byte.
        const std::string bytes = ReadFile(out);
        const size_t sound = bytes.find("SSND");
        ASSERT_NE(sound, std::string::npos);
        uint32_t size = 0;
        for (size_t byte = sound + 4; byte < sound + 8; ++byte)
            size = size << 8 | static_cast<uint8_t>(bytes[byte]);
        EXPECT_EQ(size, 8 + samples.integers.size() * bits / 8);
    }
}

TEST_F(AudioFiles, AFileReplacedAfterItWasOpenedIsReadAsItWasOpened) {
    constexpr int kFrames = 2000;
    const std::string path = folder.Path("track.wav");
    SSamples mono = MakeSamples(SF_FORMAT_WAV | SF_FORMAT_PCM_16, kFrames);
    mono.integers.resize(kFrames);
    WriteSamples(path, mono, 48000, 1);

    HostApp::CHost host({.sampleRate = 48000, .bufferFrames = 512});
    HostApp::CPlugIn plugIn(host, bundlePath);
    std::list<HostApp::CTrack> tracks;
    HostApp::CTrack& track = tracks.emplace_back(plugIn, std::make_unique<HostApp::CAudioFileReader>(path));
    // Sixteen channels at another rate take the name, as an editor that saves does.
    const std::string other = folder.Path("other.wav");
    WriteSamples(other, MakeSamples(SF_FORMAT_WAV | SF_FORMAT_FLOAT, 800), 22050, 16);
    std::filesystem::rename(other, path);

    track.ReadIntoMemory();
    track.Record();
    HostApp::CPlayer(host, tracks).FinishFirstPass();
    ASSERT_EQ(track.GetChannelCount(), 1);
    EXPECT_EQ(track.GetSampleRate(), 48000);
    const HostApp::SAudioClip& recording = track.GetRecording();
    ASSERT_EQ(recording.GetFrames(), kFrames);
    for (int frame = 0; frame < kFrames; ++frame)
        ASSERT_EQ(recording.channels[0][frame], static_cast<float>(mono.integers[frame] / 2147483648.0)) << frame;
}

} // namespace
} // namespace Quarx::Testing
