// Wave files and their kin as other programs write them, played by the built program from a file and through a pipe.
#include "tests/host-app/SessionRun.h"

#include <gmock/gmock.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <sndfile.h>
#include <vector>

namespace Quarx::Testing {
namespace {

using testing::HasSubstr;

/// Four bytes, the lowest first.
std::string Word(uint32_t value) {
    std::string bytes(4, '\0');
    for (int byte = 0; byte < 4; ++byte)
        bytes[byte] = static_cast<char>(value >> (8 * byte));
    return bytes;
}

/// A chunk of a wave file: its identifier and its bytes, without the pad byte.
struct SChunk {
    std::string id;
    std::string bytes;
};

std::vector<SChunk> SplitChunks(const std::string& file) {
    std::vector<SChunk> chunks;
    for (size_t at = 12; at + 8 <= file.size();) {
        uint32_t size = 0;
        for (int byte = 3; byte >= 0; --byte)
            size = size << 8 | static_cast<uint8_t>(file[at + 4 + byte]);
        chunks.push_back({file.substr(at, 4), file.substr(at + 8, size)});
        at += 8 + size + size % 2;
    }
    return chunks;
}

/// The chunks in the order of `ids` as a wave file, each chunk of an odd size without its pad byte where `padded` is
/// false.
std::string JoinChunks(const std::vector<SChunk>& chunks, const std::vector<std::string>& ids, bool padded = true) {
    std::string body = "WAVE";
    for (const std::string& id : ids) {
        const auto chunk = std::ranges::find(chunks, id, &SChunk::id);
        const std::string bytes = chunk == chunks.end() ? "abc" : chunk->bytes;
        body += id + Word(static_cast<uint32_t>(bytes.size())) + bytes;
        if (padded && bytes.size() % 2 != 0)
            body += '\0';
    }
    return "RIFF" + Word(static_cast<uint32_t>(body.size())) + body;
}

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
        // A file that would play for ever fills no disk.
        const int status = Shell("ulimit -f 200000 && HOME='" + folder.Path() + "' " + input +
                                 " --no-editor --output '" + out + "' 2>log.txt");
        said = ReadFile(folder.Path("log.txt"));
        return status;
    }

    /// What the program said went wrong, without the file's name and its report of what it did.
    static std::string Complaints(const std::string& said) {
        std::string complaints;
        for (size_t at = 0; at < said.size();) {
            const size_t end = std::min(said.find('\n', at), said.size());
            const std::string line = said.substr(at, end - at);
            if (line.starts_with("orbalyn-host: "))
                complaints += line.substr(line.find(": ", 14) + 2) + '\n';
            at = end + 1;
        }
        return complaints;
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
        // As ffmpeg closes it, with its count of frames all ones.
        {"ffmpeg-adpcm.rf64", ffmpeg + "-c:a adpcm_ms -rf64 always -f wav -y closed.rf64 && cat closed.rf64",
         "it holds no audio"},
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

TEST_F(WaveFiles, SamplesBeforeTheirFormatOrAfterAChunkWithoutItsPadBytePlayAsTheFileInOrderDoes) {
    ASSERT_EQ(Shell("ffmpeg -v error -f lavfi -i sine=d=0.2:r=48000 -ac 2 -c:a pcm_s24le -metadata title='A Title' "
                    "pcm.wav && sox -V1 -n -r 8000 -c 1 -e ima-adpcm ima.wav synth 0.5 sine 440"),
              0);
    const std::vector<SChunk> pcm = SplitChunks(ReadFile(folder.Path("pcm.wav")));
    const std::vector<SChunk> ima = SplitChunks(ReadFile(folder.Path("ima.wav")));
    // "odd " stands for a chunk of three bytes, as some writers leave it without its pad byte.
    const struct {
        std::string original;
        std::string name;
        std::string bytes;
    } cases[] = {
        {"pcm.wav", "after.wav", JoinChunks(pcm, {"LIST", "data", "fmt "})},
        {"pcm.wav", "last.wav", JoinChunks(pcm, {"data", "LIST", "fmt "})},
        {"ima.wav", "counted.wav", JoinChunks(ima, {"data", "fact", "fmt "})},
        {"pcm.wav", "unpadded.wav", JoinChunks(pcm, {"odd ", "fmt ", "LIST", "odd ", "data"}, false)},
        {"ima.wav", "both.wav", JoinChunks(ima, {"odd ", "data", "odd ", "fmt ", "fact"}, false)},
    };
    for (const auto& [original, name, bytes] : cases) {
        folder.Write(name, bytes);
        ASSERT_EQ(Render(original, false, "expected.wav"), 0) << said;
        const std::string expected = ReadFile(folder.Path("expected.wav"));
        const std::string said = this->said;
        for (const bool piped : {false, true}) {
            SCOPED_TRACE(name + (piped ? " through a pipe" : ""));
            EXPECT_EQ(Render(name, piped), 0) << this->said;
            // The same samples, the same count of frames and the same texts, to the byte.
            EXPECT_TRUE(ReadFile(folder.Path("out.wav")) == expected);
            EXPECT_EQ(Complaints(this->said), Complaints(said));
        }
    }
}

TEST_F(WaveFiles, SamplesBeforeTheirFormatPastWhatAPipeKeepsAreRefusedNamingTheBound) {
    // Their chunk claims 272 MiB, of which some follow.
    const std::string header = JoinChunks({{"data", ""}}, {"data"}).substr(0, 16) + Word(0x11000000);
    folder.Write("header", header);
    EXPECT_EQ(Shell("(cat header; head -c 65536 /dev/zero) | '" + BuildPath("orbalyn-host") +
                    "' - --no-editor --output out.wav 2>log.txt"),
              1);
    EXPECT_EQ(ReadFile(folder.Path("log.txt")),
              "orbalyn-host: cannot read standard input: its samples come before their format, and a pipe keeps only "
              "the first 268435456 bytes for coming back to them: name the file itself\n");
}

TEST_F(WaveFiles, VoiceBlockCodedAndPaddedFilesPlayWhatSoxDecodesFromAFileAndAPipeAtTheRateThatTheyHold) {
    const std::string sox = "sox -V1 -n -r 48000 -c 2 ";
    const std::string tones = " synth 0.1 sine 440 sine 660";
    // 511 frames, which libsndfile writes in blocks of 10 and reads back as 520.
    SF_INFO info = {};
    info.samplerate = 48000;
    info.channels = 2;
    info.format = SF_FORMAT_PAF | SF_FORMAT_PCM_24;
    SNDFILE* const paf = sf_open(folder.Path("padded.paf").c_str(), SFM_WRITE, &info);
    ASSERT_TRUE(paf);
    std::vector<int32_t> samples(511 * 2);
    for (size_t sample = 0; sample < samples.size(); ++sample)
        samples[sample] = static_cast<int32_t>(static_cast<uint32_t>(sample) * 2654435761u & 0xFFFFFF00u);
    sf_writef_int(paf, samples.data(), 511);
    sf_close(paf);
    // What sox decodes, but of sixteen bits in a voice file: sox gives their block 8 bytes short, and decodes 2 frames
    // fewer than it wrote, which all play.
    const std::string decoded = " && sox IN -t s32 expected.raw";
    const struct {
        std::string name;
        std::string command;
        int32_t rate;
        std::string note;
    } cases[] = {
        // The rate of eight bits' blocks holds only a step of a million's divisors. Longer than a pipe keeps for
        // going back.
        {"eight.voc", sox + "-b 8 -e unsigned eight.voc synth 12 sine 440 sine 660" + decoded, 47994, ""},
        {"sixteen.voc",
         sox + "-D -b 16 sixteen.voc" + tones + " && " + sox + "-D -b 16 written.wav" + tones +
             " && sox written.wav -t s32 expected.raw",
         48000, ""},
        // libsndfile counts half of the frames of stereo IMA ADPCM in a 64-bit wave file.
        {"ima.w64", "sox -V1 -n -r 8000 -c 2 -e ima-adpcm ima.w64 synth 1 sine 440 sine 660" + decoded, 8000,
         "it counts 4040 frames, fewer than its blocks hold: all 8080 of theirs play\n"},
        // And as half of the frames of its one block.
        {"short.w64", "sox -V1 -n -r 48000 -c 2 -e ima-adpcm short.w64 synth 2000s sine 440 sine 660" + decoded, 48000,
         "it counts 1020 frames, fewer than its blocks hold: all 2041 of theirs play\n"},
        {"padded.paf", "true" + decoded, 48000,
         "its encoding holds whole blocks of 10 frames, and it does not count them: up to 9 frames of silence at its "
         "end may be padding\n"},
    };
    for (const auto& [name, command, rate, note] : cases) {
        std::string made = command;
        if (const size_t in = made.find(" IN "); in != std::string::npos)
            made.replace(in + 1, 2, name);
        ASSERT_EQ(Shell(made), 0) << made;
        for (const bool piped : {false, true}) {
            SCOPED_TRACE(name + (piped ? " through a pipe" : ""));
            EXPECT_EQ(Render(name, piped), 0) << said;
            EXPECT_EQ(Complaints(said), note);
            EXPECT_THAT(said, HasSubstr(" at " + std::to_string(rate) + " Hz in blocks of "));
            ASSERT_EQ(Shell("sox out.wav -t s32 played.raw"), 0);
            EXPECT_TRUE(ReadFile(folder.Path("played.raw")) == ReadFile(folder.Path("expected.raw")));
        }
    }
}

TEST_F(WaveFiles, HostileChunksOutOfOrderAndVoiceBlocksAreReadWithinTheirBoundsFromAFileAndAPipe) {
    const std::string format = "fmt " + Word(16) + std::string("\x01\x00\x02\x00", 4) + Word(48000) + Word(192000) +
                               std::string("\x04\x00\x10\x00", 4);
    const std::string wave = "RIFF" + Word(0xFFFFFFF0) + "WAVE";
    const std::string voice = std::string("Creative Voice File\x1A\x1A\x00\x0A\x01\x29\x11", 26);
    const std::string cases[] = {
        // Samples before a format that is cut, claims to run past every bound, or never comes.
        wave + "data" + Word(8) + std::string(8, '\1') + format.substr(0, 12),
        wave + "data" + Word(8) + std::string(8, '\1') + "fmt " + Word(0xFFFFFFF0) + std::string(40, '\2'),
        wave + "data" + Word(0xFFFFFFFF) + std::string(64, '\1'),
        wave + "data" + Word(7) + std::string(7, '\1') + "fact" + Word(0xFFFFFFFF) + format,
        // Chunks without their pad bytes, one after another, at the end, or before samples that claim everything.
        wave + "odd " + Word(3) + "abc" + "odd " + Word(1) + "a" + format + "data" + Word(0xFFFFFFFF) +
            std::string(33, '\1'),
        wave + format + "odd " + Word(3) + "abc" + "data",
        wave + "odd " + Word(3) + "abcdata" + Word(9) + std::string(9, '\1') + format + "odd " + Word(1) + "x",
        // Voice files cut in their header or their first block, whose blocks start past the end, or claim the most.
        voice.substr(0, 24),
        voice + "\x01\xFF\xFF",
        voice.substr(0, 20) + std::string("\xFF\xFF\x0A\x01\x29\x11", 6) + "\x01\x04\0\0\x9C\0\1\1",
        voice + std::string("\x08\xFF\xFF\xFF", 4) + std::string(64, '\1'),
        voice + std::string("\x01\xFF\xFF\xFF\x9C\x00", 6) + std::string(64, '\x80'),
        voice + std::string("\x05\x02\0\0ab\x01\x04\0\0\x9C\0\x80\x80\0", 15),
    };
    for (size_t index = 0; index < std::size(cases); ++index) {
        SCOPED_TRACE(index);
        folder.Write("hostile", cases[index]);
        for (const bool piped : {false, true}) {
            // Refused, or read with no more than the file holds.
            const int status = Render("hostile", piped);
            EXPECT_TRUE(status == 0 || status == 1) << said;
            if (status == 0) {
                ASSERT_EQ(Shell("sox out.wav -t s8 played.raw"), 0);
                EXPECT_LE(ReadFile(folder.Path("played.raw")).size(), cases[index].size());
            }
        }
    }
}

TEST_F(WaveFiles, BlockCodedSamplesInALongFormOrAStreamOfOpenLengthPlayAsInAShortFileFromAFileAndAPipe) {
    for (const std::string encoding : {"adpcm_ima_wav", "adpcm_ms", "gsm_ms"}) {
        const std::string ffmpeg = "ffmpeg -v error -y -f lavfi -i sine=d=0.5:r=8000 -c:a " + encoding + " ";
        ASSERT_EQ(Shell(ffmpeg + "-f wav short.wav && " + ffmpeg + "-rf64 always -f wav long.wav && " + ffmpeg +
                        "-f wav - >stream.wav && " + ffmpeg + "-rf64 always -f wav - >long-stream.wav"),
                  0);
        ASSERT_EQ(Render("short.wav", false), 0) << said;
        ASSERT_EQ(Shell("sox out.wav -t s16 expected.raw"), 0);
        const std::string expected = ReadFile(folder.Path("expected.raw"));
        // The streams count no frames, and may play the padding of their last block.
        for (const std::string name : {"long.wav", "stream.wav", "long-stream.wav"}) {
            for (const bool piped : {false, true}) {
                SCOPED_TRACE(encoding + " in " + name + (piped ? " through a pipe" : ""));
                EXPECT_EQ(Render(name, piped), 0) << said;
                ASSERT_EQ(Shell("sox out.wav -t s16 played.raw"), 0);
                const std::string played = ReadFile(folder.Path("played.raw"));
                if (name == "long.wav") {
                    EXPECT_TRUE(played == expected);
                }
                EXPECT_TRUE(played.starts_with(expected));
                EXPECT_LT(played.size() - expected.size(), size_t{2 * 2041});
            }
        }
    }
}

TEST_F(WaveFiles, DoublesInTheExtensibleFormatOfA64BitWaveFilePlayToTheBitFromAFileAndAPipe) {
    const std::string ffmpeg = "ffmpeg -v error -f lavfi -i sine=d=0.1:r=48000 -ac 2 -c:a pcm_f64le -f w64 ";
    ASSERT_EQ(Shell(ffmpeg + "closed.w64 && " + ffmpeg + "- >stream.w64"), 0);
    for (const std::string name : {"closed.w64", "stream.w64"}) {
        // Its samples follow the header of their chunk, of 24 bytes.
        const std::string file = ReadFile(folder.Path(name));
        const std::string samples = file.substr(file.find("data") + 24);
        for (const bool piped : {false, true}) {
            SCOPED_TRACE(name + (piped ? " through a pipe" : ""));
            EXPECT_EQ(Render(name, piped), 0) << said;
            ASSERT_EQ(Shell("ffmpeg -v error -i out.wav -f f64le -y played.raw"), 0);
            EXPECT_TRUE(ReadFile(folder.Path("played.raw")) == samples);
        }
    }
}

TEST_F(WaveFiles, A64BitWaveStreamOfAdpcmAsSoxWritesItIntoAPipePlaysAsTheClosedFileDoes) {
    // libsndfile gives its sizes as nearly the largest there are, and writes its header again and once more after.
    for (const std::string encoding : {"ima-adpcm", "ms-adpcm"}) {
        const std::string sox = "sox -V1 -D -r 8000 -n -c 2 -e " + encoding + " ";
        const std::string tones = " synth 0.3 sine 440 sine 660";
        ASSERT_EQ(Shell(sox + "closed.w64" + tones + " && " + sox + "-t w64 -" + tones + " | cat >stream.w64"), 0);
        ASSERT_EQ(Render("closed.w64", false), 0) << said;
        ASSERT_EQ(Shell("sox out.wav -t s16 expected.raw"), 0);
        for (const bool piped : {false, true}) {
            SCOPED_TRACE(encoding + (piped ? " through a pipe" : ""));
            EXPECT_EQ(Render("stream.w64", piped), 0) << said;
            ASSERT_EQ(Shell("sox out.wav -t s16 played.raw"), 0);
            EXPECT_TRUE(ReadFile(folder.Path("played.raw")) == ReadFile(folder.Path("expected.raw")));
        }
    }
}

} // namespace
} // namespace Quarx::Testing
