#include "host-app/session/AudioFileReader.h"

#include "host-app/session/HostBounds.h"

#include "host-app/session/BlockLength.h"
#include "host-app/session/CafDescription.h"
#include "host-app/session/FileReadStream.h"
#include "host-app/session/ForwardStream.h"
#include "host-app/session/MpegHeader.h"
#include "host-app/session/OggChainWatch.h"
#include "host-app/session/OggFlacStream.h"
#include "host-app/session/OggPage.h"
#include "host-app/session/Options.h"
#include "host-app/session/RelaidFile.h"
#include "host-app/session/SecondsText.h"
#include "host-app/session/SoundFileFailure.h"
#include "host-app/session/SunHeader.h"
#include "host-app/session/VocHeader.h"
#include "host-app/session/WaveHeader.h"
#include "platform/system/InstructionSet.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <immintrin.h>
#include <limits>
#include <sndfile.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace Quarx::HostApp {
namespace {

/// What a pipe is asked for at once: playing starts once that much has come.
constexpr int64_t kFramesPerPipeTransfer = 4096;
/// What a regular file is asked for at once, which it has at hand: fewer calls to the system.
constexpr int64_t kFramesPerFileTransfer = 16384;

/// A wave file whose writer left its length open has no end but the stream's, and another may start among its samples.
bool IsWatchedForNextFile(const SWaveHeader& wave) {
    return wave.isWave && wave.lengthOpen && wave.samplesPlace >= 0 && wave.blockBytes > 0 &&
           wave.repeatedHeaderBytes == 0;
}

/// How the library's log tells of Ogg pages that were damaged or lost, which its decoder passes over without failing,
/// and of a stream that ends before its last page.
constexpr std::string_view kOggDamage[] = {"Ogg : Skipped ", "Ogg : Warning, libogg reports a hole"};
constexpr std::string_view kOggCutShort = "Ogg : File ended unexpectedly";

/// Of the library's log, which it keeps shorter.
constexpr size_t kLogBytes = 16384;
/// Bytes of a stream read at once to see whether it ends within what it keeps.
constexpr size_t kPeekedBytes = 4096;

/// What the library makes of a 16-bit sample: the exact quotient.
constexpr float kShortScale = 1.0f / 32768;

/// The library gives the other integers at the top of 32 bits, whatever their width.
constexpr double kIntegerScale = 1.0 / 2147483648.0;

// The library's calls on a pipe or a device, through the forward stream behind `data`. Its length is the longest
// that there is, as for a regular file: the samples end where the stream does.

sf_count_t GetStreamLength(void*) {
    return SF_COUNT_MAX;
}

sf_count_t SeekStream(sf_count_t offset, int whence, void* data) {
    auto* const stream = static_cast<CForwardStream*>(data);
    if (whence == SEEK_CUR)
        offset += stream->Tell();
    return whence == SEEK_END ? -1 : stream->Seek(offset);
}

sf_count_t ReadStream(void* bytes, sf_count_t count, void* data) {
    return static_cast<CForwardStream*>(data)->Read(bytes, count);
}

sf_count_t TellStream(void* data) {
    return static_cast<CForwardStream*>(data)->Tell();
}

/// Where the stream is known to end, as it is once it ended within what it keeps for going back.
sf_count_t GetEndedStreamLength(void* data) {
    const int64_t end = static_cast<CForwardStream*>(data)->GetEndSeen();
    return end < 0 ? SF_COUNT_MAX : end;
}

/// No length, for a stream that starts with an MPEG frame, see `StartsWithMpegFrame`.
sf_count_t GetNoLength(void*) {
    return 0;
}

SF_VIRTUAL_IO forwardStream = {GetStreamLength, SeekStream, ReadStream, nullptr, TellStream};
SF_VIRTUAL_IO endedForwardStream = {GetEndedStreamLength, SeekStream, ReadStream, nullptr, TellStream};
SF_VIRTUAL_IO unmeasuredForwardStream = {GetNoLength, SeekStream, ReadStream, nullptr, TellStream};

float ToFloat(int16_t sample) {
    return static_cast<float>(sample) * kShortScale;
}

float ToFloat(int32_t sample) {
    return static_cast<float>(static_cast<double>(sample) * kIntegerScale);
}

float ToFloat(float sample) {
    return sample;
}

float ToFloat(double sample) {
    return RoundToFloat(sample);
}

template <typename Sample>
double ToExact(Sample sample) {
    if constexpr (std::is_integral_v<Sample>)
        return static_cast<double>(sample) * kIntegerScale;
    else
        return sample;
}

sf_count_t ReadFrames(SNDFILE* file, int16_t* frames, sf_count_t count) {
    return sf_readf_short(file, frames, count);
}

sf_count_t ReadFrames(SNDFILE* file, int32_t* frames, sf_count_t count) {
    return sf_readf_int(file, frames, count);
}

sf_count_t ReadFrames(SNDFILE* file, float* frames, sf_count_t count) {
    return sf_readf_float(file, frames, count);
}

sf_count_t ReadFrames(SNDFILE* file, double* frames, sf_count_t count) {
    return sf_readf_double(file, frames, count);
}

/// Stereo frames from `frame` to `end`. The buffers never overlap the frames, which lets the compiler convert and move
/// several samples at a time.
template <typename Sample>
void SplitStereo(const Sample* __restrict frames, int64_t frame, int64_t end, float* __restrict left,
                 float* __restrict right) {
    for (; frame < end; ++frame) {
        left[frame] = ToFloat(frames[2 * frame]);
        right[frame] = ToFloat(frames[2 * frame + 1]);
    }
}

/// 16-bit stereo frames, eight at a time, on processors with wide vectors: each 32-bit lane holds a frame, its left
/// sample in the low half. Converted and scaled as `ToFloat` does, exactly. Answers the frames done.
[[gnu::target("avx2")]] int64_t SplitStereoWide(const int16_t* frames, int64_t length, float* left, float* right) {
    const __m256 scale = _mm256_set1_ps(kShortScale);
    int64_t frame = 0;
    for (; frame + 8 <= length; frame += 8) {
        const __m256i pairs = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(frames + 2 * frame));
        const __m256i lefts = _mm256_srai_epi32(_mm256_slli_epi32(pairs, 16), 16);
        const __m256i rights = _mm256_srai_epi32(pairs, 16);
        _mm256_storeu_ps(left + frame, _mm256_cvtepi32_ps(lefts) * scale);
        _mm256_storeu_ps(right + frame, _mm256_cvtepi32_ps(rights) * scale);
    }
    return frame;
}

/// Splits frames of `count` samples into one buffer a channel as floats, from `offset` on.
template <typename Sample>
void Deinterleave(const Sample* frames, int count, int64_t length, std::span<float* const> channels, int64_t offset) {
    if (count == 2) {
        // Runs of a fixed length, which the compiler turns into vector instructions whole.
        constexpr int64_t kRun = 16;
        int64_t done = 0;
        if constexpr (std::is_same_v<Sample, int16_t>) {
            if (Platform::GetChosenInstructionSet() == Platform::EInstructionSet::kAvx2)
                done = SplitStereoWide(frames, length, channels[0] + offset, channels[1] + offset);
        }
        for (; done + kRun <= length; done += kRun)
            SplitStereo(frames, done, done + kRun, channels[0] + offset, channels[1] + offset);
        SplitStereo(frames, done, length, channels[0] + offset, channels[1] + offset);
        return;
    }
    for (int channel = 0; channel < count; ++channel) {
        float* __restrict const samples = channels[channel] + offset;
        for (int64_t frame = 0; frame < length; ++frame)
            samples[frame] = ToFloat(frames[frame * count + channel]);
    }
}

template <typename Sample>
void DeinterleaveExact(const Sample* frames, int count, int64_t length, std::span<double* const> channels,
                       int64_t offset) {
    for (int channel = 0; channel < count; ++channel) {
        double* const samples = channels[channel] + offset;
        for (int64_t frame = 0; frame < length; ++frame)
            samples[frame] = ToExact(frames[frame * count + channel]);
    }
}

/// Where libsndfile wrote a file's header again before its samples, it wrote it once more after them: the file ends
/// before that last one, where it starts as the file does, and its `length` allows. Back to its start.
void EndBeforeLastHeader(CFileReadStream& stream, int64_t length, int64_t headerBytes) {
    std::array<char, 4> form = {};
    std::array<char, 4> last = {};
    const bool endsWithHeader = headerBytes > 0 && length >= 2 * headerBytes && stream.Seek(0, SEEK_SET) == 0 &&
                                stream.Read(form.data(), std::ssize(form)) == std::ssize(form) &&
                                stream.Seek(length - headerBytes, SEEK_SET) >= 0 &&
                                stream.Read(last.data(), std::ssize(last)) == std::ssize(last) && form == last;
    if (endsWithHeader)
        stream.EndAt(length - headerBytes);
    stream.Seek(0, SEEK_SET);
}

/// Over the whole file, and back to its start.
SWaveHeader PeekWaveHeader(CFileReadStream& stream, int64_t& countedMpegFrames, SAlacPacketTable& alacTable) {
    const ReadBytes read = [&](void* bytes, int64_t count) { return stream.Read(bytes, count); };
    // A chunk that claims to run past the end is no chunk that can be passed over, as for a pipe.
    const int64_t length = stream.GetLength();
    const SkipBytes skip = [&](int64_t count) {
        return (length < 0 || count <= length - stream.Tell()) && stream.Seek(count, SEEK_CUR) >= 0;
    };
    SWaveHeader header = ReadWaveHeader(read, skip, true);
    stream.Seek(0, SEEK_SET);
    header.isLengthGuessed = IsMpegLengthGuessed(read, skip);
    stream.Seek(0, SEEK_SET);
    countedMpegFrames = CountMpegFrames(read, skip);
    stream.Seek(0, SEEK_SET);
    header.isMpegFirst = StartsWithMpegFrame(read);
    stream.Seek(0, SEEK_SET);
    if (const std::optional<SWaveHeader::SOverwrite> flags = FindAlacFlags(read, skip))
        header.overwrites.push_back(*flags);
    stream.Seek(0, SEEK_SET);
    alacTable = ReadAlacPacketTable(read, skip);
    for (const auto& [place, bytes] : header.overwrites)
        stream.Overwrite(place, bytes);
    stream.Seek(0, SEEK_SET);
    return header;
}

/// Encodings whose block holds one frame: a sample of each channel.
constexpr int kFrameEncodings[] = {SF_FORMAT_PCM_S8, SF_FORMAT_PCM_U8, SF_FORMAT_PCM_16,
                                   SF_FORMAT_PCM_24, SF_FORMAT_PCM_32, SF_FORMAT_FLOAT,
                                   SF_FORMAT_DOUBLE, SF_FORMAT_ULAW,   SF_FORMAT_ALAW};

/// The frames that a 64-bit wave file's header gives, which libsndfile takes to run to the end of the file where its
/// length is left open, chunks after them too; or -1 where it does not tell them, or gives more than is taken.
int64_t CountWave64Frames(int format, int channelCount, const SWaveHeader& wave) {
    const bool isFramed = std::ranges::find(kFrameEncodings, format & SF_FORMAT_SUBMASK) != std::end(kFrameEncodings);
    if ((format & SF_FORMAT_TYPEMASK) != SF_FORMAT_W64 || !isFramed || wave.samplesBytes < 0 || wave.blockBytes <= 0 ||
        wave.blockBytes % channelCount != 0)
        return -1;
    const int64_t frames = wave.samplesBytes / wave.blockBytes;
    return frames > Bounds::kMaxClaimedFrames ? -1 : frames;
}

/// A Sun header's length of 2 GiB or more, which libsndfile reads none of, becomes an open one, and reads end where it
/// said: answers the frames that it gave, or -1.
template <typename Stream>
int64_t OpenLongSunSize(Stream& stream) {
    const int64_t frames = CountLongSunFrames([&](void* bytes, int64_t count) { return stream.Read(bytes, count); });
    if constexpr (std::is_same_v<Stream, CFileReadStream>)
        stream.Seek(0, SEEK_SET);
    else
        stream.Seek(0);
    if (frames >= 0)
        stream.Overwrite(kSunSizePlace, std::array<uint8_t, 4>{0xFF, 0xFF, 0xFF, 0xFF});
    return frames;
}

/// Reads on within what the stream keeps for going back, to see whether it ends there, and back to its start.
void ReadToTheEndKept(CForwardStream& stream) {
    std::array<uint8_t, kPeekedBytes> bytes = {};
    while (stream.GetEndSeen() < 0 && stream.Tell() + std::ssize(bytes) <= Bounds::kMaxRewindBytes &&
           stream.Read(bytes.data(), std::ssize(bytes)) == std::ssize(bytes)) {
    }
    stream.Seek(0);
}

/// Within what the stream keeps for going back, as far as the library's walk goes, and back to its start.
SWaveHeader PeekWaveHeader(CForwardStream& stream, int64_t& countedMpegFrames, SAlacPacketTable& alacTable) {
    const auto isKept = [&](int64_t count, int64_t end) { return count <= end - stream.Tell(); };
    const ReadBytes read = [&](void* bytes, int64_t count) {
        return isKept(count, stream.GetReadKeptEnd()) ? stream.Read(bytes, count) : 0;
    };
    const SkipBytes skip = [&](int64_t count) {
        return isKept(count, Bounds::kMaxSkippedBytes) && stream.Seek(stream.Tell() + count) >= 0;
    };
    SWaveHeader header = ReadWaveHeader(read, skip, true);
    stream.Seek(0);
    header.isLengthGuessed = IsMpegLengthGuessed(read, skip);
    stream.Seek(0);
    countedMpegFrames = CountMpegFrames(read, skip);
    stream.Seek(0);
    header.isMpegFirst = StartsWithMpegFrame(read);
    stream.Seek(0);
    if (const std::optional<SWaveHeader::SOverwrite> flags = FindAlacFlags(read, skip))
        header.overwrites.push_back(*flags);
    stream.Seek(0);
    alacTable = ReadAlacPacketTable(read, skip);
    for (const auto& [place, bytes] : header.overwrites)
        stream.Overwrite(place, bytes);
    stream.Seek(0);
    return header;
}

} // namespace

float RoundToFloat(double sample) {
    constexpr double kLoudest = std::numeric_limits<float>::max();
    return static_cast<float>(std::isfinite(sample) ? std::clamp(sample, -kLoudest, kLoudest) : sample);
}

CAudioFileReader::CAudioFileReader(const std::string& path) : m_path(path), m_file(nullptr, sf_close) {
    Open();
    std::visit([this](auto& buffer) { Fill(buffer); }, m_buffer);
    // A decoder that fails in the first read may have given frames before it, which play.
    if (m_bufferEnd > 0)
        return;
    if (m_hasEnded && !m_damage.empty())
        throw std::runtime_error("cannot read " + m_path + ": it is damaged, and none of its audio can be decoded (" +
                                 m_damage + ")");
    // A header that leaves the length open claims no frame that could be missing.
    const bool isCut = m_claimedFrames != 0 && !(m_isLengthOpen && !m_isCutShort && !m_isDamaged);
    if (m_hasEnded && isCut)
        throw std::runtime_error("cannot read " + m_path +
                                 ": it is damaged or cut short, and none of its audio can be decoded");
    if (m_hasEnded)
        throw std::runtime_error("cannot read " + m_path + ": it holds no audio");
}

CAudioFileReader::~CAudioFileReader() = default;

CAudioFileReader::Buffer CAudioFileReader::MakeBuffer(ESampleFormat format, size_t samples) {
    switch (format) {
    case ESampleFormat::kInteger16:
        return std::vector<int16_t>(samples);
    case ESampleFormat::kFloat:
        return std::vector<float>(samples);
    case ESampleFormat::kDouble:
        return std::vector<double>(samples);
    default:
        return std::vector<int32_t>(samples);
    }
}

void CAudioFileReader::Open() {
    const bool isStandardInput = m_path == kStandardStream;
    if (isStandardInput)
        m_path = kStandardInputName;
    // The reader closes what it opened; standard input stays open for the process.
    const int descriptor =
        isStandardInput ? fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0) : open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        throw std::runtime_error("cannot read " + m_path + ": " + std::strerror(errno));
    struct stat status = {};
    SF_INFO info = {};
    const bool isRegular = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    const SWaveHeader wave = isRegular ? OpenFile(descriptor, status.st_size, info) : OpenStream(descriptor, info);
    CheckStream();
    if (!m_file && m_cafEncoding)
        RefuseCaf();
    // The library takes an MPEG stream without a frame for no file at all.
    if (!m_file && m_countedMpegFrames == 0)
        throw std::runtime_error("cannot read " + m_path + ": it holds no audio");
    Check();
    if (info.channels < 1)
        throw std::runtime_error("cannot read " + m_path + ": it holds no audio");
    m_sampleRate = info.samplerate;
    m_channelCount = info.channels;
    m_sampleFormat = FindSampleFormat(info.format);
    m_majorFormat = info.format & SF_FORMAT_TYPEMASK;
    if (const int coding = info.format & SF_FORMAT_SUBMASK; coding == SF_FORMAT_ALAC_16 ||
                                                            coding == SF_FORMAT_ALAC_20 ||
                                                            coding == SF_FORMAT_ALAC_24 || coding == SF_FORMAT_ALAC_32)
        m_channelOrder = FindAlacChannelOrder(m_channelCount);
    // FLAC in Ogg is written without its length, which only its last page gives.
    if (m_oggFlac && (info.frames <= 0 || info.frames == SF_COUNT_MAX))
        info.frames = m_oggFlacFrames;
    // Where the header gives no length, the library counts the longest there is.
    m_isLengthOpen = wave.lengthOpen || info.frames > Bounds::kMaxClaimedFrames;
    m_claimedFrames = info.frames > Bounds::kMaxClaimedFrames || wave.lengthOpen ||
                              (m_majorFormat == SF_FORMAT_MPEG && wave.isLengthGuessed)
                          ? -1
                          : info.frames;
    // An Ogg file without the page that ends it gives the length of the pages that it holds, which need not be all.
    if (m_majorFormat == SF_FORMAT_OGG && m_stream && !m_hasOggLastPage && m_claimedFrames == 0)
        m_claimedFrames = -1;
    // The padding of the last block is not the file's: it ends where it counts its frames to end.
    m_blockLength = SBlockLength::Find(m_file.get(), info.format);
    CountWholeBlocks(wave);
    if (m_blockLength.countedFrames >= 0 && m_blockLength.countedFrames <= m_claimedFrames)
        m_claimedFrames = m_blockLength.countedFrames;
    m_endFrames = m_blockLength.countedFrames;
    if (m_longSunFrames >= 0)
        m_claimedFrames = m_endFrames = m_longSunFrames;
    if (const int64_t frames = CountWave64Frames(info.format, m_channelCount, wave); frames >= 0)
        m_claimedFrames = m_endFrames = frames;
    m_samplesPlace = wave.samplesPlace;
    m_blockBytes = wave.blockBytes;
    m_nextFilePlace = wave.nextFilePlace;
    if (m_forwardStream)
        m_forwardStream->ForgetEnd();
    else
        m_stream->ForgetEnd();
    m_tags = ReadAudioTags(m_file.get(), m_channelCount, wave.texts);
    const int64_t frames = m_stream ? kFramesPerFileTransfer : kFramesPerPipeTransfer;
    m_buffer = MakeBuffer(m_sampleFormat, Bounds::GetFramesPerTransfer(frames, m_channelCount) * m_channelCount);
}

SWaveHeader CAudioFileReader::OpenFile(int descriptor, int64_t bytes, SF_INFO& info) {
    m_stream = std::make_unique<CFileReadStream>(descriptor);
    SAlacPacketTable alacTable;
    SWaveHeader wave = PeekWaveHeader(*m_stream, m_countedMpegFrames, alacTable);
    m_alacFrames = alacTable.frames;
    if (!alacTable.isWhole)
        throw std::runtime_error("cannot read " + m_path +
                                 ": it is damaged or cut short: its table of packets runs past " + "its end or " +
                                 std::to_string(Bounds::kMaxAlacPacketTableBytes) + " bytes");
    if (wave.nextFilePlace >= 0)
        m_stream->EndAt(wave.nextFilePlace);
    else if (IsWatchedForNextFile(wave))
        m_stream->WatchForNextFile(wave.samplesPlace, wave.blockBytes);
    EndBeforeLastHeader(*m_stream, bytes, wave.repeatedHeaderBytes);
    m_heldFrames = CountSunFrames([&](void* into, int64_t count) { return m_stream->Read(into, count); }, bytes);
    m_stream->Seek(0, SEEK_SET);
    m_longSunFrames = OpenLongSunSize(*m_stream);
    m_vocBytes = FindVocLength([&](void* into, int64_t count) { return m_stream->Read(into, count); });
    m_stream->Seek(0, SEEK_SET);
    std::array<uint8_t, COggFlacStream::kPeekBytes> start = {};
    const std::span<const uint8_t> peeked(start.data(),
                                          std::max<int64_t>(m_stream->Read(start.data(), std::ssize(start)), 0));
    m_cafEncoding = ReadCafEncoding(peeked);
    const bool isOgg =
        std::string_view(reinterpret_cast<const char*>(peeked.data()), peeked.size()).starts_with(OggPage::kCapture);
    m_stream->Seek(0, SEEK_SET);
    if (COggFlacStream::StartsOggFlac(peeked)) {
        // Its length is the count of its last page, as for the other Ogg streams.
        std::vector<uint8_t> tail(static_cast<size_t>(std::min(bytes, COggFlacStream::kTailBytes)));
        if (m_stream->Seek(bytes - std::ssize(tail), SEEK_SET) >= 0)
            tail.resize(static_cast<size_t>(std::max<int64_t>(m_stream->Read(tail.data(), std::ssize(tail)), 0)));
        m_oggFlacFrames = COggFlacStream::FindLastGranule(peeked, tail);
        m_stream->Seek(0, SEEK_SET);
        OpenOggFlac([this](void* into, int64_t count) { return m_stream->Read(into, count); }, info);
        return wave;
    }
    if (isOgg && wave.nextFilePlace < 0) {
        const COggChainWatch::SFileEnd end = COggChainWatch::FindInFile(*m_stream, bytes);
        m_hasOggLastPage = end.hasLastPage;
        wave.nextFilePlace = end.nextStreamPlace;
        if (wave.nextFilePlace >= 0)
            m_stream->EndAt(wave.nextFilePlace);
        m_stream->Seek(0, SEEK_SET);
    }
    // Pages carry no length but their positions, the last of which ends the file's. A file that ends inside its
    // header is read to its end, where the library's walk over the chunks stops.
    const bool isMeasured = isOgg || wave.EndsWithinHeader();
    SF_VIRTUAL_IO& calls = isMeasured         ? CFileReadStream::GetMeasuredCalls()
                           : wave.isMpegFirst ? CFileReadStream::GetUnmeasuredCalls()
                                              : CFileReadStream::GetCalls();
    OpenLibrary(calls, m_stream.get(), wave, info);
    // Some decoders find no frame where the file's length is left open: IMA ADPCM in a 64-bit wave file, 24-bit
    // PAF. They get the file's length, as every other program gives it to them.
    if (!isMeasured && !wave.isMpegFirst && (!m_file || info.frames == 0)) {
        m_stream->Seek(0, SEEK_SET);
        OpenLibrary(CFileReadStream::GetMeasuredCalls(), m_stream.get(), wave, info);
    }
    return wave;
}

SWaveHeader CAudioFileReader::OpenStream(int descriptor, SF_INFO& info) {
    m_forwardStream = std::make_unique<CForwardStream>(descriptor);
    SAlacPacketTable alacTable;
    const SWaveHeader wave = PeekWaveHeader(*m_forwardStream, m_countedMpegFrames, alacTable);
    m_alacFrames = alacTable.frames;
    if (!alacTable.isWhole)
        throw std::runtime_error("cannot read " + m_path +
                                 ": it is damaged or cut short: its table of packets runs past " + "its end or " +
                                 std::to_string(Bounds::kMaxAlacPacketTableBytes) + " bytes");
    if (wave.nextFilePlace >= 0)
        m_forwardStream->EndAt(wave.nextFilePlace);
    else if (IsWatchedForNextFile(wave))
        m_forwardStream->WatchForNextFile(wave.samplesPlace, wave.blockBytes);
    if (wave.repeatedHeaderBytes > 0)
        m_forwardStream->DropTrailer(wave.repeatedHeaderBytes, wave.formStart);
    m_longSunFrames = OpenLongSunSize(*m_forwardStream);
    m_vocBytes = FindVocLength([&](void* into, int64_t count) { return m_forwardStream->Read(into, count); });
    m_forwardStream->Seek(0);
    std::array<uint8_t, COggFlacStream::kPeekBytes> start = {};
    const int64_t peeked = std::max<int64_t>(m_forwardStream->Read(start.data(), std::ssize(start)), 0);
    m_forwardStream->Seek(0);
    m_cafEncoding = ReadCafEncoding({start.data(), static_cast<size_t>(peeked)});
    if (COggFlacStream::StartsOggFlac({start.data(), static_cast<size_t>(peeked)})) {
        OpenOggFlac([this](void* into, int64_t count) { return m_forwardStream->Read(into, count); }, info);
        return wave;
    }
    if (std::string_view(reinterpret_cast<const char*>(start.data()), static_cast<size_t>(peeked))
            .starts_with(OggPage::kCapture)) {
        auto watch = std::make_unique<COggChainWatch>();
        m_oggChain = watch.get();
        m_forwardStream->Watch(std::move(watch));
    }
    // One that ends inside its header is read to that end, where the library's walk over the chunks stops. Where the
    // walk stopped at a chunk that runs past what it read, the stream may still end within what it keeps.
    if (wave.EndsWithinHeader())
        ReadToTheEndKept(*m_forwardStream);
    const bool hasEnded = wave.EndsWithinHeader() && m_forwardStream->GetEndSeen() >= 0;
    SF_VIRTUAL_IO* const calls = hasEnded           ? &endedForwardStream
                                 : wave.isMpegFirst ? &unmeasuredForwardStream
                                                    : &forwardStream;
    // A pipe passes samples that come before their format only within what it keeps.
    if (wave.isFormatPastSamples && !wave.lengthOpen)
        throw std::runtime_error("cannot read " + m_path + ": its samples come before their format, and a pipe keeps " +
                                 "only the first " + std::to_string(Bounds::kMaxSkippedBytes) +
                                 " bytes for coming back to them: name the file itself");
    OpenLibrary(*calls, m_forwardStream.get(), wave, info);
    // As for a regular file, a decoder that finds no frame gets the length, where the stream ends within what it
    // keeps.
    if (hasEnded || wave.isMpegFirst || (m_file && info.frames != 0))
        return wave;
    // The library may have looked past the samples' size, where the stream answers an end that it need not have.
    m_forwardStream->Seek(0);
    m_forwardStream->ForgetEnd();
    ReadToTheEndKept(*m_forwardStream);
    if (m_forwardStream->GetEndSeen() >= 0 && m_forwardStream->Seek(0) == 0)
        OpenLibrary(endedForwardStream, m_forwardStream.get(), wave, info);
    return wave;
}

void CAudioFileReader::OpenOggFlac(ReadBytes source, SF_INFO& info) {
    m_oggFlac = std::make_unique<COggFlacStream>(std::move(source));
    CheckStream();
    if (!m_oggFlac->HasMetadata())
        throw std::runtime_error("cannot read " + m_path + ": it is damaged (" + m_oggFlac->GetDamage() + ")");
    m_file.reset(sf_open_virtual(&COggFlacStream::GetCalls(), SFM_READ, &info, m_oggFlac.get()));
}

void CAudioFileReader::RefuseCaf() const {
    // ALAC of no frame, which the library refuses as it does a file whose packets are cut.
    if (m_alacFrames == 0)
        throw std::runtime_error("cannot read " + m_path + ": it holds no audio");
    if (sf_error(nullptr) == SF_ERR_UNSUPPORTED_ENCODING && !m_cafEncoding->empty())
        throw std::runtime_error("cannot read " + m_path + ": libsndfile does not decode its encoding, \"" +
                                 *m_cafEncoding + "\"");
    // The library's own words tell of its state, not of the file's.
    throw std::runtime_error("cannot read " + m_path +
                             ": it is damaged or cut short, and none of its audio can be decoded");
}

void CAudioFileReader::TakeOggFlacState() {
    m_isDamaged = m_isDamaged || m_oggFlac->IsDamaged();
    m_isCutShort = m_isCutShort || m_oggFlac->IsCutShort();
    if (m_nextFilePlace < 0)
        m_nextFilePlace = m_oggFlac->GetNextStreamPlace();
}

void CAudioFileReader::OpenLibrary(SF_VIRTUAL_IO& calls, void* stream, const SWaveHeader& wave, SF_INFO& info) {
    m_file.reset();
    info = {};
    if (!wave.relaidHeader.empty())
        m_relaidFile = std::make_unique<CRelaidFile>(calls, stream, wave.relaidHeader, wave.relaidSamplesPlace,
                                                     wave.relaidSamplesBytes);
    else if (m_vocBytes >= 0)
        m_relaidFile = std::make_unique<CRelaidFile>(calls, stream, std::vector<uint8_t>{}, 0, m_vocBytes);
    else {
        m_file.reset(sf_open_virtual(&calls, SFM_READ, &info, stream));
        return;
    }
    m_file.reset(sf_open_virtual(&CRelaidFile::GetCalls(), SFM_READ, &info, m_relaidFile.get()));
}

int64_t CAudioFileReader::Read(std::span<float* const> channels, int64_t frames) {
    return Read(channels, {}, frames);
}

int64_t CAudioFileReader::Read(std::span<float* const> channels, std::span<double* const> exact, int64_t frames) {
    return std::visit([&](auto& buffer) { return ReadThrough(buffer, channels, exact, frames); }, m_buffer);
}

template <typename Sample>
void CAudioFileReader::Fill(std::vector<Sample>& buffer) {
    m_bufferStart = 0;
    auto frames = static_cast<sf_count_t>(buffer.size()) / m_channelCount;
    if (m_endFrames >= 0)
        frames = std::min<sf_count_t>(frames, m_endFrames - m_framesDecoded);
    m_bufferEnd = frames > 0 ? std::max<sf_count_t>(ReadFrames(m_file.get(), buffer.data(), frames), 0) : 0;
    if (!m_channelOrder.empty()) {
        std::vector<Sample> coded(static_cast<size_t>(m_channelCount));
        for (Sample* frame = buffer.data(); frame < buffer.data() + m_bufferEnd * m_channelCount;
             frame += m_channelCount) {
            std::copy_n(frame, m_channelCount, coded.begin());
            for (int channel = 0; channel < m_channelCount; ++channel)
                frame[channel] = coded[static_cast<size_t>(m_channelOrder[static_cast<size_t>(channel)])];
        }
    }
    EndAtTheLastWholeBlock();
    m_framesDecoded += m_bufferEnd;
    CheckStream();
    if (m_nextFilePlace < 0)
        m_nextFilePlace = m_forwardStream ? m_forwardStream->GetNextFilePlace() : m_stream->GetNextFilePlace();
    if (m_majorFormat == SF_FORMAT_OGG)
        ReadLog();
    if (m_oggFlac)
        TakeOggFlacState();
    // A decoder that fails ends the file where it failed, after what it gave.
    if (sf_error(m_file.get()) != SF_ERR_NO_ERROR) {
        // Without the stream's length, the MPEG decoder fails on a last frame that the stream holds only part of:
        // the stream is cut short there, not damaged.
        const bool isCutMpegStream = m_majorFormat == SF_FORMAT_MPEG && m_forwardStream &&
                                     m_forwardStream->GetEndSeen() >= 0 && m_forwardStream->GetFailure().empty();
        if (!isCutMpegStream)
            m_damage = DescribeSoundFileFailure(m_file.get());
        m_hasEnded = true;
        return;
    }
    if (m_bufferEnd == 0 && m_oggFlac)
        m_damage = m_oggFlac->GetDamage();
    m_hasEnded = m_bufferEnd == 0;
}

template <typename Sample>
int64_t CAudioFileReader::ReadThrough(std::vector<Sample>& buffer, std::span<float* const> channels,
                                      std::span<double* const> exact, int64_t frames) {
    int64_t done = 0;
    while (done < frames && !HasEnded()) {
        if (m_bufferStart == m_bufferEnd) {
            Fill(buffer);
            continue;
        }
        const int64_t count = std::min(frames - done, m_bufferEnd - m_bufferStart);
        const Sample* const from = buffer.data() + m_bufferStart * m_channelCount;
        Deinterleave(from, m_channelCount, count, channels, done);
        if (!exact.empty())
            DeinterleaveExact(from, m_channelCount, count, exact, done);
        m_bufferStart += count;
        done += count;
    }
    m_framesRead += done;
    return done;
}

std::string CAudioFileReader::DescribeEnd() const {
    if (!HasEnded())
        return "";
    const std::string seconds = DescribeSeconds(static_cast<double>(m_framesRead) / m_sampleRate, 2);
    if (!m_damage.empty()) {
        return m_path + ": it is damaged after " + std::to_string(m_framesRead) + " frames (" + seconds +
               "): " + m_damage + "; what came before plays";
    }
    if (m_isDamaged) {
        // Where, the log does not tell: the decoder reads pages well ahead of the frames that it gives.
        const std::string lost = m_claimedFrames > m_framesRead
                                     ? std::to_string(m_claimedFrames - m_framesRead) + " of its " +
                                           std::to_string(m_claimedFrames) + " frames cannot be decoded"
                                     : "what cannot be decoded is left out";
        return m_path + ": it is damaged: " + lost + ", and the other " + std::to_string(m_framesRead) + " frames play";
    }
    // From a file the library counts the frames up to the last page that it holds, which is no proof of an end.
    // The library's log tells of a stream cut short also where it ends with its last page.
    const bool hasLastPage = m_hasOggLastPage || (m_oggChain && m_oggChain->HasLastPage());
    if (m_isCutShort && !hasLastPage && (m_claimedFrames < 0 || m_claimedFrames == m_framesRead))
        return m_path + ": it is cut short after " + std::to_string(m_framesRead) + " frames (" + seconds + ")";
    if (m_claimedFrames >= 0 && m_claimedFrames == m_framesRead && m_heldFrames > m_framesRead) {
        return m_path + ": its header gives " + std::to_string(m_claimedFrames) + " frames, but its length holds " +
               std::to_string(m_heldFrames) + ": only the frames that its header gives play";
    }
    if (m_blockLength.blockFrames > 1 && m_blockLength.countedFrames < 0) {
        return m_path + ": its encoding holds whole blocks of " + std::to_string(m_blockLength.blockFrames) +
               " frames, and it does not count them: up to " + std::to_string(m_blockLength.blockFrames - 1) +
               " frames of silence at its end may be padding";
    }
    if (m_miscountedFrames >= 0 && m_claimedFrames == m_framesRead)
        return m_path + ": it counts " + std::to_string(m_miscountedFrames) +
               " frames, fewer than its blocks hold: all " + std::to_string(m_framesRead) + " of theirs play";
    if (m_nextFilePlace >= 0 && (m_claimedFrames < 0 || m_claimedFrames == m_framesRead))
        return m_path + ": another file follows its samples from byte " + std::to_string(m_nextFilePlace) +
               " on, which does not play";
    if (m_claimedFrames < 0 || m_claimedFrames == m_framesRead)
        return "";
    return m_path + ": its header gives " + std::to_string(m_claimedFrames) + " frames, but it holds " +
           std::to_string(m_framesRead) + (m_framesRead < m_claimedFrames ? ": it is cut short after " + seconds : "");
}

void CAudioFileReader::ReadLog() {
    std::array<char, kLogBytes> log = {};
    sf_command(m_file.get(), SFC_GET_LOG_INFO, log.data(), static_cast<int>(log.size()));
    const std::string_view written(log.data());
    const std::string_view added = written.substr(std::min(m_loggedBytes, written.size()));
    m_loggedBytes = written.size();
    const auto says = [&](std::string_view text) { return added.find(text) != std::string_view::npos; };
    m_isDamaged = m_isDamaged || std::ranges::any_of(kOggDamage, says);
    m_isCutShort = m_isCutShort || says(kOggCutShort);
}

// A count that ends a whole block or more before the blocks that the header gives is not theirs, nor one of exactly
// their frames shared among the channels: libsndfile writes a 64-bit wave file's count of IMA ADPCM so, as half of
// the frames of a stereo one. Every block's frames play then.
void CAudioFileReader::CountWholeBlocks(const SWaveHeader& wave) {
    const int64_t blockFrames = m_blockLength.blockFrames;
    if (m_blockLength.countedFrames < 0 || blockFrames <= 0 || wave.samplesBytes <= 0 || wave.blockBytes <= 0)
        return;
    const int64_t blocks = wave.samplesBytes / wave.blockBytes + (wave.samplesBytes % wave.blockBytes != 0 ? 1 : 0);
    if (blocks > Bounds::kMaxClaimedFrames / blockFrames)
        return;
    const int64_t counted = m_blockLength.countedFrames;
    const bool isShared = m_channelCount > 1 && counted == blocks * blockFrames / m_channelCount;
    if (counted > (blocks - 1) * blockFrames && !isShared)
        return;
    m_miscountedFrames = m_blockLength.countedFrames;
    m_blockLength.countedFrames = blocks * blockFrames;
}

// The library decodes a block that the file holds only part of, and every block that its header counts after it, from
// the bytes that it does not get: zeros. So the samples end with the last whole block that the file holds.
void CAudioFileReader::EndAtTheLastWholeBlock() {
    if (m_blockLength.blockFrames <= 0 || m_samplesPlace < 0 || m_blockBytes <= 0)
        return;
    const int64_t end = m_forwardStream ? m_forwardStream->GetEndSeen() : m_stream->GetEndSeen();
    if (end >= 0 && m_wholeBlockFrames < 0)
        m_wholeBlockFrames = std::max<int64_t>(end - m_samplesPlace, 0) / m_blockBytes * m_blockLength.blockFrames;
    if (m_wholeBlockFrames >= 0)
        m_bufferEnd = std::clamp<int64_t>(m_wholeBlockFrames - m_framesDecoded, 0, m_bufferEnd);
}

void CAudioFileReader::CheckStream() const {
    // A failed read comes first, as the library takes it for the end of the samples or for a file of no format.
    const std::string failure = m_forwardStream ? m_forwardStream->GetFailure() : m_stream->GetFailure();
    if (!failure.empty())
        throw std::runtime_error("cannot read " + m_path + ": " + failure);
}

void CAudioFileReader::Check() const {
    CheckStream();
    if (!m_file || sf_error(m_file.get()) != SF_ERR_NO_ERROR)
        throw std::runtime_error("cannot read " + m_path + ": " + DescribeSoundFileFailure(m_file.get()));
}

} // namespace Quarx::HostApp
