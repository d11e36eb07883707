#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct sf_private_tag;

namespace Quarx::HostApp {

/// An audio file written a block at a time. The first failure is kept, and stops the writing.
class CAudioFileWriter {
public:
    /// The format that the path's extension names, among those that libsndfile writes, with the most exact samples
    /// that it has. Throws `CUsageError` for a path without an extension, or with one that libsndfile does not know.
    static int ChooseFormat(const std::string& path);

    /// Creates the file, in a format from `ChooseFormat`.
    CAudioFileWriter(const std::string& path, int format, int32_t sampleRate, int channelCount);

    /// One buffer a channel, each `frames` long.
    void Write(std::span<const float* const> channels, int64_t frames);

    /// Closes the file and answers why the writing failed, or nothing.
    std::string Finish();

private:
    std::unique_ptr<sf_private_tag, int (*)(sf_private_tag*)> m_file;
    int m_channelCount = 0;
    std::string m_failure;
    std::vector<float> m_interleaved;
};

} // namespace Quarx::HostApp
