#pragma once

#include "host-app/session/AudioTags.h"
#include "host-app/session/BlockLength.h"
#include "host-app/session/SampleFormat.h"
#include "host-app/session/WaveHeader.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

struct sf_private_tag;
struct SF_INFO;
struct SF_VIRTUAL_IO;

namespace Quarx::HostApp {

class CFileReadStream;
class CForwardStream;
class COggChainWatch;
class COggFlacStream;
class CRelaidFile;

/// [any] The float that the plug-in is given for a sample that a double holds: the double rounded, and a finite one
/// beyond the floats' range the loudest float of its sign, which a plug-in reads as the loud sample that it is, where
/// an infinity would be no sample at all.
float RoundToFloat(double sample);

/// An audio file open for reading, in order, a block at a time. The file is opened once, and everything comes from
/// that one handle. The length that the header gives is only a hint: the file ends where the decoder says its samples
/// end, or fails, the same on the disk as through a pipe. Failures throw `std::runtime_error` naming the file.
class CAudioFileReader {
public:
    /// How messages and windows name the file that "-" stands for.
    static constexpr const char* kStandardInputName = "standard input";

    /// Reads the first samples already, so that a file without a frame is refused as well as one that is not audio.
    /// The path "-" is standard input.
    explicit CAudioFileReader(const std::string& path);
    ~CAudioFileReader();
    CAudioFileReader(const CAudioFileReader&) = delete;
    CAudioFileReader& operator=(const CAudioFileReader&) = delete;

    const std::string& GetPath() const { return m_path; }
    int32_t GetSampleRate() const { return m_sampleRate; }
    int GetChannelCount() const { return m_channelCount; }
    ESampleFormat GetSampleFormat() const { return m_sampleFormat; }

    const SAudioTags& GetTags() const { return m_tags; }

    /// As the header gives it, which the file need not hold; negative when the header leaves it open.
    int64_t GetClaimedFrames() const { return m_claimedFrames; }

    /// Reads the next frames into one buffer a channel, each `frames` long, and answers how many it read: fewer only
    /// at the end of the file.
    int64_t Read(std::span<float* const> channels, int64_t frames);

    /// The same, and each sample also exactly as the file holds it, as a fraction of full scale, into `exact`: one
    /// buffer a channel where `FitsInFloat` is false for the format, none where it is true.
    int64_t Read(std::span<float* const> channels, std::span<double* const> exact, int64_t frames);

    /// The frames that reading has answered so far.
    int64_t GetFramesRead() const { return m_framesRead; }

    /// True once the decoder has said that the samples end, or failed, and every frame has been read.
    bool HasEnded() const { return m_hasEnded && m_bufferStart == m_bufferEnd; }

    /// Once it has ended, where and why it ended otherwise than its header said: cut short, damaged, or longer; or
    /// nothing when it ended as its header said, or the header left the length open.
    std::string DescribeEnd() const;

private:
    /// One of them, in the kind of sample that the file's format reads exactly.
    using Buffer = std::variant<std::vector<int16_t>, std::vector<int32_t>, std::vector<float>, std::vector<double>>;

    static Buffer MakeBuffer(ESampleFormat format, size_t samples);
    void Open();
    /// Opens the library on a regular file of that many bytes, or on a stream, and answers what the file's chunks
    /// say that the library does not pass on whole.
    SWaveHeader OpenFile(int descriptor, int64_t bytes, SF_INFO& info);
    SWaveHeader OpenStream(int descriptor, SF_INFO& info);
    /// Opens the library on the FLAC stream that the Ogg pages of `source` carry.
    void OpenOggFlac(ReadBytes source, SF_INFO& info);
    /// Throws for a CAF file that the library refused: what it does not decode, or else damage.
    [[noreturn]] void RefuseCaf() const;
    /// Takes what its pages tell of damage, loss, and another stream after it.
    void TakeOggFlacState();
    /// Opens the library through `calls` on the stream, or on a file laid out anew over them, see `CRelaidFile`.
    void OpenLibrary(SF_VIRTUAL_IO& calls, void* stream, const SWaveHeader& wave, SF_INFO& info);
    /// Takes the next frames from the library into the buffer.
    template <typename Sample>
    void Fill(std::vector<Sample>& buffer);
    template <typename Sample>
    int64_t ReadThrough(std::vector<Sample>& buffer, std::span<float* const> channels, std::span<double* const> exact,
                        int64_t frames);
    /// Takes what the library's log adds of damage and loss, which its decoder of Ogg pages says nowhere else.
    void ReadLog();
    /// Takes a block-coded file's count of frames for that of its blocks, where it is fewer than they hold.
    void CountWholeBlocks(const SWaveHeader& wave);
    /// Ends a block-coded file's samples with the last whole block that it holds, once a read came to its end.
    void EndAtTheLastWholeBlock();
    /// Throws for a failure of the file or the stream, and `Check` for the library's as well.
    void CheckStream() const;
    void Check() const;

    std::string m_path;
    /// Where the library reads from: a regular file through a buffer, or else a forward stream. Closed after the
    /// library.
    std::unique_ptr<CFileReadStream> m_stream;
    std::unique_ptr<CForwardStream> m_forwardStream;
    /// Between the library and the stream, for FLAC in Ogg.
    std::unique_ptr<COggFlacStream> m_oggFlac;
    /// What follows the pages of an Ogg stream of a pipe, which the forward stream owns; or null.
    const COggChainWatch* m_oggChain = nullptr;
    /// Whether an Ogg file's first stream ends with its last page.
    bool m_hasOggLastPage = false;
    /// The frames that an MPEG stream's counting header gives, or -1.
    int64_t m_countedMpegFrames = -1;
    /// The frames that a CAF file's table of ALAC packets counts, or -1.
    int64_t m_alacFrames = -1;
    /// A CAF file's encoding, as its description gives it, if it gives it; or nothing for another file.
    std::optional<std::string> m_cafEncoding;
    /// The frames that the last page of FLAC in an Ogg file counts, or -1.
    int64_t m_oggFlacFrames = -1;
    /// Where the library reads a wave file whose chunks it would refuse as they lie; over the stream.
    std::unique_ptr<CRelaidFile> m_relaidFile;
    std::unique_ptr<sf_private_tag, int (*)(sf_private_tag*)> m_file;
    int32_t m_sampleRate = 0;
    int m_channelCount = 0;
    ESampleFormat m_sampleFormat = ESampleFormat::kFloat;
    int64_t m_claimedFrames = -1;
    /// Whether the header leaves the length open, as a writer into a pipe leaves it.
    bool m_isLengthOpen = false;
    /// What the file's length holds, where its container tells that apart from the header's length; or -1.
    int64_t m_heldFrames = -1;
    SAudioTags m_tags;
    Buffer m_buffer;
    /// The frames of the buffer from the library that are not read yet.
    int64_t m_bufferStart = 0;
    int64_t m_bufferEnd = 0;
    int64_t m_framesRead = 0;
    /// Taken from the library, which a count of the file's may end before the library would.
    int64_t m_framesDecoded = 0;
    SBlockLength m_blockLength;
    /// A count of frames that the file's blocks hold more than, see `CountWholeBlocks`; or -1.
    int64_t m_miscountedFrames = -1;
    /// Where the samples end that the file counts or its header gives, which the library reads past; or -1.
    int64_t m_endFrames = -1;
    /// The frames of a Sun header's length that the library reads none of; or -1.
    int64_t m_longSunFrames = -1;
    /// Of a voice file, the length that the library is given, see `FindVocLength`; or -1.
    int64_t m_vocBytes = -1;
    /// Where the samples start in the file and the bytes of a block of them, where the header tells; or -1 and 0.
    int64_t m_samplesPlace = -1;
    int64_t m_blockBytes = 0;
    /// Where another file follows the samples, at which the file ends; or -1.
    int64_t m_nextFilePlace = -1;
    /// The frames of the whole blocks that the file holds, once a read came to its end; or -1.
    int64_t m_wholeBlockFrames = -1;
    bool m_hasEnded = false;
    /// Why the decoder failed, which ended the file.
    std::string m_damage;
    /// libsndfile's kind of container.
    int m_majorFormat = 0;
    /// For each channel given, the decoder's that it is, where the two orders differ (ALAC's); or empty.
    std::vector<int> m_channelOrder;
    /// Whether a decoder that passes over damage did, as its log tells.
    bool m_isDamaged = false;
    /// Whether the decoder's log tells that the stream ended before its last page.
    bool m_isCutShort = false;
    /// Of the library's log, already read.
    size_t m_loggedBytes = 0;
};

} // namespace Quarx::HostApp
