#pragma once

#include "host-app/session/AudioTags.h"
#include "host-app/session/SampleFormat.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

struct sf_private_tag;
struct SF_INFO;
struct SF_VIRTUAL_IO;

namespace Quarx::HostApp {

class CAuHeaderFilter;
class CWaveStreamFilter;
class CBufferedStream;
class CDescriptorStream;

/// An audio file written a block at a time, in the kind of sample of its input. The first failure is kept, and stops
/// the writing.
class CAudioFileWriter {
public:
    /// The container that the path's extension names, among those that libsndfile writes. Throws `CUsageError` for a
    /// path without an extension, or with one that libsndfile does not know.
    static int ChooseFormat(const std::string& path);

    /// The format of that container that holds the samples as they are. Throws `CUsageError` where it has none, and
    /// names the containers that have one: an output never changes the kind of sample of its input.
    static int ChooseFormat(const std::string& path, ESampleFormat samples, int32_t sampleRate, int channelCount);

    /// What the input's texts lose in the format: the kinds that its container has no place for, in words, or
    /// nothing where it keeps them all.
    static std::string DescribeLostTexts(const std::string& path, int format, int32_t sampleRate, int channelCount,
                                         const SAudioTags& tags);

    /// Creates the file, in a format from `ChooseFormat`, with the tags that its container holds: a wave file with a
    /// channel map becomes an extensible one.
    CAudioFileWriter(const std::string& path, int format, int32_t sampleRate, int channelCount,
                     const SAudioTags& tags = {});
    ~CAudioFileWriter();
    CAudioFileWriter(const CAudioFileWriter&) = delete;
    CAudioFileWriter& operator=(const CAudioFileWriter&) = delete;

    /// One buffer a channel, each `frames` long; `exact` holds each channel again as fractions of full scale where a
    /// float cannot hold the samples exactly, and is empty otherwise.
    void Write(std::span<const float* const> channels, std::span<const double* const> exact, int64_t frames);

    /// Closes the file and answers why the writing failed, or nothing.
    std::string Finish();

    /// Whether a write failed, after which nothing more is written.
    bool HasFailed() const { return !m_failure.empty(); }

    /// Samples beyond the full scale of an integer format, or that were no number, which were written as the nearest
    /// that it holds (0 for no number).
    int64_t GetClippedSamples() const { return m_clippedSamples; }

private:
    /// The samples of a transfer in the kind that goes to the library: one buffer a channel, then frames.
    template <typename Value>
    struct SBuffers {
        std::vector<Value> planar;
        std::vector<Value> frames;
    };

    template <typename Sample>
    void WriteFrom(std::span<const Sample* const> channels, int64_t frames);
    template <typename Sample>
    int64_t Transfer(std::span<const Sample* const> channels, int64_t start, int64_t count);
    template <typename Sample, typename Value>
    int64_t TransferInto(std::span<const Sample* const> channels, int64_t start, int64_t count,
                         SBuffers<Value>& buffers);

    /// Opens the library's file on those calls; an .au file through a filter that gives it the header that its
    /// readers expect.
    void Open(const SF_VIRTUAL_IO& calls, void* data, bool canGoBack, SF_INFO& info);
    std::string DescribeFailure() const;
    /// Once the library closed an AIFF file, gives its samples' chunk and its count of frames what was written.
    void MendAiffLength();
    /// The system's reason for a transfer that failed, or nothing.
    std::string GetStreamFailure() const;

    /// Where the library writes to: a regular file, or else a descriptor that it writes in order; closed after the
    /// library.
    std::unique_ptr<CBufferedStream> m_stream;
    std::unique_ptr<CDescriptorStream> m_descriptorStream;
    std::unique_ptr<CAuHeaderFilter> m_auFilter;
    std::unique_ptr<CWaveStreamFilter> m_waveFilter;
    /// The descriptor that `m_descriptorStream` borrows, where it was opened here; -1 otherwise.
    int m_descriptor = -1;
    std::unique_ptr<sf_private_tag, int (*)(sf_private_tag*)> m_file;
    int m_channelCount = 0;
    /// libsndfile's kind of container.
    int m_container = 0;
    int64_t m_framesPerTransfer = 0;
    int64_t m_framesWritten = 0;
    /// Bits of the integers that the file holds; 0 for floats.
    int m_integerBits = 0;
    std::string m_failure;
    std::variant<SBuffers<int16_t>, SBuffers<int32_t>, SBuffers<float>, SBuffers<double>> m_buffers;
    int64_t m_clippedSamples = 0;
};

} // namespace Quarx::HostApp
