#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct sf_private_tag;

namespace Quarx::HostApp {

/// An audio file open for reading, in order, a block at a time. Failures throw `std::runtime_error` naming the file.
class CAudioFileReader {
public:
    /// A file without a frame is refused as well as one that is not audio.
    explicit CAudioFileReader(const std::string& path);
    CAudioFileReader(const CAudioFileReader&) = delete;
    CAudioFileReader& operator=(const CAudioFileReader&) = delete;

    const std::string& GetPath() const { return m_path; }
    int32_t GetSampleRate() const { return m_sampleRate; }
    int GetChannelCount() const { return m_channelCount; }

    /// As the header gives it; the file may hold fewer.
    int64_t GetFrames() const { return m_frames; }

    /// Reads the next frames into one buffer a channel, each `frames` long, and answers how many it read: fewer only at
    /// the end of the file.
    int64_t Read(std::span<float* const> channels, int64_t frames);

private:
    /// Through the buffer of frames in the file's own kind of sample.
    template <typename Sample>
    int64_t ReadThrough(std::vector<Sample>& buffer, std::span<float* const> channels, int64_t frames);
    void Check() const;

    std::string m_path;
    std::unique_ptr<char[]> m_readAhead;
    /// Buffered by `m_readAhead` and read through by the library; closed after it.
    std::unique_ptr<FILE, int (*)(FILE*)> m_stream;
    std::unique_ptr<sf_private_tag, int (*)(sf_private_tag*)> m_file;
    int32_t m_sampleRate = 0;
    int m_channelCount = 0;
    int64_t m_frames = 0;
    /// One of them holds the frames of a transfer.
    std::vector<int16_t> m_shortFrames;
    std::vector<float> m_floatFrames;
};

} // namespace Quarx::HostApp
