#include "host-app/session/AudioClip.h"

#include "host-app/session/AudioFileReader.h"
#include "host-app/session/AudioFileWriter.h"
#include "host-app/session/Files.h"

#include <filesystem>

namespace Quarx::HostApp {
namespace {

constexpr int64_t kFramesPerRead = 65536;

/// Enough for an hour at 192 kHz. A header that claims more is not believed in advance: the clip then grows with
/// what is really there.
constexpr int64_t kMostFramesReserved = int64_t{192000} * 3600;

std::vector<float*> GetBuffers(std::vector<std::vector<float>>& channels) {
    std::vector<float*> buffers;
    for (std::vector<float>& channel : channels)
        buffers.push_back(channel.data());
    return buffers;
}

} // namespace

SAudioClip ReadAudioClip(const std::string& path) {
    CAudioFileReader reader(path);
    SAudioClip clip = {std::filesystem::path(path).filename(), reader.GetSampleRate()};
    clip.channels.resize(reader.GetChannelCount());
    for (std::vector<float>& channel : clip.channels)
        channel.reserve(std::min(reader.GetFrames(), kMostFramesReserved));

    std::vector<std::vector<float>> block(clip.channels.size(), std::vector<float>(kFramesPerRead));
    const std::vector<float*> buffers = GetBuffers(block);
    for (int64_t read = kFramesPerRead; read == kFramesPerRead;) {
        read = reader.Read(buffers, kFramesPerRead);
        for (size_t channel = 0; channel < block.size(); ++channel)
            clip.channels[channel].insert(clip.channels[channel].end(), block[channel].begin(),
                                          block[channel].begin() + read);
    }
    return clip;
}

void WriteAudioClip(const SAudioClip& clip, const std::string& path) {
    const int format = CAudioFileWriter::ChooseFormat(path);
    ReplaceFile(path, [&](const std::string& draft) {
        CAudioFileWriter writer(draft, format, clip.sampleRate, clip.GetChannelCount());
        std::vector<const float*> buffers;
        for (const std::vector<float>& channel : clip.channels)
            buffers.push_back(channel.data());
        writer.Write(buffers, clip.GetFrames());
        return writer.Finish();
    });
}

} // namespace Quarx::HostApp
