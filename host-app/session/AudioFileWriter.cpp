#include "host-app/session/AudioFileWriter.h"

#include "host-app/session/Options.h"
#include "host-app/session/SoundFileFailure.h"

#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <sndfile.h>
#include <strings.h>
#include <unistd.h>

namespace Quarx::HostApp {
namespace {

constexpr int64_t kFramesPerTransfer = 4096;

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
        if (info.extension && std::ranges::find(extensions, info.extension) == extensions.end())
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

/// ".wav, .caf and .w64", of the named containers that hold the samples.
std::string ListKeepingContainers(ESampleFormat samples, int32_t sampleRate, int channelCount) {
    std::vector<std::string> keeping;
    for (const char* extension : kNamedContainers) {
        if (FindEncoding(FindContainer(extension), samples, sampleRate, channelCount) != 0)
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
    return container;
}

int CAudioFileWriter::ChooseFormat(const std::string& path, ESampleFormat samples, int32_t sampleRate,
                                   int channelCount) {
    const int container = ChooseFormat(path);
    const std::string extension = path == kStandardStream ? ".au" : std::filesystem::path(path).extension().string();
    if (const int encoding = FindEncoding(container, samples, sampleRate, channelCount))
        return container | encoding;
    if (FindEncoding(container, samples, kCheckedRate, 1) != 0) {
        throw CUsageError("cannot write " + std::to_string(channelCount) + " channels at " +
                          std::to_string(sampleRate) + " Hz into a " + extension + " file");
    }
    const std::string keeping = ListKeepingContainers(samples, sampleRate, channelCount);
    throw CUsageError("cannot keep the " + DescribeSampleFormat(samples) + " samples of the input in a " + extension +
                      " file" + (keeping.empty() ? "" : ": " + keeping + " files keep them"));
}

CAudioFileWriter::CAudioFileWriter(const std::string& path, int format, int32_t sampleRate, int channelCount,
                                   const SAudioTags& tags)
    : m_file(nullptr, sf_close), m_channelCount(channelCount) {
    SF_INFO info = {};
    info.samplerate = sampleRate;
    info.channels = channelCount;
    info.format = format;
    ChooseMapHoldingFormat(info, tags);
    if (path == kStandardStream) {
        // The library closes its own copy of the descriptor, and standard output stays open.
        const int descriptor = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
        m_file.reset(descriptor < 0 ? nullptr : sf_open_fd(descriptor, SFM_WRITE, &info, SF_TRUE));
        if (!m_file && descriptor >= 0)
            close(descriptor);
    } else {
        m_file.reset(sf_open(path.c_str(), SFM_WRITE, &info));
    }
    if (!m_file) {
        m_failure = DescribeSoundFileFailure(nullptr);
        return;
    }
    WriteAudioTags(m_file.get(), tags);
    const ESampleFormat samples = FindSampleFormat(format);
    m_integerBits = GetIntegerBits(samples);
    m_isDouble = samples == ESampleFormat::kDouble;
    const size_t size = kFramesPerTransfer * channelCount;
    if (m_integerBits != 0)
        m_integers.resize(size);
    else if (m_isDouble)
        m_doubles.resize(size);
    else
        m_floats.resize(size);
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
    for (int64_t start = 0; start < frames && m_failure.empty(); start += kFramesPerTransfer) {
        const int64_t count = std::min(kFramesPerTransfer, frames - start);
        if (Transfer(channels, start, count) != count)
            m_failure = DescribeSoundFileFailure(m_file.get());
    }
}

template <typename Sample>
int64_t CAudioFileWriter::Transfer(std::span<const Sample* const> channels, int64_t start, int64_t count) {
    const auto interleave = [&](auto& buffer, auto convert) {
        for (int64_t frame = 0; frame < count; ++frame) {
            for (int channel = 0; channel < m_channelCount; ++channel)
                buffer[frame * m_channelCount + channel] = convert(channels[channel][start + frame]);
        }
        return buffer.data();
    };
    if (m_integerBits != 0)
        return sf_writef_int(m_file.get(), interleave(m_integers, [this](Sample sample) { return ToInteger(sample); }),
                             count);
    if (m_isDouble)
        return sf_writef_double(m_file.get(), interleave(m_doubles, [](Sample sample) { return double{sample}; }),
                                count);
    return sf_writef_float(m_file.get(), interleave(m_floats, [](Sample sample) { return static_cast<float>(sample); }),
                           count);
}

int32_t CAudioFileWriter::ToInteger(double sample) {
    // Rounded to the file's own steps, so that a sample that came from such a file goes back as it was.
    const double fullScale = std::ldexp(1.0, m_integerBits - 1);
    double step = std::nearbyint(sample * fullScale);
    if (std::isnan(step) || step < -fullScale || step > fullScale - 1) {
        ++m_clippedSamples;
        step = std::isnan(step) ? 0 : std::clamp(step, -fullScale, fullScale - 1);
    }
    return static_cast<int32_t>(static_cast<int64_t>(step) * (int64_t{1} << (32 - m_integerBits)));
}

std::string CAudioFileWriter::Finish() {
    if (m_file) {
        const int error = sf_close(m_file.release());
        if (m_failure.empty() && error != SF_ERR_NO_ERROR)
            m_failure = sf_error_number(error);
    }
    return m_failure;
}

} // namespace Quarx::HostApp
