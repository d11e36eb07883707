#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Quarx::HostApp {

/// Audio whole in memory, so that the audio thread needs no file and can play it from anywhere.
struct SAudioClip {
    std::string name;
    int32_t sampleRate = 0;
    std::vector<std::vector<float>> channels = {}; ///< At least one, all of one length.

    int GetChannelCount() const { return static_cast<int>(channels.size()); }
    int64_t GetFrames() const { return channels.empty() ? 0 : std::ssize(channels[0]); }
};

/// Every channel of the file. Throws `std::runtime_error`.
SAudioClip ReadAudioClip(const std::string& path);

/// In the format of the path's extension, with the most exact samples that the format has. Throws `CUsageError` for
/// an extension of no format, `std::runtime_error` for a failure, and then leaves a file that was there as it was.
void WriteAudioClip(const SAudioClip& clip, const std::string& path);

} // namespace Quarx::HostApp
