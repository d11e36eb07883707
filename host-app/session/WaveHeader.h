#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Quarx::HostApp {

/// What the chunks of a wave file (or a 64-bit one, or a CAF one) say that libsndfile's reader does not pass on whole:
/// whether the writer left the length open (which alone is taken of an AIFF file's), and the texts of its list of
/// information, which libsndfile drops from the first text of 2,047 bytes or more on.
struct SWaveHeader {
    bool isWave = false;
    /// Sizes of all ones, as a writer gives them that cannot go back over a stream to complete its header.
    bool lengthOpen = false;
    /// libsndfile's kind of text, and the text, for the kinds that libsndfile reads from the list.
    std::vector<std::pair<int, std::string>> texts = {};
    /// Bytes that libsndfile is given at a place in place of the file's.
    struct SOverwrite {
        int64_t place = 0;
        std::vector<uint8_t> bytes = {};
    };
    /// Where the writer left the length open in a way that libsndfile takes as it stands, or refuses (a 64-bit or a
    /// long wave file's size of nothing, a CAF file's of all ones or of an edit count alone, an AIFF file's of no
    /// frame, with samples after them all the same): the size of the samples becomes the most that there may be, so
    /// that they end where the file or the stream does. Where libsndfile wrote a header again into a pipe, before the
    /// samples, the first one's samples' chunk becomes one that it passes over to the second one's.
    std::vector<SOverwrite> overwrites = {};
    /// The bytes of such a header written again, no more than `Bounds::kMaxRewindBytes`, which libsndfile also writes
    /// once more after the samples; or 0. And how it starts, as the file does.
    int64_t repeatedHeaderBytes = 0;
    std::vector<uint8_t> formStart = {};
    /// In a wave file: where its samples start, and the bytes of a block of them as its format gives it (in a 64-bit
    /// one too); or -1 and 0.
    int64_t samplesPlace = -1;
    int64_t blockBytes = 0;
    /// In a 64-bit wave file: the length of its samples as its header gives it, which libsndfile does not keep; or -1.
    int64_t samplesBytes = -1;
    /// Of a wave or AIFF file: where another file starts after its samples, as one that was written after another into
    /// the same file or pipe; or -1. libsndfile refuses the whole file for it.
    int64_t nextFilePlace = -1;
    /// Of a wave file whose samples come before its format, or after a chunk without the byte that pads it to an even
    /// length, which libsndfile's reader refuses: a header for it to read in place of the file's, with the format and
    /// the count of frames before the samples' header, whose samples come from `relaidSamplesPlace` on; or nothing.
    /// And the bytes of those samples that it gives, or -1 where it leaves them open. So too of a 64-bit one of
    /// 64-bit floats, whose extensible format libsndfile's reader of that form refuses.
    std::vector<uint8_t> relaidHeader = {};
    int64_t relaidSamplesPlace = -1;
    int64_t relaidSamplesBytes = -1;
    /// Whether a wave file's samples come before its format, and the walk could not pass them to find it.
    bool isFormatPastSamples = false;
    /// Whether the bytes end inside the header of a chunk, where libsndfile's walk over the chunks comes to an end only
    /// at the file's length.
    bool endsInHeader = false;
    /// Of an MPEG stream: whether libsndfile's count of its frames is a guess, see `IsMpegLengthGuessed`.
    bool isLengthGuessed = false;
    /// Whether the file starts with an MPEG frame, see `StartsWithMpegFrame`.
    bool isMpegFirst = false;

    /// Whether the bytes end within the header: inside a chunk's header, or before a wave file's samples, wherever a
    /// chunk before them claims to end. libsndfile's walk may part from ours there (a long form's chunk of sizes is
    /// read to its fields only) and meet a cut chunk's header that ours passed over.
    bool EndsWithinHeader() const { return endsInHeader || (isWave && samplesPlace < 0); }
};

/// Where the walk over the chunks takes its bytes: up to `count` into `bytes`, answering how many.
using ReadBytes = std::function<int64_t(void* bytes, int64_t count)>;
/// Passes over `count` bytes, answering whether it could.
using SkipBytes = std::function<bool(int64_t count)>;

/// [any] From the file's start on, over its chunks until the samples, and past them where `passesSamples`. Reads no
/// list longer than `Bounds::kMaxWaveTextBytes`.
SWaveHeader ReadWaveHeader(const ReadBytes& read, const SkipBytes& skip, bool passesSamples);

} // namespace Quarx::HostApp
