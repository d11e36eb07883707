#pragma once

#include "host-app/session/AudioTags.h"
#include "host-app/session/HostBounds.h"
#include "host-app/session/SampleFormat.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quarx::HostApp {

class CAudioFileReader;

/// Audio whole in memory, so that the audio thread needs no file and can play it from anywhere. It holds one copy of
/// the samples: as floats, or, where a float cannot hold every sample of the format, exactly, as doubles.
struct SAudioClip {
    std::string name;
    int32_t sampleRate = 0;
    std::vector<std::vector<float>> channels = {}; ///< All of one length; empty where `exact` holds the samples.
    ESampleFormat format = ESampleFormat::kFloat;
    /// Where a float cannot hold every sample of the format: each channel exactly, as fractions of full scale.
    std::vector<std::vector<double>> exact = {};
    SAudioTags tags = {};

    int GetChannelCount() const { return static_cast<int>(channels.empty() ? exact.size() : channels.size()); }
    int64_t GetFrames() const {
        return !channels.empty() ? std::ssize(channels[0]) : exact.empty() ? 0 : std::ssize(exact[0]);
    }
};

/// Bytes that a clip takes for each sample of the format.
int64_t GetBytesPerSample(ESampleFormat format);

/// The start of each channel, for calls that take one buffer a channel.
template <typename Sample>
std::vector<Sample*> GetBuffers(std::vector<std::vector<Sample>>& channels) {
    std::vector<Sample*> buffers;
    for (std::vector<Sample>& channel : channels)
        buffers.push_back(channel.data());
    return buffers;
}

/// "1.1 GB", "25.0 MB", "0.9 MB", "40.0 kB", "900 bytes": a size for the user, which never reads as none where it
/// is not.
std::string DescribeBytes(int64_t bytes);

/// Every channel of the file. Throws `std::runtime_error`.
SAudioClip ReadAudioClip(const std::string& path);

/// What is left of the reader's file, which it reads to the end. Throws `std::runtime_error`, also for a file of more
/// than `Bounds::kMaxClipSamples`, or whose clip would take more than `mostBytes`: from the header's length before it
/// is read, and again as its samples arrive.
SAudioClip ReadAudioClip(CAudioFileReader& reader, int64_t mostBytes = Bounds::kMaxClipBytes);

/// In the clip's format, in the container of the path's extension, and answers how many samples were clipped (see
/// `CAudioFileWriter::GetClippedSamples`). Throws `CUsageError` for an extension of no container, or one that does not
/// hold the format; `std::runtime_error` for a failure, and then leaves a file that was there as it was.
int64_t WriteAudioClip(const SAudioClip& clip, const std::string& path);

} // namespace Quarx::HostApp
