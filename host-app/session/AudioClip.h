#pragma once

#include "host-app/session/SampleFormat.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quarx::HostApp {

class CAudioFileReader;

/// Audio whole in memory, so that the audio thread needs no file and can play it from anywhere.
struct SAudioClip {
    std::string name;
    int32_t sampleRate = 0;
    std::vector<std::vector<float>> channels = {}; ///< At least one, all of one length.
    ESampleFormat format = ESampleFormat::kFloat;
    /// Where a float cannot hold every sample of the format: each channel again, exactly, as fractions of full scale.
    std::vector<std::vector<double>> exact = {};

    int GetChannelCount() const { return static_cast<int>(channels.size()); }
    int64_t GetFrames() const { return channels.empty() ? 0 : std::ssize(channels[0]); }
};

/// The start of each channel, for calls that take one buffer a channel.
template <typename Sample>
std::vector<Sample*> GetBuffers(std::vector<std::vector<Sample>>& channels) {
    std::vector<Sample*> buffers;
    for (std::vector<Sample>& channel : channels)
        buffers.push_back(channel.data());
    return buffers;
}

/// A file in memory may hold this many samples, 1 GiB as floats: 46 minutes of stereo at 48 kHz.
constexpr int64_t kMostSamplesInMemory = int64_t{1} << 28;

/// Every channel of the file. Throws `std::runtime_error`.
SAudioClip ReadAudioClip(const std::string& path);

/// What is left of the reader's file, which it reads to the end. Throws `std::runtime_error`, also for a file of more
/// than `kMostSamplesInMemory`.
SAudioClip ReadAudioClip(CAudioFileReader& reader);

/// In the clip's format, in the container of the path's extension, and answers how many samples were clipped (see
/// `CAudioFileWriter::GetClippedSamples`). Throws `CUsageError` for an extension of no container, or one that does not
/// hold the format; `std::runtime_error` for a failure, and then leaves a file that was there as it was.
int64_t WriteAudioClip(const SAudioClip& clip, const std::string& path);

} // namespace Quarx::HostApp
