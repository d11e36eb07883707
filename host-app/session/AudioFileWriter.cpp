#include "host-app/session/AudioFileWriter.h"

#include "host-app/session/AuHeaderFilter.h"
#include "host-app/session/BufferedStream.h"
#include "host-app/session/DescriptorStream.h"
#include "host-app/session/FormatProbe.h"
#include "host-app/session/HostBounds.h"
#include "host-app/session/Options.h"
#include "host-app/session/Quantise.h"
#include "host-app/session/SoundFileFailure.h"
#include "host-app/session/WaveStreamFilter.h"
#include "platform/system/StandardDescriptors.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sndfile.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Quarx::HostApp {
namespace {

constexpr int64_t kFramesPerTransfer = 4096;

constexpr mode_t kModeBeforeUmask = 0666;

/// A rate that every format takes, for asking which encodings it has.
constexpr int kCheckedRate = 48000;

/// Names that users give these containers besides the one that libsndfile lists.
constexpr std::pair<const char*, const char*> kOtherExtensions[] = {{"aif", "aiff"}, {"ogg", "oga"}};

/// The encodings that hold each kind of sample as it is, in the order of `ESampleFormat`; a container takes the first
/// that it has.
const std::vector<int> kEncodings[] = {{SF_FORMAT_PCM_S8, SF_FORMAT_PCM_U8},
                                       {SF_FORMAT_PCM_16},
                                       {SF_FORMAT_PCM_24},
                                       {SF_FORMAT_PCM_32},
                                       {SF_FORMAT_FLOAT},
                                       {SF_FORMAT_DOUBLE}};

/// libsndfile keeps a Sound Designer II file's header in a resource fork, which a file here has not: through a stream
/// it writes the header into nothing, or into a file "._" in the current folder, and the samples alone into the file.
constexpr int kUnwritableContainer = SF_FORMAT_SD2;

/// The containers that a refusal names where they keep the samples.
constexpr const char* kNamedContainers[] = {"wav", "caf", "w64", "aiff", "flac"};

std::string GetExtension(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension();
    extension.erase(0, 1);
    for (const auto& [other, listed] : kOtherExtensions) {
        if (strcasecmp(other, extension.c_str()) == 0)
            return listed;
    }
    return extension;
}

/// The container that libsndfile lists under the extension, or 0.
int FindContainer(const std::string& extension) {
    int count = 0;
    sf_command(nullptr, SFC_GET_FORMAT_MAJOR_COUNT, &count, sizeof count);
    for (int index = 0; index < count; ++index) {
        SF_FORMAT_INFO info = {index, nullptr, nullptr};
        sf_command(nullptr, SFC_GET_FORMAT_MAJOR, &info, sizeof info);
        if (info.extension && strcasecmp(info.extension, extension.c_str()) == 0)
            return info.format;
    }
    return 0;
}

std::string ListExtensions() {
    int count = 0;
    sf_command(nullptr, SFC_GET_FORMAT_MAJOR_COUNT, &count, sizeof count);
    std::vector<std::string> extensions;
    for (int index = 0; index < count; ++index) {
        SF_FORMAT_INFO info = {index, nullptr, nullptr};
        sf_command(nullptr, SFC_GET_FORMAT_MAJOR, &info, sizeof info);
        if (info.extension && info.format != kUnwritableContainer &&
            std::ranges::find(extensions, info.extension) == extensions.end())
            extensions.emplace_back(info.extension);
    }
    std::string list;
    for (const std::string& extension : extensions)
        list.append(list.empty() ? "." : ", .").append(extension);
    return list;
}

/// The encoding of the samples that the container holds at that rate and channel count, or 0.
int FindEncoding(int container, ESampleFormat samples, int32_t sampleRate, int channelCount) {
    for (const int encoding : kEncodings[static_cast<int>(samples)]) {
        SF_INFO info = {};
        info.samplerate = sampleRate;
        info.channels = channelCount;
        info.format = container | encoding;
        if (sf_format_check(&info))
            return encoding;
    }
    return 0;
}

/// How a refusal names libsndfile's kinds of text.
constexpr std::pair<int, const char*> kTextNames[] = {
    {SF_STR_TITLE, "title"},   {SF_STR_COPYRIGHT, "copyright"}, {SF_STR_SOFTWARE, "software"},
    {SF_STR_ARTIST, "artist"}, {SF_STR_COMMENT, "comment"},     {SF_STR_DATE, "date"},
    {SF_STR_ALBUM, "album"},   {SF_STR_LICENSE, "license"},     {SF_STR_TRACKNUMBER, "track number"},
    {SF_STR_GENRE, "genre"},
};

const char* NameText(int kind) {
    for (const auto& [listed, name] : kTextNames) {
        if (listed == kind)
            return name;
    }
    return "text";
}

/// Whether the header keeps the rate: the library's check knows the encodings of each container, but not every bound
/// of its header, where the library writes another rate without a word. Where the library cannot write and read back
/// a file in memory, the file is left to tell when it is written.
bool HoldsRate(int format, int32_t sampleRate, int channelCount) {
    const SFormatProbe probe = ProbeFormat(format, sampleRate, channelCount);
    return !probe.isRead || probe.sampleRate == sampleRate;
}

/// ".wav, .caf and .w64", of the named containers that hold the samples.
std::string ListKeepingContainers(ESampleFormat samples, int32_t sampleRate, int channelCount) {
    std::vector<std::string> keeping;
    for (const char* extension : kNamedContainers) {
        const int container = FindContainer(extension);
        const int encoding = FindEncoding(container, samples, sampleRate, channelCount);
        if (encoding != 0 && HoldsRate(container | encoding, sampleRate, channelCount))
            keeping.push_back(std::string(".") + extension);
    }
    std::string list;
    for (size_t index = 0; index < keeping.size(); ++index)
        list.append(index == 0 ? "" : index + 1 == keeping.size() ? " and " : ", ").append(keeping[index]);
    return list;
}

/// A plain wave file has no place for a channel map, which the extensible one keeps as its channel mask.
void ChooseMapHoldingFormat(SF_INFO& info, const SAudioTags& tags) {
    if (tags.channelMap.empty() || (info.format & SF_FORMAT_TYPEMASK) != SF_FORMAT_WAV)
        return;
    SF_INFO extensible = info;
    extensible.format = SF_FORMAT_WAVEX | (info.format & SF_FORMAT_SUBMASK);
    if (sf_format_check(&extensible))
        info.format = extensible.format;
}

} // namespace

int CAudioFileWriter::ChooseFormat(const std::string& path) {
    // A stream cannot be gone back over to complete a header, and this container leaves its length open.
    if (path == kStandardStream)
        return SF_FORMAT_AU;
    const std::string extension = GetExtension(path);
    const int container = extension.empty() ? 0 : FindContainer(extension);
    if (container == 0) {
        throw CUsageError("--output needs a file name that ends in the extension of an audio format (" +
                          ListExtensions() + "), not \"" + path + '"');
    }
    if (container == kUnwritableContainer) {
        throw CUsageError("cannot write a ." + extension +
                          " file, whose header lies in a resource fork, which files here do not have: \"" + path + '"');
    }
    return container;
}

int CAudioFileWriter::ChooseFormat(const std::string& path, ESampleFormat samples, int32_t sampleRate,
                                   int channelCount) {
    const int container = ChooseFormat(path);
    const std::string extension = path == kStandardStream ? ".au" : std::filesystem::path(path).extension().string();
    if (const int encoding = FindEncoding(container, samples, sampleRate, channelCount)) {
        if (!HoldsRate(container | encoding, sampleRate, channelCount)) {
            throw CUsageError("cannot write a " + extension + " file at " + std::to_string(sampleRate) +
                              " Hz, a rate that its header cannot hold");
        }
        return container | encoding;
    }
    if (FindEncoding(container, samples, kCheckedRate, 1) != 0) {
        throw CUsageError("cannot write " + std::to_string(channelCount) + " channels at " +
                          std::to_string(sampleRate) + " Hz into a " + extension + " file");
    }
    const std::string keeping = ListKeepingContainers(samples, sampleRate, channelCount);
    throw CUsageError("cannot keep the " + DescribeSampleFormat(samples) + " samples of the input in a " + extension +
                      " file" + (keeping.empty() ? "" : ": " + keeping + " files keep them"));
}

std::string CAudioFileWriter::DescribeLostTexts(const std::string& path, int format, int32_t sampleRate,
                                                int channelCount, const SAudioTags& tags) {
    const std::vector<int> kept = ProbeFormat(format, sampleRate, channelCount).keptTexts;
    std::vector<std::string> lost;
    for (const auto& [kind, text] : tags.texts) {
        if (std::ranges::find(kept, kind) == kept.end())
            lost.emplace_back(NameText(kind));
    }
    if (lost.empty())
        return "";
    std::string list;
    for (size_t index = 0; index < lost.size(); ++index)
        list.append(index == 0 ? "" : index + 1 == lost.size() ? " and " : ", ").append(lost[index]);
    const std::string extension = path == kStandardStream ? ".au" : std::filesystem::path(path).extension().string();
    return path + ": a " + extension + " file has no place for the " + list + " of the input, which " +
           (lost.size() == 1 ? "is" : "are") + " left out";
}

CAudioFileWriter::CAudioFileWriter(const std::string& path, int format, int32_t sampleRate, int channelCount,
                                   const SAudioTags& tags)
    : m_file(nullptr, sf_close), m_channelCount(channelCount), m_container(format & SF_FORMAT_TYPEMASK) {
    SF_INFO info = {};
    info.samplerate = sampleRate;
    info.channels = channelCount;
    info.format = format;
    ChooseMapHoldingFormat(info, tags);
    // Containers that a stream can carry as well as a file, with their length left open.
    const bool streams = m_container == SF_FORMAT_AU || m_container == SF_FORMAT_WAV;
    if (path == kStandardStream) {
        m_descriptorStream = std::make_unique<CDescriptorStream>(Platform::StandardDescriptors::GetKept(STDOUT_FILENO));
        Open(CDescriptorStream::GetWritingCalls(), m_descriptorStream.get(), m_descriptorStream->CanGoBack(), info);
    } else {
        const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, kModeBeforeUmask);
        if (descriptor < 0) {
            m_failure = std::strerror(errno);
            return;
        }
        m_descriptor = descriptor;
        struct stat status = {};
        if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
            // Buffered, so that the library's small writes reach the system in large ones.
            m_descriptor = -1;
            m_stream = std::make_unique<CBufferedStream>(descriptor, "w+b");
            if (m_stream->IsOpen())
                Open(CBufferedStream::GetWritingCalls(), m_stream.get(), true, info);
        } else if (streams) {
            m_descriptorStream = std::make_unique<CDescriptorStream>(descriptor);
            Open(CDescriptorStream::GetWritingCalls(), m_descriptorStream.get(), m_descriptorStream->CanGoBack(), info);
        } else {
            // A device or a pipe, which the library writes as it can.
            m_descriptor = -1;
            m_file.reset(sf_open_fd(descriptor, SFM_WRITE, &info, SF_TRUE));
            if (!m_file)
                close(descriptor);
        }
    }
    if (!m_file) {
        m_failure = DescribeSoundFileFailure(nullptr);
        return;
    }
    WriteAudioTags(m_file.get(), tags);
    const ESampleFormat samples = FindSampleFormat(format);
    m_integerBits = GetIntegerBits(samples);
    m_framesPerTransfer = Bounds::GetFramesPerTransfer(kFramesPerTransfer, channelCount);
    const auto size = static_cast<size_t>(m_framesPerTransfer * channelCount);
    // Sixteen bits go to the library as they are stored; other integers at the top of 32 bits.
    if (m_integerBits == 16)
        m_buffers = SBuffers<int16_t>{std::vector<int16_t>(size), std::vector<int16_t>(size)};
    else if (m_integerBits != 0)
        m_buffers = SBuffers<int32_t>{std::vector<int32_t>(size), std::vector<int32_t>(size)};
    else if (samples == ESampleFormat::kDouble)
        m_buffers = SBuffers<double>{std::vector<double>(size), std::vector<double>(size)};
    else
        m_buffers = SBuffers<float>{std::vector<float>(size), std::vector<float>(size)};
}

CAudioFileWriter::~CAudioFileWriter() {
    // The library writes what is left before the stream that it writes into closes.
    m_file.reset();
    if (m_descriptor >= 0)
        close(m_descriptor);
}

void CAudioFileWriter::Open(const SF_VIRTUAL_IO& calls, void* data, bool canGoBack, SF_INFO& info) {
    if ((info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_AU) {
        m_auFilter = std::make_unique<CAuHeaderFilter>(calls, data, canGoBack);
        m_file.reset(sf_open_virtual(&CAuHeaderFilter::GetWritingCalls(), SFM_WRITE, &info, m_auFilter.get()));
    } else if (const int container = info.format & SF_FORMAT_TYPEMASK;
               (container == SF_FORMAT_WAV || container == SF_FORMAT_WAVEX) && !canGoBack) {
        m_waveFilter = std::make_unique<CWaveStreamFilter>(calls, data);
        m_file.reset(sf_open_virtual(&CWaveStreamFilter::GetWritingCalls(), SFM_WRITE, &info, m_waveFilter.get()));
    } else {
        m_file.reset(sf_open_virtual(const_cast<SF_VIRTUAL_IO*>(&calls), SFM_WRITE, &info, data));
    }
}

void CAudioFileWriter::Write(std::span<const float* const> channels, std::span<const double* const> exact,
                             int64_t frames) {
    if (!exact.empty())
        WriteFrom(exact, frames);
    else
        WriteFrom(channels, frames);
}

template <typename Sample>
void CAudioFileWriter::WriteFrom(std::span<const Sample* const> channels, int64_t frames) {
    for (int64_t start = 0; start < frames && m_failure.empty(); start += m_framesPerTransfer) {
        const int64_t count = std::min(m_framesPerTransfer, frames - start);
        if (Transfer(channels, start, count) != count)
            m_failure = DescribeFailure();
        else
            m_framesWritten += count;
    }
}

namespace {

/// One buffer a channel into frames of all channels.
template <typename Value>
void Interleave(const Value* __restrict planar, int64_t stride, int channelCount, int64_t count,
                Value* __restrict frames) {
    if (channelCount == 2) {
        for (int64_t frame = 0; frame < count; ++frame) {
            frames[2 * frame] = planar[frame];
            frames[2 * frame + 1] = planar[stride + frame];
        }
        return;
    }
    for (int channel = 0; channel < channelCount; ++channel) {
        for (int64_t frame = 0; frame < count; ++frame)
            frames[frame * channelCount + channel] = planar[channel * stride + frame];
    }
}

sf_count_t WriteFrames(SNDFILE* file, const int16_t* frames, sf_count_t count) {
    return sf_writef_short(file, frames, count);
}

sf_count_t WriteFrames(SNDFILE* file, const int32_t* frames, sf_count_t count) {
    return sf_writef_int(file, frames, count);
}

sf_count_t WriteFrames(SNDFILE* file, const float* frames, sf_count_t count) {
    return sf_writef_float(file, frames, count);
}

sf_count_t WriteFrames(SNDFILE* file, const double* frames, sf_count_t count) {
    return sf_writef_double(file, frames, count);
}

} // namespace

template <typename Sample>
int64_t CAudioFileWriter::Transfer(std::span<const Sample* const> channels, int64_t start, int64_t count) {
    return std::visit([&](auto& buffers) { return TransferInto(channels, start, count, buffers); }, m_buffers);
}

template <typename Sample, typename Value>
int64_t CAudioFileWriter::TransferInto(std::span<const Sample* const> channels, int64_t start, int64_t count,
                                       SBuffers<Value>& buffers) {
    if constexpr (std::is_same_v<Sample, float> && std::is_same_v<Value, int16_t>) {
        // The common case, in one pass.
        if (m_channelCount == 2) {
            m_clippedSamples +=
                QuantiseStereo(channels[0] + start, channels[1] + start, count, m_integerBits, buffers.frames.data());
            return WriteFrames(m_file.get(), buffers.frames.data(), count);
        }
    }
    Value* const planar = buffers.planar.data();
    for (int channel = 0; channel < m_channelCount; ++channel) {
        const Sample* const samples = channels[channel] + start;
        Value* const into = planar + channel * m_framesPerTransfer;
        if constexpr (std::is_integral_v<Value>)
            m_clippedSamples += Quantise(samples, count, m_integerBits, into);
        else
            std::copy_n(samples, count, into);
    }
    Interleave(planar, m_framesPerTransfer, m_channelCount, count, buffers.frames.data());
    return WriteFrames(m_file.get(), buffers.frames.data(), count);
}

std::string CAudioFileWriter::Finish() {
    if (m_file) {
        const int error = sf_close(m_file.release());
        if (m_failure.empty() && error != SF_ERR_NO_ERROR)
            m_failure = GetStreamFailure();
        if (m_failure.empty() && error != SF_ERR_NO_ERROR)
            m_failure = DescribeSoundFileFailure(nullptr, error);
    }
    if (m_waveFilter && m_failure.empty() && !m_waveFilter->Finish())
        m_failure = GetStreamFailure();
    if (m_stream && m_failure.empty() && m_container == SF_FORMAT_AIFF)
        MendAiffLength();
    if (m_stream) {
        const std::string closing = m_stream->Close();
        if (m_failure.empty())
            m_failure = closing;
    }
    return m_failure;
}

namespace {

/// An AIFF form's identifier, size and kind, before its first chunk.
constexpr int64_t kAiffFormBytes = 12;
constexpr int64_t kAiffChunkHeaderBytes = 8;
/// The common chunk's count of frames, after its count of channels.
constexpr int64_t kAiffFramesPlace = 2;
/// The samples' chunk's offset and block size, before its samples.
constexpr int64_t kAiffSoundPrefixBytes = 8;

/// Writes `value` big-endian at `place`; false where it could not.
bool WriteBigEndian(const SF_VIRTUAL_IO& calls, void* data, int64_t place, uint32_t value) {
    const std::array<uint8_t, 4> bytes = {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                                          static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    return calls.seek(place, SEEK_SET, data) == place && calls.write(bytes.data(), std::ssize(bytes), data) == 4;
}

} // namespace

// libsndfile counts the byte that pads samples of an odd length among them, in the size of their chunk and, where a
// frame is one byte, in the count of frames: a file of 8-bit mono samples would hold a frame more than was written.
void CAudioFileWriter::MendAiffLength() {
    const int sampleBytes = m_integerBits / 8;
    const int64_t samplesBytes = m_framesWritten * m_channelCount * sampleBytes;
    if (m_integerBits % 16 == 0 || samplesBytes % 2 == 0 || samplesBytes + kAiffSoundPrefixBytes > UINT32_MAX)
        return;
    const SF_VIRTUAL_IO& calls = CBufferedStream::GetWritingCalls();
    void* const data = m_stream.get();
    for (int64_t place = kAiffFormBytes; calls.seek(place, SEEK_SET, data) == place;) {
        std::array<uint8_t, kAiffChunkHeaderBytes> header = {};
        if (calls.read(header.data(), std::ssize(header), data) != std::ssize(header))
            return;
        uint32_t size = 0;
        for (int index = 4; index < kAiffChunkHeaderBytes; ++index)
            size = size << 8 | header[index];
        const std::string_view id(reinterpret_cast<const char*>(header.data()), 4);
        const int64_t body = place + kAiffChunkHeaderBytes;
        if (id == "COMM" &&
            !WriteBigEndian(calls, data, body + kAiffFramesPlace, static_cast<uint32_t>(m_framesWritten)))
            return;
        if (id == "SSND") {
            WriteBigEndian(calls, data, place + 4, static_cast<uint32_t>(samplesBytes + kAiffSoundPrefixBytes));
            return;
        }
        place = body + size + size % 2;
    }
}

std::string CAudioFileWriter::DescribeFailure() const {
    // The system's reason comes first, as the library reports it only as a write that fell short.
    const std::string reason = GetStreamFailure();
    return reason.empty() ? DescribeSoundFileFailure(m_file.get()) : reason;
}

std::string CAudioFileWriter::GetStreamFailure() const {
    if (m_stream)
        return m_stream->GetFailure();
    return m_descriptorStream ? m_descriptorStream->GetFailure() : "";
}

} // namespace Quarx::HostApp
