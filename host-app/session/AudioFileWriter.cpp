#include "host-app/session/AudioFileWriter.h"

#include "host-app/session/Options.h"
#include "host-app/session/SoundFileFailure.h"

#include <algorithm>
#include <filesystem>
#include <sndfile.h>
#include <strings.h>

namespace Quarx::HostApp {
namespace {

constexpr int64_t kFramesPerTransfer = 4096;

/// A rate that every format takes, for asking which encodings it has.
constexpr int kCheckedRate = 48000;

/// Names that users give these containers besides the one that libsndfile lists.
constexpr std::pair<const char*, const char*> kOtherExtensions[] = {{"aif", "aiff"}, {"ogg", "oga"}};

/// The most exact first; a container takes the first that it can hold.
constexpr int kEncodings[] = {SF_FORMAT_FLOAT,  SF_FORMAT_PCM_24,  SF_FORMAT_PCM_16,         SF_FORMAT_VORBIS,
                              SF_FORMAT_OPUS,   SF_FORMAT_ALAC_24, SF_FORMAT_MPEG_LAYER_III, SF_FORMAT_PCM_S8,
                              SF_FORMAT_PCM_U8, SF_FORMAT_GSM610};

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

} // namespace

int CAudioFileWriter::ChooseFormat(const std::string& path) {
    const std::string extension = GetExtension(path);
    const int container = extension.empty() ? 0 : FindContainer(extension);
    if (container == 0) {
        throw CUsageError("--output needs a file name that ends in the extension of an audio format (" +
                          ListExtensions() + "), not \"" + path + '"');
    }
    for (const int encoding : kEncodings) {
        SF_INFO info = {};
        info.samplerate = kCheckedRate;
        info.channels = 1;
        info.format = container | encoding;
        if (sf_format_check(&info))
            return info.format;
    }
    throw CUsageError("cannot write ." + extension + " files: libsndfile writes no samples into them");
}

CAudioFileWriter::CAudioFileWriter(const std::string& path, int format, int32_t sampleRate, int channelCount)
    : m_file(nullptr, sf_close), m_channelCount(channelCount) {
    SF_INFO info = {};
    info.samplerate = sampleRate;
    info.channels = channelCount;
    info.format = format;
    m_file.reset(sf_open(path.c_str(), SFM_WRITE, &info));
    if (!m_file) {
        m_failure = DescribeSoundFileFailure(nullptr);
        return;
    }
    sf_command(m_file.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
    m_interleaved.resize(kFramesPerTransfer * channelCount);
}

void CAudioFileWriter::Write(std::span<const float* const> channels, int64_t frames) {
    for (int64_t start = 0; start < frames && m_failure.empty(); start += kFramesPerTransfer) {
        const sf_count_t count = std::min(kFramesPerTransfer, frames - start);
        for (sf_count_t frame = 0; frame < count; ++frame) {
            for (int channel = 0; channel < m_channelCount; ++channel)
                m_interleaved[frame * m_channelCount + channel] = channels[channel][start + frame];
        }
        if (sf_writef_float(m_file.get(), m_interleaved.data(), count) != count)
            m_failure = DescribeSoundFileFailure(m_file.get());
    }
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
