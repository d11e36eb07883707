// Wave files and their kin as other programs write them, played by the built program from a file and through a pipe.
#include "tests/host-app/SessionRun.h"

#include <gmock/gmock.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace Quarx::Testing {
namespace {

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
        const int status =
            Shell("HOME='" + folder.Path() + "' " + input + " --no-editor --output '" + out + "' 2>log.txt");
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

} // namespace
} // namespace Quarx::Testing
