#include "host-app/session/AudioClip.h"

#include "host-app/session/Files.h"

#include <filesystem>
#include <memory>
#include <sndfile.h>
#include <strings.h>

namespace Quarx::HostApp {
namespace {

using SoundFile = std::unique_ptr<SNDFILE, decltype(&sf_close)>;

constexpr sf_count_t kFramesPerTransfer = 4096;

constexpr std::pair<const char*, int> kContainers[] = {
    {".aif", SF_FORMAT_AIFF},  {".aiff", SF_FORMAT_AIFF}, {".au", SF_FORMAT_AU},   {".caf", SF_FORMAT_CAF},
    {".flac", SF_FORMAT_FLAC}, {".mp3", SF_FORMAT_MPEG},  {".oga", SF_FORMAT_OGG}, {".ogg", SF_FORMAT_OGG},
    {".rf64", SF_FORMAT_RF64}, {".w64", SF_FORMAT_W64},
};

int ChooseContainer(const std::string& path) {
    const std::string extension = std::filesystem::path(path).extension();
    for (const auto& [known, container] : kContainers) {
        if (strcasecmp(known, extension.c_str()) == 0)
            return container;
    }
    return SF_FORMAT_WAV;
}

int ChooseFormat(const std::string& path) {
    switch (const int container = ChooseContainer(path)) {
    case SF_FORMAT_FLAC:
        return container | SF_FORMAT_PCM_24;
    case SF_FORMAT_MPEG:
        return container | SF_FORMAT_MPEG_LAYER_III;
    case SF_FORMAT_OGG:
        return container | SF_FORMAT_VORBIS;
    default:
        return container | SF_FORMAT_FLOAT;
    }
}

/// Answers why it failed, or nothing.
std::string WriteSoundFile(const SAudioClip& clip, int format, const std::string& path) {
    SF_INFO info = {};
    info.samplerate = clip.sampleRate;
    info.channels = SAudioClip::kChannels;
    info.format = format;
    SoundFile file(sf_open(path.c_str(), SFM_WRITE, &info), sf_close);
    if (!file)
        return sf_strerror(nullptr);
    sf_command(file.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);

    std::vector<float> interleaved;
    for (int64_t start = 0; start < clip.GetFrames(); start += kFramesPerTransfer) {
        const sf_count_t frames = std::min(kFramesPerTransfer, clip.GetFrames() - start);
        interleaved.clear();
        for (int64_t frame = start; frame < start + frames; ++frame)
            interleaved.insert(interleaved.end(), {clip.channels[0][frame], clip.channels[1][frame]});
        if (sf_writef_float(file.get(), interleaved.data(), frames) != frames)
            return sf_strerror(file.get());
    }
    const int error = sf_close(file.release());
    return error == SF_ERR_NO_ERROR ? "" : sf_error_number(error);
}

} // namespace

SAudioClip ReadAudioClip(const std::string& path) {
    SF_INFO info = {};
    const SoundFile file(sf_open(path.c_str(), SFM_READ, &info), sf_close);
    const auto check = [&] {
        if (!file || sf_error(file.get()) != SF_ERR_NO_ERROR)
            throw std::runtime_error("cannot read " + path + ": " + sf_strerror(file.get()));
    };
    check();

    // The header's length is not trusted: the clip grows with what is really there.
    SAudioClip clip = {std::filesystem::path(path).filename(), info.samplerate};
    std::vector<float> interleaved(kFramesPerTransfer * info.channels);
    for (sf_count_t frames = kFramesPerTransfer; frames > 0;) {
        frames = sf_readf_float(file.get(), interleaved.data(), kFramesPerTransfer);
        check();
        for (int channel = 0; channel < SAudioClip::kChannels; ++channel) {
            const int source = std::min(channel, info.channels - 1);
            for (sf_count_t frame = 0; frame < frames; ++frame)
                clip.channels[channel].push_back(interleaved[frame * info.channels + source]);
        }
    }
    return clip;
}

void WriteAudioClip(const SAudioClip& clip, const std::string& path) {
    ReplaceFile(path, [&](const std::string& draft) { return WriteSoundFile(clip, ChooseFormat(path), draft); });
}

} // namespace Quarx::HostApp
