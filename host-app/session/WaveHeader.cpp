#include "host-app/session/WaveHeader.h"

#include "host-app/session/HostBounds.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <sndfile.h>
#include <span>

namespace Quarx::HostApp {
namespace {

constexpr uint32_t kOpenSize = 0xFFFFFFFF;
/// Where sox cannot go back over a stream, it gives the most whole blocks of samples within this many bytes as the size
/// of the samples, and the form's size to match.
constexpr uint32_t kOpenStreamBytes = 0x7FFFF000;
/// Where sox cannot go back over an AIFF stream, it gives the most whole frames within this many bytes as its count of
/// frames, and the sizes of its samples' chunk and of the form to match.
constexpr uint32_t kOpenAiffStreamBytes = 0x7F000000;
/// The common chunk up to its bits a sample: channels, frames, bits.
constexpr int64_t kCommonBytes = 8;
/// The samples' chunk's offset and block size, before its samples.
constexpr int64_t kSoundPrefixBytes = 8;
/// The 64-bit sizes of a long wave file's form and samples, which a writer that cannot go back leaves at zero.
constexpr int64_t kLongSizesBytes = 16;
/// The format's chunk up to its bytes a block of samples.
constexpr int64_t kFormatBytes = 14;
constexpr int64_t kBlockBytesPlace = 12;
constexpr int64_t kChunkHeaderBytes = 8;
constexpr int64_t kListTypeBytes = 4;
/// A count of frames, as the chunk of a block-coded file gives it before its samples.
constexpr int64_t kCountBytes = 4;

/// The list's texts that libsndfile reads, by the kind that it gives them.
constexpr std::pair<const char*, int> kTextChunks[] = {
    {"INAM", SF_STR_TITLE},  {"ICOP", SF_STR_COPYRIGHT},   {"ISFT", SF_STR_SOFTWARE},
    {"IART", SF_STR_ARTIST}, {"ICMT", SF_STR_COMMENT},     {"ICRD", SF_STR_DATE},
    {"IPRD", SF_STR_ALBUM},  {"ITRK", SF_STR_TRACKNUMBER}, {"IGNR", SF_STR_GENRE},
};

/// What a 64-bit size of samples becomes where its writer left it open, and a 32-bit one.
constexpr uint64_t kOpenSize64 = uint64_t{1} << 62;
/// A CAF file's samples' chunk starts with an edit count.
constexpr int64_t kCafEditCountBytes = 4;

/// A size of samples as long as may be, in `bytes` bytes of the file's byte order.
std::vector<uint8_t> MakeOpenSize(int bytes, bool bigEndian) {
    const uint64_t size = bytes == 8 ? kOpenSize64 : kOpenSize;
    std::vector<uint8_t> open(static_cast<size_t>(bytes));
    for (int index = 0; index < bytes; ++index)
        open[bigEndian ? bytes - 1 - index : index] = static_cast<uint8_t>(size >> (8 * index));
    return open;
}

/// Whether samples follow the next `count` bytes, after a header that its writer never completed: more bytes, which do
/// not start another file of the `form`.
bool HasSamplesAfter(const ReadBytes& read, int64_t count, std::string_view form) {
    std::array<char, kChunkHeaderBytes + 4> bytes = {};
    if (count + std::ssize(form) > std::ssize(bytes))
        return false;
    const int64_t done = read(bytes.data(), count + std::ssize(form));
    return done > count && std::string_view(bytes.data() + count, static_cast<size_t>(done - count)) != form;
}

/// A four-byte size in the byte order of the file.
uint32_t ReadSize(const uint8_t* bytes, bool bigEndian) {
    uint32_t size = 0;
    for (int index = 0; index < 4; ++index)
        size |= uint32_t{bytes[bigEndian ? 3 - index : index]} << (8 * index);
    return size;
}

uint16_t ReadSize16(const uint8_t* bytes, bool bigEndian) {
    return static_cast<uint16_t>(bigEndian ? bytes[0] << 8 | bytes[1] : bytes[1] << 8 | bytes[0]);
}

/// Whether the samples' size is one that a writer gives where it cannot go back: the most whole blocks within
/// `kOpenStreamBytes`, in a form whose size counts those samples after the chunks before them, and the byte that pads
/// an odd number of them.
bool IsOpenStreamSize(uint32_t formSize, int64_t samplesPlace, uint32_t size, uint16_t blockBytes) {
    return size <= kOpenStreamBytes && kOpenStreamBytes - size < std::max<uint32_t>(blockBytes, 1) &&
           int64_t{formSize} == samplesPlace - kChunkHeaderBytes + size + size % 2;
}

/// A chunk's header: its identifier, its size and the size with the byte that pads it to an even length.
struct SChunkHeader {
    std::string id;
    uint32_t size = 0;
    int64_t padded = 0;
};

/// Reads a chunk's header of `count` bytes: false at the end, where `header` tells whether the bytes ended inside it.
bool ReadWhole(const ReadBytes& read, uint8_t* bytes, int64_t count, SWaveHeader& header) {
    const int64_t done = read(bytes, count);
    header.endsInHeader = header.endsInHeader || (done > 0 && done < count);
    return done == count;
}

/// The next chunk's header, in the byte order of the file; none at the end.
std::optional<SChunkHeader> ReadChunkHeader(const ReadBytes& read, bool bigEndian, SWaveHeader& header) {
    std::array<uint8_t, kChunkHeaderBytes> bytes = {};
    if (!ReadWhole(read, bytes.data(), std::ssize(bytes), header))
        return std::nullopt;
    const uint32_t size = ReadSize(bytes.data() + 4, bigEndian);
    return SChunkHeader{std::string(reinterpret_cast<const char*>(bytes.data()), 4), size, int64_t{size} + size % 2};
}

/// The texts of a list of information, its type already read.
void ReadTexts(const std::string& list, bool bigEndian, SWaveHeader& header) {
    for (size_t at = 0; at + kChunkHeaderBytes <= list.size();) {
        const uint32_t size = ReadSize(reinterpret_cast<const uint8_t*>(list.data()) + at + 4, bigEndian);
        const std::string_view id(list.data() + at, 4);
        at += kChunkHeaderBytes;
        if (size > list.size() - at)
            return;
        std::string text = list.substr(at, size);
        // Ended by a zero, which not every writer counts.
        text.resize(std::strlen(text.c_str()));
        for (const auto& [name, kind] : kTextChunks) {
            if (id == name && !text.empty())
                header.texts.emplace_back(kind, std::move(text));
        }
        at += size + size % 2;
    }
}

/// The rest of the 64-bit form's identifiers, after their first four bytes.
constexpr uint8_t kRiffRest[12] = {0x2E, 0x91, 0xCF, 0x11, 0xA5, 0xD6, 0x28, 0xDB, 0x04, 0xC1, 0x00, 0x00};
constexpr uint8_t kChunkRest[12] = {0xF3, 0xAC, 0xD3, 0x11, 0x8C, 0xD1, 0x00, 0xC0, 0x4F, 0x8E, 0xDB, 0x8A};
constexpr int64_t kWave64IdBytes = 16;
constexpr int64_t kWave64ChunkBytes = 24;
/// The form's identifier and size, and the identifier of its kind.
constexpr int64_t kWave64StartBytes = 40;

uint64_t ReadSize64(const uint8_t* bytes) {
    uint64_t size = 0;
    for (int index = 0; index < 8; ++index)
        size |= uint64_t{bytes[index]} << (8 * index);
    return size;
}

SWaveHeader ReadWave64Header(const ReadBytes& read, const SkipBytes& skip, const std::array<uint8_t, 12>& start,
                             bool findsRepeatedForm);

/// Lays a 64-bit wave file's samples out anew behind a short form's header, where libsndfile's reader of the 64-bit
/// form refuses their format: 64-bit floats in an extensible one.
void LayOutWave64Anew(const std::vector<uint8_t>& format, int64_t samplesPlace, SWaveHeader& header);

/// The header of a 64-bit chunk to be passed over, of `bytes` with itself.
std::vector<uint8_t> MakeWave64Junk(int64_t bytes) {
    std::vector<uint8_t> junk = {'j', 'u', 'n', 'k'};
    junk.insert(junk.end(), std::begin(kChunkRest), std::end(kChunkRest));
    for (int index = 0; index < 8; ++index)
        junk.push_back(static_cast<uint8_t>(static_cast<uint64_t>(bytes) >> (8 * index)));
    return junk;
}

/// Where libsndfile, writing into a pipe that it cannot go back over, wrote the form's header again right after the
/// header of the samples' chunk at `samplesChunk`: the samples follow the second one's, so the first one's chunk
/// becomes junk that ends there.
void PassRepeatedWave64Form(const ReadBytes& read, const SkipBytes& skip, int64_t samplesChunk, SWaveHeader& header) {
    std::array<uint8_t, 12> start = {};
    if (read(start.data(), std::ssize(start)) != std::ssize(start) || std::memcmp(start.data(), "riff", 4) != 0 ||
        std::memcmp(start.data() + 4, kRiffRest, 8) != 0)
        return;
    const SWaveHeader repeated = ReadWave64Header(read, skip, start, false);
    if (!repeated.lengthOpen || repeated.overwrites.size() != 1)
        return;
    const int64_t formPlace = samplesChunk + kWave64ChunkBytes;
    const int64_t repeatedSize = formPlace + repeated.overwrites.front().place;
    const int64_t repeatedChunk = repeatedSize - kWave64IdBytes;
    if (repeatedChunk + kWave64ChunkBytes - formPlace > Bounds::kMaxRewindBytes)
        return;
    header.overwrites = {{samplesChunk, MakeWave64Junk(repeatedChunk - samplesChunk)},
                         {repeatedSize, MakeOpenSize(8, false)}};
    header.repeatedHeaderBytes = repeatedChunk + kWave64ChunkBytes - formPlace;
    header.formStart.assign(start.begin(), start.end());
}

/// The chunks of the 64-bit form until its samples: a writer that cannot go back over a stream gives a size smaller
/// than the form's or the chunk's own header.
SWaveHeader ReadWave64Header(const ReadBytes& read, const SkipBytes& skip, const std::array<uint8_t, 12>& start,
                             bool findsRepeatedForm) {
    SWaveHeader header;
    std::array<uint8_t, kWave64StartBytes> form = {};
    std::copy(start.begin(), start.end(), form.begin());
    const int64_t rest = kWave64StartBytes - std::ssize(start);
    if (read(form.data() + start.size(), rest) != rest || std::memcmp(form.data() + 12, kRiffRest + 8, 4) != 0 ||
        std::memcmp(form.data() + 24, "wave", 4) != 0 ||
        std::memcmp(form.data() + 28, kChunkRest, sizeof kChunkRest) != 0)
        return header;
    header.isWave = true;
    const bool formOpen = ReadSize64(form.data() + kWave64IdBytes) < kWave64StartBytes;
    std::vector<uint8_t> format;
    int64_t place = kWave64StartBytes;
    std::array<uint8_t, kWave64ChunkBytes> chunk = {};
    while (ReadWhole(read, chunk.data(), std::ssize(chunk), header)) {
        const uint64_t size = ReadSize64(chunk.data() + kWave64IdBytes);
        const bool isKnown = std::memcmp(chunk.data() + 4, kChunkRest, sizeof kChunkRest) == 0;
        if (isKnown && std::memcmp(chunk.data(), "data", 4) == 0) {
            // Or past any length that a file has, as libsndfile gives it writing ADPCM into a pipe, and ffmpeg there.
            header.lengthOpen = formOpen || size <= kWave64ChunkBytes || size > kOpenSize64;
            if (header.lengthOpen)
                header.overwrites.push_back({place + kWave64IdBytes, MakeOpenSize(8, false)});
            if (header.lengthOpen && findsRepeatedForm)
                PassRepeatedWave64Form(read, skip, place, header);
            if (!header.lengthOpen && size <= uint64_t{INT64_MAX})
                header.samplesBytes = static_cast<int64_t>(size) - kWave64ChunkBytes;
            LayOutWave64Anew(format, place + kWave64ChunkBytes, header);
            return header;
        }
        // Chunks start on multiples of eight bytes.
        if (size < kWave64ChunkBytes || size > uint64_t{INT64_MAX} - place - 8)
            return header;
        const auto padded = static_cast<int64_t>((size + 7) / 8 * 8);
        int64_t skipped = padded - kWave64ChunkBytes;
        if (isKnown && std::memcmp(chunk.data(), "fmt ", 4) == 0 && skipped >= kFormatBytes) {
            const int64_t kept = std::min<int64_t>(skipped, Bounds::kMaxWaveFormatBytes);
            format.resize(static_cast<size_t>(kept));
            if (read(format.data(), kept) != kept)
                return header;
            header.blockBytes = ReadSize16(format.data() + kBlockBytesPlace, false);
            skipped -= kept;
        }
        if (!skip(skipped))
            return header;
        place += padded;
    }
    return header;
}

/// Whether a chunk's identifier after the samples is the start of another file of the form, which its reader in
/// libsndfile takes for a form of the file that it already read.
bool StartsAnotherFile(const std::string& id, std::initializer_list<std::string_view> forms) {
    return std::ranges::find(forms, id) != forms.end();
}

/// The chunks of an AIFF or AIFF-C form until its samples, and past them where `passesSamples`: whether sox left the
/// length open, and where another file follows, which is all that is taken of them here.
SWaveHeader ReadAiffHeader(const ReadBytes& read, const SkipBytes& skip, uint32_t formSize, bool passesSamples) {
    SWaveHeader header;
    int64_t blockBytes = 0;
    uint32_t frames = 0;
    int64_t place = 12;
    bool hasPassedSamples = false;
    while (const std::optional<SChunkHeader> chunk = ReadChunkHeader(read, true, header)) {
        const auto& [id, size, padded] = *chunk;
        place += kChunkHeaderBytes;
        if (hasPassedSamples && StartsAnotherFile(id, {"FORM"})) {
            header.nextFilePlace = place - kChunkHeaderBytes;
            return header;
        }
        if (id == "SSND") {
            header.lengthOpen = blockBytes > 0 && frames == kOpenAiffStreamBytes / blockBytes &&
                                int64_t{size} == frames * blockBytes + kSoundPrefixBytes &&
                                int64_t{formSize} == place - kChunkHeaderBytes + size;
            // No frame, as libsndfile leaves it until it closes the file, and samples after it all the same.
            if (frames == 0 && size == kSoundPrefixBytes && HasSamplesAfter(read, kSoundPrefixBytes, "FORM")) {
                header.lengthOpen = true;
                header.overwrites.push_back({place - 4, MakeOpenSize(4, true)});
                return header;
            }
            if (!passesSamples || header.lengthOpen || !skip(padded))
                return header;
            hasPassedSamples = true;
            place += padded;
            continue;
        }
        if (id == "COMM" && size >= kCommonBytes) {
            std::array<uint8_t, kCommonBytes> common = {};
            if (read(common.data(), kCommonBytes) != kCommonBytes || !skip(padded - kCommonBytes))
                return header;
            const uint16_t channels = ReadSize16(common.data(), true);
            frames = ReadSize(common.data() + 2, true);
            blockBytes = int64_t{channels} * ((ReadSize16(common.data() + 6, true) + 7) / 8);
        } else if (!skip(padded)) {
            return header;
        }
        place += padded;
    }
    return header;
}

/// A CAF chunk's header: its type and its 64-bit size.
constexpr int64_t kCafChunkBytes = 12;
/// The file's type, version and flags, before its first chunk.
constexpr int64_t kCafStartBytes = 8;

SWaveHeader ReadCafHeader(const ReadBytes& read, const SkipBytes& skip, const std::array<uint8_t, 12>& start,
                          bool findsRepeatedForm);

/// The header of a CAF chunk to be passed over, of `bytes` after itself.
std::vector<uint8_t> MakeCafFree(int64_t bytes) {
    std::vector<uint8_t> chunk = {'f', 'r', 'e', 'e'};
    for (int index = 7; index >= 0; --index)
        chunk.push_back(static_cast<uint8_t>(static_cast<uint64_t>(bytes) >> (8 * index)));
    return chunk;
}

/// Where libsndfile, writing into a pipe that it cannot go back over, wrote the file's header again right after the
/// edit count of the samples' chunk at `samplesChunk`, which gives none: the samples follow the second one's, so the
/// first one's chunk becomes one that is passed over to there.
void PassRepeatedCafForm(const ReadBytes& read, const SkipBytes& skip, int64_t samplesChunk,
                         const std::array<uint8_t, 12>& start, SWaveHeader& header) {
    const SWaveHeader repeated = ReadCafHeader(read, skip, start, false);
    if (!repeated.lengthOpen || repeated.overwrites.size() != 1)
        return;
    const int64_t formPlace = samplesChunk + kCafChunkBytes + kCafEditCountBytes;
    const int64_t repeatedSize = formPlace + repeated.overwrites.front().place;
    const int64_t repeatedChunk = repeatedSize - 4;
    if (repeatedChunk + kCafChunkBytes + kCafEditCountBytes - formPlace > Bounds::kMaxRewindBytes)
        return;
    header.lengthOpen = true;
    header.overwrites = {{samplesChunk, MakeCafFree(repeatedChunk - samplesChunk - kCafChunkBytes)},
                         {repeatedSize, MakeOpenSize(8, true)}};
    header.repeatedHeaderBytes = repeatedChunk + kCafChunkBytes + kCafEditCountBytes - formPlace;
    header.formStart.assign(start.begin(), start.begin() + 4);
}

/// The chunks of a CAF file until its samples, the first four bytes of the first chunk already read.
SWaveHeader ReadCafHeader(const ReadBytes& read, const SkipBytes& skip, const std::array<uint8_t, 12>& start,
                          bool findsRepeatedForm) {
    SWaveHeader header;
    std::array<uint8_t, kCafChunkBytes> chunk = {};
    std::copy(start.begin() + kCafStartBytes, start.end(), chunk.begin());
    int64_t have = std::ssize(start) - kCafStartBytes;
    int64_t place = kCafStartBytes;
    while (true) {
        const int64_t rest = kCafChunkBytes - have;
        const int64_t done = read(chunk.data() + have, rest);
        if (done != rest) {
            header.endsInHeader = have + done > 0;
            return header;
        }
        uint64_t size = 0;
        for (int index = 4; index < kCafChunkBytes; ++index)
            size = size << 8 | chunk[index];
        if (std::memcmp(chunk.data(), "data", 4) == 0) {
            // All ones, as a writer gives it that cannot go back, or the edit count alone, as libsndfile leaves it
            // until it closes the file: the samples run to the end of the file.
            std::array<uint8_t, kCafEditCountBytes + 12> after = {};
            const int64_t done = size == kCafEditCountBytes ? read(after.data(), std::ssize(after)) : 0;
            const bool repeats =
                done == std::ssize(after) && std::memcmp(after.data() + kCafEditCountBytes, "caff", 4) == 0;
            header.lengthOpen = size == ~uint64_t{0} || (done > kCafEditCountBytes && !repeats);
            if (header.lengthOpen)
                header.overwrites.push_back({place + 4, MakeOpenSize(8, true)});
            if (repeats && findsRepeatedForm) {
                std::array<uint8_t, 12> repeatedStart = {};
                std::copy(after.begin() + kCafEditCountBytes, after.end(), repeatedStart.begin());
                PassRepeatedCafForm(read, skip, place, repeatedStart, header);
            }
            return header;
        }
        // A chunk before the samples that runs past the bytes ends the file inside it, where libsndfile's walk, which
        // takes some sizes in fewer bits, may not end.
        if (size > uint64_t{INT64_MAX} - place - kCafChunkBytes || !skip(static_cast<int64_t>(size))) {
            header.endsInHeader = true;
            return header;
        }
        place += kCafChunkBytes + static_cast<int64_t>(size);
        have = 0;
    }
}

/// How well four bytes fit a chunk's identifier: 2 for letters, digits and spaces, as writers name them, 1 with signs
/// too, and 0 for none.
int FitAsChunkId(const uint8_t* bytes) {
    const auto isNamed = [](uint8_t byte) { return std::isalnum(byte) != 0 || byte == ' '; };
    const auto isPrintable = [](uint8_t byte) { return byte >= ' ' && byte <= '~'; };
    if (std::all_of(bytes, bytes + 4, isNamed))
        return 2;
    return std::all_of(bytes, bytes + 4, isPrintable) ? 1 : 0;
}

/// A wave file's chunks as the walk over them meets them: the byte that pads a chunk of an odd size to an even length,
/// which some writers leave out, is found missing where the next chunk's identifier fits only without it.
class CWaveChunks {
public:
    CWaveChunks(const ReadBytes& read, const SkipBytes& skip, bool bigEndian)
        : m_read(read), m_skip(skip), m_bigEndian(bigEndian) {}

    /// The reads and the skips within a chunk, which take a byte read past a header first.
    const ReadBytes read = [this](void* bytes, int64_t count) -> int64_t {
        if (count <= 0 || !m_returned)
            return m_read(bytes, count);
        *static_cast<uint8_t*>(bytes) = *m_returned;
        m_returned.reset();
        return 1 + m_read(static_cast<uint8_t*>(bytes) + 1, count - 1);
    };
    const SkipBytes skip = [this](int64_t count) {
        if (count > 0 && m_returned) {
            m_returned.reset();
            --count;
        }
        return m_skip(count);
    };

    /// The next chunk's header, whose size is given without its pad byte, which comes before the chunk after it; none
    /// at the end. `place`, where the chunk before it ended, moves on past a pad byte that is there.
    std::optional<SChunkHeader> Next(int64_t& place, SWaveHeader& header) {
        const bool mayBePadded = m_isOdd;
        std::array<uint8_t, kChunkHeaderBytes + 1> bytes = {};
        const int64_t wanted = kChunkHeaderBytes + (mayBePadded ? 1 : 0);
        const int64_t done = read(bytes.data(), wanted);
        // A pad byte is a zero, and the identifier after it fits no worse.
        const int fitWithout = FitAsChunkId(bytes.data());
        const bool isPadMissing = mayBePadded && done >= kChunkHeaderBytes && bytes[0] != 0 && fitWithout > 0 &&
                                  (done == kChunkHeaderBytes || fitWithout > FitAsChunkId(bytes.data() + 1));
        const int64_t first = mayBePadded && !isPadMissing ? 1 : 0;
        place += first;
        if (isPadMissing) {
            m_isPadMissing = true;
            if (done == wanted)
                m_returned = bytes[kChunkHeaderBytes];
        }
        const int64_t got = done - first;
        header.endsInHeader = header.endsInHeader || (got > 0 && got < kChunkHeaderBytes);
        if (got < kChunkHeaderBytes)
            return std::nullopt;
        const uint32_t size = ReadSize(bytes.data() + first + 4, m_bigEndian);
        m_isOdd = size % 2 != 0;
        return SChunkHeader{std::string(reinterpret_cast<const char*>(bytes.data() + first), 4), size, size};
    }

    /// Whether a pad byte was found missing so far.
    bool IsPadMissing() const { return m_isPadMissing; }

    /// The next chunk follows the samples' padded size, whose pad byte is not left out.
    void PassPad() { m_isOdd = false; }

private:
    const ReadBytes& m_read;
    const SkipBytes& m_skip;
    bool m_bigEndian;
    bool m_isOdd = false;
    bool m_isPadMissing = false;
    std::optional<uint8_t> m_returned;
};

/// A chunk's bytes with its header and its pad byte, in the byte order of the file.
std::vector<uint8_t> MakeChunk(std::string_view id, uint32_t size, std::span<const uint8_t> body, bool bigEndian) {
    std::vector<uint8_t> chunk(id.begin(), id.end());
    for (int index = 0; index < 4; ++index)
        chunk.push_back(static_cast<uint8_t>(size >> (8 * (bigEndian ? 3 - index : index))));
    chunk.insert(chunk.end(), body.begin(), body.end());
    if (body.size() % 2 != 0)
        chunk.push_back(0);
    return chunk;
}

/// What the walk over a wave file keeps to lay its header out anew, see `SWaveHeader::relaidHeader`.
struct SRelaidParts {
    std::vector<uint8_t> format = {};
    std::vector<uint8_t> count = {};
    uint32_t samplesSize = 0;
    bool isFormatAfterSamples = false;
    /// Before the samples.
    bool isPadMissing = false;
    /// Whether the samples' size fits a short form's header.
    bool fitsShortForm = true;
    /// A long form's count of frames.
    uint64_t longCount = kOpenSize;
};

/// The format's codes of encodings in blocks, which libsndfile reads from a short form only.
constexpr uint16_t kBlockFormats[] = {0x0002, 0x0011, 0x0031};
/// The format's code that leaves the encoding to a code further on.
constexpr uint16_t kExtensibleFormat = 0xFFFE;
constexpr size_t kExtensibleCodePlace = 24;

bool IsBlockCoded(const std::vector<uint8_t>& format) {
    const auto code = [&](size_t place) {
        return place + 2 <= format.size() ? ReadSize16(format.data() + place, false) : 0;
    };
    const uint16_t first = code(0);
    return std::ranges::find(kBlockFormats, first == kExtensibleFormat ? code(kExtensibleCodePlace) : first) !=
           std::end(kBlockFormats);
}

/// The format's chunk, and the count's of a block-coded file, before the samples' header.
void LayOutAnew(std::string_view form, bool bigEndian, const SRelaidParts& parts, int64_t samplesPlace,
                SWaveHeader& header) {
    std::vector<uint8_t> chunks =
        MakeChunk("fmt ", static_cast<uint32_t>(parts.format.size()), parts.format, bigEndian);
    if (!parts.count.empty()) {
        const std::vector<uint8_t> count =
            MakeChunk("fact", static_cast<uint32_t>(parts.count.size()), parts.count, bigEndian);
        chunks.insert(chunks.end(), count.begin(), count.end());
    }
    const std::vector<uint8_t> samples = MakeChunk("data", parts.samplesSize, {}, bigEndian);
    const bool isOpen = parts.samplesSize == kOpenSize;
    const uint64_t formSize = 4 + chunks.size() + samples.size() + parts.samplesSize + parts.samplesSize % 2;
    const uint32_t size = isOpen || formSize > kOpenSize ? kOpenSize : static_cast<uint32_t>(formSize);
    std::vector<uint8_t> relaid = MakeChunk(form, size, {}, bigEndian);
    relaid.insert(relaid.end(), {'W', 'A', 'V', 'E'});
    relaid.insert(relaid.end(), chunks.begin(), chunks.end());
    relaid.insert(relaid.end(), samples.begin(), samples.end());
    header.relaidHeader = std::move(relaid);
    header.relaidSamplesPlace = samplesPlace;
    header.relaidSamplesBytes = isOpen ? -1 : int64_t{parts.samplesSize};
}

/// The format's code of floats, and where it gives the bits of a sample.
constexpr uint16_t kFloatFormat = 3;
constexpr size_t kBitsPlace = 14;
constexpr uint16_t kDoubleBits = 64;

void LayOutWave64Anew(const std::vector<uint8_t>& format, int64_t samplesPlace, SWaveHeader& header) {
    const bool isExtensibleDouble = format.size() >= kExtensibleCodePlace + 2 &&
                                    ReadSize16(format.data(), false) == kExtensibleFormat &&
                                    ReadSize16(format.data() + kExtensibleCodePlace, false) == kFloatFormat &&
                                    ReadSize16(format.data() + kBitsPlace, false) == kDoubleBits;
    if (!isExtensibleDouble || (!header.lengthOpen && header.samplesBytes < 0) || header.repeatedHeaderBytes > 0)
        return;
    // Samples longer than a short form gives are left open there, and end where this form's size says.
    SRelaidParts parts;
    parts.format = format;
    const bool isOpen = header.lengthOpen || header.samplesBytes >= kOpenSize;
    parts.samplesSize = isOpen ? kOpenSize : static_cast<uint32_t>(header.samplesBytes);
    LayOutAnew("RIFF", false, parts, samplesPlace, header);
    header.relaidSamplesBytes = header.lengthOpen ? -1 : header.samplesBytes;
}

/// The chunks of a wave file (or a long one, or a big-endian one) until its samples, and past them where
/// `passesSamples`, its first 12 bytes already read.
SWaveHeader ReadRiffHeader(const ReadBytes& fileRead, const SkipBytes& fileSkip, const std::array<uint8_t, 12>& start,
                           bool passesSamples, SRelaidParts& parts) {
    SWaveHeader header;
    const std::string_view form(reinterpret_cast<const char*>(start.data()), 4);
    const bool bigEndian = form == "RIFX";
    CWaveChunks walk(fileRead, fileSkip, bigEndian);
    const ReadBytes& read = walk.read;
    const SkipBytes& skip = walk.skip;
    // Its sizes of all ones are the rule, and its lengths stand in a chunk of their own.
    const bool isLong = form == "RF64" || form == "BW64";
    header.isWave = true;
    const uint32_t formSize = ReadSize(start.data() + 4, bigEndian);
    header.lengthOpen = !isLong && formSize == kOpenSize;
    int64_t place = std::ssize(start);
    uint16_t blockBytes = 0;
    // Where a long form's size of samples lies, when its writer left it at zero, and that size.
    int64_t zeroLongSizePlace = -1;
    uint64_t longSamplesSize = 0;
    bool hasPassedSamples = false;
    bool hasFormat = false;
    while (const std::optional<SChunkHeader> chunk = walk.Next(place, header)) {
        const auto& [id, size, padded] = *chunk;
        place += kChunkHeaderBytes;
        if (hasPassedSamples && StartsAnotherFile(id, {"RIFF", "RIFX", "RF64", "BW64"})) {
            header.nextFilePlace = place - kChunkHeaderBytes;
            return header;
        }
        if (id == "data") {
            header.samplesPlace = place;
            header.blockBytes = blockBytes;
            parts.samplesSize = size;
            parts.isFormatAfterSamples = !hasFormat;
            parts.isPadMissing = walk.IsPadMissing();
            header.lengthOpen = header.lengthOpen ||
                                (!isLong && (size == kOpenSize || IsOpenStreamSize(formSize, place, size, blockBytes)));
            if (isLong && size == kOpenSize && zeroLongSizePlace >= 0) {
                header.lengthOpen = true;
                header.overwrites.push_back({zeroLongSizePlace, MakeOpenSize(8, false)});
            }
            // A long form gives the size of its samples in a chunk of its own.
            const bool isLongSized = isLong && size == kOpenSize;
            if (isLongSized && longSamplesSize > uint64_t{INT64_MAX} - place - 1)
                return header;
            if (isLongSized)
                walk.PassPad();
            parts.fitsShortForm = !isLongSized || header.lengthOpen || longSamplesSize < kOpenSize;
            if (isLongSized && parts.fitsShortForm)
                parts.samplesSize = header.lengthOpen ? kOpenSize : static_cast<uint32_t>(longSamplesSize);
            const int64_t samples = isLongSized ? static_cast<int64_t>(longSamplesSize + longSamplesSize % 2) : padded;
            // A format after the samples is needed, wherever they end.
            if ((!passesSamples && hasFormat) || header.lengthOpen || !skip(samples)) {
                header.isFormatPastSamples = !hasFormat;
                return header;
            }
            hasPassedSamples = true;
            place += samples;
            continue;
        }
        if (id == "ds64" && isLong && size >= kLongSizesBytes) {
            // With the count of frames, which the count's own chunk gives as all ones.
            std::array<uint8_t, kLongSizesBytes + 8> sizes = {};
            const int64_t sized = size >= std::ssize(sizes) ? std::ssize(sizes) : kLongSizesBytes;
            if (read(sizes.data(), sized) != sized || !skip(padded - sized))
                return header;
            longSamplesSize = ReadSize64(sizes.data() + 8);
            parts.longCount = sized > kLongSizesBytes ? ReadSize64(sizes.data() + kLongSizesBytes) : kOpenSize;
            if (longSamplesSize == 0)
                zeroLongSizePlace = place + 8;
            place += padded;
            continue;
        }
        // The format and the count of frames are kept whole, to be laid out anew. Of two formats, the first counts.
        if (id == "fmt " && size >= kFormatBytes && !hasFormat) {
            std::vector<uint8_t> format(kFormatBytes);
            if (read(format.data(), kFormatBytes) != kFormatBytes)
                return header;
            blockBytes = ReadSize16(format.data() + kBlockBytesPlace, bigEndian);
            const bool isKept = size <= Bounds::kMaxWaveFormatBytes;
            const int64_t rest = int64_t{size} - kFormatBytes;
            format.resize(isKept ? size : 0);
            if (isKept ? read(format.data() + kFormatBytes, rest) != rest : !skip(rest))
                return header;
            header.blockBytes = header.samplesPlace >= 0 ? blockBytes : header.blockBytes;
            hasFormat = true;
            parts.format = std::move(format);
            place += padded;
            continue;
        }
        if (id == "fact" && parts.count.empty() && size >= kCountBytes && size <= Bounds::kMaxWaveFormatBytes) {
            parts.count.resize(size);
            if (read(parts.count.data(), size) != int64_t{size})
                return header;
            place += padded;
            continue;
        }
        std::array<char, kListTypeBytes> type = {};
        if (id != "LIST" || size < kListTypeBytes || size > Bounds::kMaxWaveTextBytes ||
            read(type.data(), kListTypeBytes) != kListTypeBytes) {
            // After the samples, a chunk that runs past the bytes ends the file inside it: libsndfile's walk does not
            // pass over it as this one would, and may meet a cut chunk's header inside it.
            if (!skip(padded)) {
                header.endsInHeader = header.endsInHeader || hasPassedSamples;
                return header;
            }
            place += padded;
            continue;
        }
        std::string list(static_cast<size_t>(padded - kListTypeBytes), '\0');
        if (read(list.data(), std::ssize(list)) != std::ssize(list))
            return header;
        place += padded;
        if (std::string_view(type.data(), kListTypeBytes) == "INFO")
            ReadTexts(list, bigEndian, header);
    }
    return header;
}

} // namespace

SWaveHeader ReadWaveHeader(const ReadBytes& read, const SkipBytes& skip, bool passesSamples) {
    SWaveHeader header;
    std::array<uint8_t, 12> start = {};
    if (read(start.data(), std::ssize(start)) != std::ssize(start))
        return header;
    const std::string_view form(reinterpret_cast<const char*>(start.data()), 4);
    if (form == "riff" && std::memcmp(start.data() + 4, kRiffRest, 12 - 4) == 0)
        return ReadWave64Header(read, skip, start, true);
    if (form == "FORM" &&
        (std::memcmp(start.data() + 8, "AIFF", 4) == 0 || std::memcmp(start.data() + 8, "AIFC", 4) == 0))
        return ReadAiffHeader(read, skip, ReadSize(start.data() + 4, true), passesSamples);
    if (form == "caff")
        return ReadCafHeader(read, skip, start, true);
    const bool isShort = form == "RIFF" || form == "RIFX";
    if ((!isShort && form != "RF64" && form != "BW64") || std::memcmp(start.data() + 8, "WAVE", 4) != 0)
        return header;
    SRelaidParts parts;
    header = ReadRiffHeader(read, skip, start, passesSamples, parts);
    // libsndfile takes the samples only after the format, and every chunk before them with its pad byte; and it reads
    // a long form only of single samples, so one of blocks gets a short form's header where its samples fit one.
    if (header.samplesPlace < 0 || parts.format.empty() || header.isFormatPastSamples || !parts.fitsShortForm)
        return header;
    if (!isShort && IsBlockCoded(parts.format)) {
        // Its count is all ones, which a short form's reader takes for one, and the count of sizes gives it.
        if (parts.count.size() == kCountBytes && ReadSize(parts.count.data(), false) == kOpenSize) {
            parts.count.clear();
            for (int index = 0; index < kCountBytes && parts.longCount < kOpenSize; ++index)
                parts.count.push_back(static_cast<uint8_t>(parts.longCount >> (8 * index)));
        }
        LayOutAnew("RIFF", false, parts, header.samplesPlace, header);
    } else if (isShort && (parts.isFormatAfterSamples || parts.isPadMissing))
        LayOutAnew(form, form == "RIFX", parts, header.samplesPlace, header);
    return header;
}

} // namespace Quarx::HostApp
