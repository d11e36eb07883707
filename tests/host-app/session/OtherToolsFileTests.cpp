#include "host-app/session/AudioFileReader.h"
#include "host-app/session/FlacFrameNumber.h"
#include "host-app/session/HostBounds.h"
#include "tests/host-app/SessionRun.h"

#include <gmock/gmock.h>

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <ogg/ogg.h>
#include <sndfile.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Quarx::Testing {
namespace {

using HostApp::SFlacFrameNumber;

struct OtherToolsFiles : SSessionTest {
    OtherToolsFiles() : SSessionTest("plug-ins/OrbalynMulti.dpm") {}

    static int Run(const std::string& command) { return std::system(command.c_str()) >> 8; }

    /// Writes the file with ffmpeg from its lavfi source and these options, and answers its path.
    std::string Make(const std::string& name, const std::string& source, const std::string& options) const {
        const std::string path = folder.Path(name);
        EXPECT_EQ(Run("ffmpeg -v error -y -f lavfi -i '" + source + "' " + options + " '" + path + "'"), 0) << name;
        return path;
    }

    /// Runs the built program on the file, by its name or through a pipe, into a wave file without an editor, and
    /// answers what it said of the file after its name, one line each; what it played is in out.wav.
    std::string Render(const std::string& file, bool piped) {
        const std::string host = "'" + BuildPath("orbalyn-host") + "' ";
        const std::string rest =
            " --no-editor --output '" + folder.Path("out.wav") + "' 2>'" + folder.Path("log") + "'";
        std::filesystem::remove(folder.Path("out.wav"));
        status = Run(piped ? "cat '" + file + "' | " + host + "-" + rest : host + "'" + file + "'" + rest);
        errors.str(ReadFile(folder.Path("log")));
        std::string said = Complaints();
        // Named by its path, or by its name alone where it is not at fault.
        for (const std::string& name :
             {piped ? std::string("standard input") : file, std::filesystem::path(file).filename().string()}) {
            for (size_t place = 0; (place = said.find("orbalyn-host: " + name, place)) != std::string::npos;)
                said.erase(place, name.size() + 14);
        }
        return said;
    }

    /// The samples as ffmpeg decodes them, interleaved, at the top of 32 bits.
    std::vector<int32_t> Decode(const std::string& file) const {
        const std::string raw = folder.Path("decoded.raw");
        EXPECT_EQ(Run("ffmpeg -v quiet -y -i '" + file + "' -f s32le '" + raw + "'"), 0);
        const std::string bytes = ReadFile(raw);
        std::vector<int32_t> samples(bytes.size() / sizeof(int32_t));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int32_t));
        return samples;
    }

    struct SPlayed {
        int32_t sampleRate = 0;
        int channels = 0;
        std::vector<int32_t> samples = {};
    };

    SPlayed ReadPlayed() const {
        SF_INFO info = {};
        SNDFILE* const file = sf_open(folder.Path("out.wav").c_str(), SFM_READ, &info);
        if (!file)
            return {};
        SPlayed played = {info.samplerate, info.channels, std::vector<int32_t>(info.frames * info.channels)};
        played.samples.resize(sf_read_int(file, played.samples.data(), std::ssize(played.samples)));
        sf_close(file);
        return played;
    }

    int status = 0;
};

/// What a file of this many channels is said to be, once, before anything else.
std::string SaidOfChannels(int channels) {
    if (channels == 1)
        return " is mono: the analyser sees it as left = right.\n";
    if (channels == 2)
        return "";
    return " has " + std::to_string(channels) +
           " channels: the analyser sees channels 1 and 2 as left and right, and "
           "all pass through.\n";
}

TEST_F(OtherToolsFiles, FlacInOggAndAlacInCafPlayEveryFrameAtTheirRateAndChannelsFromAFileAndAPipe) {
    const struct {
        const char* name;
        int32_t sampleRate;
        int channels;
        const char* sampleFormat;
        const char* codec;
    } cases[] = {
        {"mono-8k.ogg", 8000, 1, "s16", "flac"},
        {"stereo.oga", 44100, 2, "s16", "flac"},
        {"three.ogg", 22050, 3, "s16", "flac"},
        {"six-24.ogg", 48000, 6, "s32", "flac"},
        {"eight.ogg", 96000, 8, "s16", "flac"},
        {"stereo-384k.ogg", 384000, 2, "s32", "flac"},
        {"eight-24.oga", 192000, 8, "s32", "flac"},
        {"stereo.caf", 44100, 2, "s16p", "alac"},
        {"mono-24.caf", 8000, 1, "s32p", "alac"},
        {"stereo-24.caf", 192000, 2, "s32p", "alac"},
        // ALAC's own order of more channels, the centre first, comes out in a wave file's.
        {"three.caf", 48000, 3, "s16p", "alac"},
        {"five.caf", 44100, 5, "s16p", "alac"},
        {"six.caf", 48000, 6, "s32p", "alac"},
        {"seven.caf", 48000, 7, "s16p", "alac"},
        {"eight.caf", 96000, 8, "s16p", "alac"},
    };
    for (const auto& [name, sampleRate, channels, sampleFormat, codec] : cases) {
        SCOPED_TRACE(name);
        const std::string source = "anoisesrc=d=0.3:a=0.5:r=" + std::to_string(sampleRate);
        const std::string file =
            Make(name, source, "-ac " + std::to_string(channels) + " -sample_fmt " + sampleFormat + " -c:a " + codec);
        const std::vector<int32_t> decoded = Decode(file);
        ASSERT_EQ(decoded.size(), size_t(sampleRate * 3 / 10 * channels));
        for (const bool piped : {false, true}) {
            EXPECT_EQ(Render(file, piped), SaidOfChannels(channels)) << piped;
            EXPECT_EQ(status, 0) << errors.str();
            const SPlayed played = ReadPlayed();
            EXPECT_EQ(played.sampleRate, sampleRate);
            EXPECT_EQ(played.channels, channels);
            EXPECT_TRUE(played.samples == decoded) << piped;
        }
    }
}

/// Of the file's bytes, those of its pages up to the last one's start.
std::string WithoutLastPage(const std::string& bytes) {
    return bytes.substr(0, bytes.rfind("OggS"));
}

TEST_F(OtherToolsFiles, FlacInOggCutShortDamagedOrFollowedByAnotherSaysSoAndPlaysWhatItHolds) {
    // Five seconds in pages of a second, as ffmpeg writes them.
    const std::string whole = Make("whole.ogg", "sine=d=5:r=48000", "-ac 2 -c:a flac");
    const std::string other = Make("other.ogg", "sine=d=1:r=44100:f=880", "-ac 1 -c:a flac");
    const std::string bytes = ReadFile(whole);
    std::string damaged = bytes;
    std::fill_n(damaged.begin() + damaged.size() * 2 / 5, 400, '\0');
    const struct {
        std::string file;
        std::string fromFile; ///< Said after the file's name.
        std::string fromPipe;
    } cases[] = {
        {folder.Write("damaged.ogg", damaged),
         ": it is damaged: 50688 of its 240000 frames cannot be decoded, and the other 189312 frames play\n",
         ": it is damaged: what cannot be decoded is left out, and the other 189312 frames play\n"},
        {folder.Write("cut.ogg", bytes.substr(0, bytes.size() / 3)), ": it is cut short after 50688 frames (1.06 s)\n",
         ""},
        {folder.Write("unended.ogg", WithoutLastPage(bytes)), ": it is cut short after 202752 frames (4.22 s)\n", ""},
        {folder.Write("chained.ogg", bytes + ReadFile(other)),
         ": another file follows its samples from byte " + std::to_string(bytes.size()) + " on, which does not play\n",
         ""},
    };
    for (const auto& [file, fromFile, fromPipe] : cases) {
        SCOPED_TRACE(file);
        // What ffmpeg decodes of the stream's own pages.
        const std::vector<int32_t> decoded = Decode(folder.Write("first.ogg", ReadFile(file).substr(0, bytes.size())));
        for (const bool piped : {false, true}) {
            EXPECT_EQ(Render(file, piped), piped && !fromPipe.empty() ? fromPipe : fromFile) << piped;
            EXPECT_EQ(status, 0) << errors.str();
            EXPECT_TRUE(ReadPlayed().samples == decoded) << piped;
        }
    }
    // Its header alone.
    const std::string headers = folder.Write("headers.ogg", bytes.substr(0, bytes.find("OggS", 100)));
    for (const bool piped : {false, true}) {
        EXPECT_EQ(Render(headers, piped), "orbalyn-host: cannot read " +
                                              std::string(piped ? "standard input" : headers) +
                                              ": it is damaged or cut short, and none of its audio can be decoded\n");
        EXPECT_EQ(status, 1);
    }
}

TEST(FlacFrameNumber, AFrameNumberedAnewReadsAsItsNumberAndBackAsItWas) {
    const CTemporaryFolder folder;
    const std::string path = folder.Path("frames.flac");
    ASSERT_EQ(std::system(("ffmpeg -v error -f lavfi -i sine=d=0.5:r=44100 -ac 2 -c:a flac '" + path + "'").c_str()),
              0);
    // Its second frame, which ends where the third starts.
    const std::string bytes = ReadFile(path);
    const auto find = [&](uint64_t number) {
        for (size_t place = bytes.find("\xFF\xF8"); place != std::string::npos;
             place = bytes.find("\xFF\xF8", place + 1)) {
            const auto* const start = reinterpret_cast<const uint8_t*>(bytes.data()) + place;
            const std::optional<SFlacFrameNumber> read = SFlacFrameNumber::Read({start, bytes.size() - place});
            if (read && read->number == number)
                return place;
        }
        return std::string::npos;
    };
    const size_t second = find(1);
    const size_t third = find(2);
    ASSERT_NE(third, std::string::npos);
    const std::vector<uint8_t> frame(bytes.begin() + second, bytes.begin() + third);
    const std::optional<SFlacFrameNumber> own = SFlacFrameNumber::Read(frame);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->number, 1u);
    EXPECT_FALSE(own->countsSamples);
    EXPECT_EQ(own->GetNext(), 2u);
    // Every length of the number's writing, up to 36 bits.
    for (const uint64_t number :
         {uint64_t{0}, uint64_t{127}, uint64_t{128}, uint64_t{2047}, uint64_t{2048}, uint64_t{65535}, uint64_t{1} << 16,
          uint64_t{1} << 21, uint64_t{1} << 26, uint64_t{1} << 31, (uint64_t{1} << 36) - 1}) {
        SCOPED_TRACE(number);
        const std::vector<uint8_t> renumbered = own->Renumber(frame, number);
        const std::optional<SFlacFrameNumber> read = SFlacFrameNumber::Read(renumbered);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->number, number);
        EXPECT_EQ(read->blockFrames, own->blockFrames);
        EXPECT_EQ(read->Renumber(renumbered, 1), frame);
    }
    // A frame that its sum does not vouch for is not numbered anew, and a header whose sum is wrong is no frame's.
    std::vector<uint8_t> broken = frame;
    broken[broken.size() / 2] ^= 1;
    EXPECT_TRUE(own->Renumber(broken, 7).empty());
    broken = frame;
    broken[2] ^= 1;
    EXPECT_FALSE(SFlacFrameNumber::Read(broken));
}

/// Ogg pages of one stream that carry these packets, the last page ending it.
std::string MakePages(const std::vector<std::string>& packets) {
    ogg_stream_state stream;
    ogg_stream_init(&stream, 7);
    std::string pages;
    ogg_page page;
    for (size_t index = 0; index < packets.size(); ++index) {
        ogg_packet packet = {};
        packet.packet = reinterpret_cast<unsigned char*>(const_cast<char*>(packets[index].data()));
        packet.bytes = std::ssize(packets[index]);
        packet.b_o_s = index == 0;
        packet.e_o_s = index + 1 == packets.size();
        packet.granulepos = static_cast<ogg_int64_t>(index);
        packet.packetno = static_cast<ogg_int64_t>(index);
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_flush(&stream, &page) != 0) {
            pages.append(reinterpret_cast<const char*>(page.header), page.header_len);
            pages.append(reinterpret_cast<const char*>(page.body), page.body_len);
        }
    }
    ogg_stream_clear(&stream);
    return pages;
}

TEST(FilesOfOtherTools, HostilePagesAndDescriptionsAreReadWithinTheirBoundsFromAFileAndAPipe) {
    const CTemporaryFolder folder;
    // The first packet of a stereo stream at 44.1 kHz of 16-bit samples, its information the last block.
    const std::string information =
        std::string("\x10\x00\x10\x00\0\0\0\0\0\0\x0A\xC4\x42\xF0\0\0\0\0", 18) + std::string(16, '\0');
    const std::string first = std::string("\x7F"
                                          "FLAC\x01\x00\x00\x01"
                                          "fLaC\x80\x00\x00\x22",
                                          17) +
                              information;
    const std::string frameStart = std::string("\xFF\xF8\xC9\x18\x00", 5);
    const std::string alac = std::string("caff\0\1\0\0desc\0\0\0\0\0\0\0\x20\x40\xE5\x88\x80\0\0\0\0alac", 32) +
                             std::string("\0\0\0\0\0\0\0\0\0\0\x10\0\0\0\0\x02\0\0\0\0", 20);
    // ALAC in CAF as ffmpeg writes it, whose table of packets after the samples claims more than there is.
    const std::string ffmpegAlac = folder.Path("alac.caf");
    ASSERT_EQ(std::system(("ffmpeg -v error -f lavfi -i sine=d=0.05 -c:a alac '" + ffmpegAlac + "'").c_str()), 0);
    std::string longTable = ReadFile(ffmpegAlac);
    const size_t table = longTable.find("pakt");
    ASSERT_NE(table, std::string::npos);
    longTable.replace(table + 4, 8, std::string("\x00\x00\x00\x00\xD8\x00\x00\x05", 8));
    const struct {
        const char* name;
        std::string bytes;
        const char* refusal = nullptr; ///< What it must be refused for, where the library would take in the claim.
    } cases[] = {
        {"a table of packets past the end", longTable, "its table of packets runs past its end"},
        {"short first packet", MakePages({first.substr(0, 20)})},
        {"no information", MakePages({std::string("\x7F"
                                                  "FLAC\x01\x00\x00\x01"
                                                  "fLaC\x84\x00\x00\x22",
                                                  17) +
                                      information})},
        {"a packet past the bound", MakePages({first, std::string(HostApp::Bounds::kMaxOggPacketBytes + 1, '\x04'),
                                               frameStart + std::string(40, '\1')})},
        {"frames of noise", MakePages({first, frameStart + std::string(4000, '\x5A'), frameStart + "\1\2\3"})},
        {"texts that say they are longer", MakePages({first, std::string("\x84\xFF\xFF\xFF", 4) + "1234"})},
        // ALAC in CAF as ffmpeg describes it, with its cookie of any size, or none before chunks past the end.
        {"a cookie past the end", alac + "kuki" + std::string("\x7F\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8) + "\1\2"},
        {"a cookie of nothing", alac + "kuki" + std::string(8, '\0') + "data" + std::string(8, '\xFF')},
        {"chunks past the end", alac + "free" + std::string("\x7F\xFF\xFF\xFF\xFF\xFF\xFF\xF0", 8) + "kuki"},
    };
    for (const auto& [name, bytes, refusal] : cases) {
        SCOPED_TRACE(name);
        const std::string path = folder.Write("hostile.ogg", bytes);
        const int input = open(path.c_str(), O_RDONLY);
        ASSERT_GE(input, 0);
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        // A child feeds the pipe, as the packet past the bound is more than a pipe holds.
        const pid_t feeder = fork();
        if (feeder == 0) {
            close(ends[0]);
            std::vector<char> chunk(65536);
            for (ssize_t read = 0; (read = ::read(input, chunk.data(), chunk.size())) > 0;) {
                if (write(ends[1], chunk.data(), static_cast<size_t>(read)) != read)
                    break;
            }
            _exit(0);
        }
        close(ends[1]);
        close(input);
        for (const std::string& input : {path, "/dev/fd/" + std::to_string(ends[0])}) {
            // Refused, or read with no more than the file holds, and said to be damaged.
            try {
                HostApp::CAudioFileReader reader(input);
                EXPECT_FALSE(refusal) << input;
                EXPECT_LE(HostApp::ReadAudioClip(reader).GetFrames(), std::ssize(bytes)) << input;
                EXPECT_THAT(reader.DescribeEnd(), testing::HasSubstr("damaged")) << input;
            } catch (const std::runtime_error& failure) {
                EXPECT_THAT(failure.what(), testing::HasSubstr(refusal ? refusal : "cannot read")) << input;
            }
        }
        close(ends[0]);
        waitpid(feeder, nullptr, 0);
    }
}

TEST_F(OtherToolsFiles, ACafFileThatLibsndfileRefusesIsSaidToBeCutShortOrEmptyOrNamesItsEncoding) {
    const std::string alac = ReadFile(Make("alac.caf", "sine=d=0.2", "-c:a alac"));
    const std::string pcm = ReadFile(Make("pcm.caf", "sine=d=0.2", "-c:a pcm_s16le"));
    const std::string cut = ": it is damaged or cut short, and none of its audio can be decoded\n";
    const struct {
        std::string file;
        std::string said;
    } cases[] = {
        {folder.Write("header.caf", pcm.substr(0, 8)), cut},
        {folder.Write("description.caf", pcm.substr(0, 20)), cut},
        {folder.Write("cookie.caf", alac.substr(0, alac.find("kuki") + 20)), cut},
        {folder.Write("samples.caf", alac.substr(0, alac.find("data") + 10)), cut},
        {folder.Write("channels.caf", pcm.substr(0, pcm.find("data") - 4)), cut},
        {Make("ima.caf", "sine=d=0.2", "-c:a adpcm_ima_qt"), ": libsndfile does not decode its encoding, \"ima4\"\n"},
        {Make("empty.caf", "sine", "-af atrim=end_sample=0 -c:a alac"), ": it holds no audio\n"},
    };
    for (const auto& [file, said] : cases) {
        SCOPED_TRACE(file);
        for (const bool piped : {false, true}) {
            const std::string name = piped ? std::string("standard input") : file;
            EXPECT_EQ(Render(file, piped), "orbalyn-host: cannot read " + name + said) << piped;
            EXPECT_EQ(status, 1);
        }
    }
}

TEST_F(OtherToolsFiles, AnMp3FileCutShortOrEmptyIsSaidToBeSoInTheHostsWordsAlone) {
    // Its counting header gives the bytes of the whole, which the MPEG decoder warns of where it holds fewer, and of a
    // stream without a frame.
    const std::string whole = Make("whole.mp3", "sine=d=0.7:r=44100", "-ac 2 -c:a libmp3lame");
    const struct {
        std::string file;
        bool piped;
        std::string said;
    } cases[] = {
        {folder.Write("cut.mp3", ReadFile(whole).substr(0, 6000)), false,
         ": its header gives 30870 frames, but it holds 13871: it is cut short after 0.31 s\n"},
        // Through a pipe, which gives the decoder no length, it fails on the last frame, whose read gives nothing.
        {folder.Path("cut.mp3"), true,
         ": its header gives 30870 frames, but it holds 12288: it is cut short after 0.28 s\n"},
        {Make("empty.mp3", "sine=r=44100", "-af atrim=end_sample=0 -c:a libmp3lame"), false, ""},
        {folder.Path("empty.mp3"), true, ""},
    };
    for (const auto& [file, piped, said] : cases) {
        SCOPED_TRACE(file);
        const std::string refused =
            "orbalyn-host: cannot read " + (piped ? std::string("standard input") : file) + ": it holds no audio\n";
        EXPECT_EQ(Render(file, piped), said.empty() ? refused : said);
        EXPECT_EQ(status, said.empty() ? 1 : 0);
        std::istringstream lines(errors.str());
        for (std::string line; std::getline(lines, line);)
            EXPECT_TRUE(line.starts_with("orbalyn-host: ") || line.starts_with("Rendered ")) << line;
    }
}

TEST_F(OtherToolsFiles, AnOggStreamFollowedByAnotherPlaysItsOwnSamplesAndSaysThatTheOtherDoesNot) {
    // Short enough that the library's reading of the headers comes to the end of the file, which its log takes for one
    // cut short.
    const std::string vorbis = Make("first.ogg", "sine=d=1:r=44100", "-ac 2 -c:a libvorbis");
    const std::string other = Make("other.ogg", "sine=d=1:r=44100:f=880", "-ac 2 -c:a libvorbis");
    const std::string opus = Make("first.opus", "sine=d=1:r=48000", "-ac 2 -c:a libopus");
    const std::string vorbisBytes = ReadFile(vorbis);
    const std::string opusBytes = ReadFile(opus);
    const auto follows = [](const std::string& first) {
        return ": another file follows its samples from byte " + std::to_string(first.size()) +
               " on, which does not play\n";
    };
    const struct {
        std::string file;
        std::string alone; ///< The file of its first stream alone.
        std::string said;
        std::string saidPiped;
    } cases[] = {
        {vorbis, vorbis, "", ""},
        {opus, opus, "", ""},
        {folder.Write("chained.ogg", vorbisBytes + ReadFile(other)), vorbis, follows(vorbisBytes), ""},
        // Written twice: the same stream's number again.
        {folder.Write("twice.opus", opusBytes + opusBytes), opus, follows(opusBytes), ""},
    };
    for (const auto& [file, alone, said, saidPiped] : cases) {
        SCOPED_TRACE(file);
        Render(alone, false);
        const std::vector<int32_t> samples = ReadPlayed().samples;
        for (const bool piped : {false, true}) {
            EXPECT_EQ(Render(file, piped), piped && !saidPiped.empty() ? saidPiped : said) << piped;
            EXPECT_EQ(status, 0) << errors.str();
            EXPECT_TRUE(ReadPlayed().samples == samples) << piped;
        }
    }
    // Its headers alone, without the page that ends it, hold no audio, which is not said of them.
    const std::string unended = folder.Write("unended.ogg", WithoutLastPage(vorbisBytes));
    for (const bool piped : {false, true}) {
        EXPECT_EQ(Render(unended, piped), "orbalyn-host: cannot read " +
                                              (piped ? std::string("standard input") : unended) +
                                              ": it is damaged or cut short, and none of its audio can be decoded\n");
        EXPECT_EQ(status, 1);
    }
}

} // namespace
} // namespace Quarx::Testing
