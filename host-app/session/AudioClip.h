#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Quarx::HostApp {

/// Stereo audio, whole in memory, so that the audio thread needs no file.
struct SAudioClip {
    static constexpr int kChannels = 2;

    std::string name;
    int32_t sampleRate = 0;
    std::array<std::vector<float>, kChannels> channels = {}; ///< Left and right, of one length.

    int64_t GetFrames() const { return std::ssize(channels[0]); }
};

/// A mono file fills both channels; of more than two, the first two are taken. Throws `std::runtime_error`.
SAudioClip ReadAudioClip(const std::string& path);

/// In the format of the path's extension, or else as WAV, and with the most exact samples that the format has.
/// Throws `std::runtime_error`, and then leaves a file that was there as it was.
void WriteAudioClip(const SAudioClip& clip, const std::string& path);

} // namespace Quarx::HostApp
