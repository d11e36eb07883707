/*
 * Checks two stream classes by reading real files and comparing every byte, place and failure text
 * with what the tests work out themselves. The first three tests drive a file stream with random
 * and hand-picked reads and seeks, and with a descriptor that cannot be read. The last gives the
 * same bytes to a file stream and, through a pipe, to a forward stream, and expects both to stop
 * at the same byte.
 */
#include "host-app/session/FileReadStream.h"
#include "host-app/session/ForwardStream.h"

#include "tests/support/main/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <string>
#include <unistd.h>

namespace Quarx::Testing {
namespace {

using HostApp::CFileReadStream;

/// Reads and seeks of every size, from everywhere, against the file's bytes: small reads through the buffer and
/// large ones past it, seeks within what the buffer holds and beyond it, to places before the start and past the end.
TEST(FileReadStream, GivesTheFileAsItIsWhateverTheReaderAsksInWhateverOrder) {
    const CTemporaryFolder folder;
    std::string content(300'000, '\0');
    // The seed is fixed, so each run repeats the same bytes and steps. The steps draw on this
    // generator after the content does, so one more draw anywhere changes all that follow.
    std::mt19937 random(7);
    std::generate(content.begin(), content.end(), [&] { return static_cast<char>(random()); });
    const std::string path = folder.Write("bytes", content);

    CFileReadStream stream(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    const auto size = static_cast<int64_t>(content.size());
    const int64_t straight = CFileReadStream::kStraightBytes;
    const int64_t sizes[] = {1, 44, 4095, straight - 1, straight, straight + 1, 65536, 65537, 200'000};
    int64_t place = 0;
    std::string read(size + 1, '\0');
    for (int step = 0; step < 2000; ++step) {
        SCOPED_TRACE("step " + std::to_string(step) + " from " + std::to_string(place));
        switch (random() % 5) {
        case 0: {
            // Runs from -10,000 to 309,999. The cast comes before the subtraction because the
            // remainder is unsigned and would wrap instead of going negative.
            const int64_t offset = static_cast<int64_t>(random() % (size + 20'000)) - 10'000;
            const int whence = std::array{SEEK_SET, SEEK_CUR, SEEK_END}[random() % 3];
            const int64_t target = offset + (whence == SEEK_CUR ? place : whence == SEEK_END ? size : 0);
            const int64_t reached = stream.Seek(offset, whence);
            if (target < 0) {
                EXPECT_EQ(reached, -1);
            } else {
                EXPECT_EQ(reached, target);
                place = target;
            }
            break;
        }
        default: {
            const int64_t count = sizes[random() % std::size(sizes)];
            // Past the end the difference is negative and clamps to 0; at 299,000 a read of 4095
            // must give 1000.
            const int64_t expected = std::clamp<int64_t>(size - place, 0, count);
            ASSERT_EQ(stream.Read(read.data(), count), expected);
            // A place past the end is legal for the stream, but compare() throws for a start
            // beyond the string's size, hence the min.
            EXPECT_EQ(read.compare(0, expected, content, std::min(place, size), expected), 0);
            place += expected;
        }
        }
        // Also holds after a refused seek, which leaves the expected place untouched.
        ASSERT_EQ(stream.Tell(), place);
    }
    EXPECT_EQ(stream.GetFailure(), "");
}

TEST(FileReadStream, ASeekToNoPlaceLeavesThePlaceAsItWas) {
    const CTemporaryFolder folder;
    CFileReadStream stream(open(folder.Write("bytes", "0123456789").c_str(), O_RDONLY | O_CLOEXEC));
    char read[4] = {};
    ASSERT_EQ(stream.Read(read, 3), 3);
    // From place 3 in ten bytes, -4 and -11 both land on -1, INT64_MAX overflows when added to 3
    // or to 10, and 7 is no whence at all.
    const struct {
        int64_t offset;
        int whence;
    } seeks[] = {{-4, SEEK_CUR},        {-11, SEEK_END},       {-1, SEEK_SET}, {INT64_MAX, SEEK_CUR},
                 {INT64_MAX, SEEK_END}, {INT64_MIN, SEEK_CUR}, {0, 7}};
    for (const auto& [offset, whence] : seeks) {
        SCOPED_TRACE(std::to_string(offset) + " from " + std::to_string(whence));
        EXPECT_EQ(stream.Seek(offset, whence), -1);
        EXPECT_EQ(stream.Tell(), 3);
    }
    ASSERT_EQ(stream.Read(read, 4), 4);
    EXPECT_EQ(std::string(read, 4), "3456");
}

TEST(FileReadStream, AReadThatFailsEndsTheFileAndSaysWhy) {
    const CTemporaryFolder folder;
    for (const int64_t count : {int64_t{16}, CFileReadStream::kStraightBytes}) {
        // A directory opens for reading, but reading from it fails, which gives a real error
        // without a faulty disk.
        CFileReadStream stream(open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        std::string read(count, '\0');
        EXPECT_EQ(stream.Read(read.data(), count), 0);
        EXPECT_EQ(stream.GetFailure(), "Is a directory");
        EXPECT_EQ(stream.Tell(), 0);
    }
}

// Reads of every size end where another wave file starts at a block's start, also where its form lies across two of
// them, from the disk and through a pipe; a form that starts inside a block, or of another kind, is a sample.
TEST(FileReadStream, ReadsEndWhereAnotherWaveFileStartsAmongTheSamples) {
    const CTemporaryFolder folder;
    constexpr int64_t kSamplesPlace = 44;
    constexpr int64_t kBlockBytes = 4;
    const std::string form = std::string("RIFF\xFF\xFF\xFF\xFFWAVE", 12);
    std::string content(kSamplesPlace, 'h');
    // The forms lie 2, 16 and 36 bytes past the samples' start: the first is off the 4-byte grid,
    // the second on it but AVI, and only the third, at byte 80, counts. The explicit lengths keep
    // the zero bytes, at which a plain literal would end.
    content += "ss" + form + "ss" + std::string("RIFF\x10\0\0\0AVI ", 12) + std::string(8, 's');
    const auto place = static_cast<int64_t>(content.size());
    content += form + std::string(100, 'n');
    const std::string path = folder.Write("both.wav", content);
    for (const int64_t size : {1, 5, 7, 12, 13, 4096}) {
        SCOPED_TRACE(size);
        CFileReadStream file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
        file.WatchForNextFile(kSamplesPlace, kBlockBytes);
        const std::string command = "cat '" + path + "'";
        FILE* const pipe = popen(command.c_str(), "r");
        ASSERT_TRUE(pipe);
        // The stream gets a descriptor of its own, as pclose() closes the one that belongs to the
        // FILE.
        HostApp::CForwardStream forward(dup(fileno(pipe)));
        forward.WatchForNextFile(kSamplesPlace, kBlockBytes);
        const auto readAll = [size](auto& stream) {
            std::string bytes;
            std::string block(static_cast<size_t>(size), '\0');
            for (int64_t done = 0; (done = stream.Read(block.data(), size)) > 0;)
                bytes.append(block, 0, static_cast<size_t>(done));
            return bytes;
        };
        EXPECT_EQ(readAll(file), content.substr(0, static_cast<size_t>(place)));
        EXPECT_EQ(file.GetNextFilePlace(), place);
        EXPECT_EQ(readAll(forward), content.substr(0, static_cast<size_t>(place)));
        EXPECT_EQ(forward.GetNextFilePlace(), place);
        pclose(pipe);
    }
}

} // namespace
} // namespace Quarx::Testing
