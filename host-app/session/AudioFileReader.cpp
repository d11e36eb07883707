#include "host-app/session/AudioFileReader.h"

#include <algorithm>
#include <sndfile.h>
#include <stdexcept>

namespace Quarx::HostApp {
namespace {

constexpr int64_t kFramesPerTransfer = 4096;

/// Splits frames of `count` samples into one buffer a channel, from `offset` on. The buffers never overlap the frames,
/// which lets the compiler move several samples at a time.
void Deinterleave(const float* __restrict frames, int count, int64_t length, std::span<float* const> channels,
                  int64_t offset) {
    if (count == 2) {
        float* __restrict const left = channels[0] + offset;
        float* __restrict const right = channels[1] + offset;
        for (int64_t frame = 0; frame < length; ++frame) {
            left[frame] = frames[2 * frame];
            right[frame] = frames[2 * frame + 1];
        }
        return;
    }
    for (int channel = 0; channel < count; ++channel) {
        float* __restrict const samples = channels[channel] + offset;
        for (int64_t frame = 0; frame < length; ++frame)
            samples[frame] = frames[frame * count + channel];
    }
}

} // namespace

CAudioFileReader::CAudioFileReader(const std::string& path) : m_path(path), m_file(nullptr, sf_close) {
    SF_INFO info = {};
    m_file.reset(sf_open(path.c_str(), SFM_READ, &info));
    Check();
    if (info.frames <= 0)
        throw std::runtime_error("cannot read " + path + ": it holds no audio");
    m_sampleRate = info.samplerate;
    m_channelCount = info.channels;
    m_frames = info.frames;
    m_interleaved.resize(kFramesPerTransfer * m_channelCount);
}

int64_t CAudioFileReader::Read(std::span<float* const> channels, int64_t frames) {
    int64_t done = 0;
    while (done < frames) {
        const sf_count_t wanted = std::min(kFramesPerTransfer, frames - done);
        const sf_count_t read = sf_readf_float(m_file.get(), m_interleaved.data(), wanted);
        Check();
        Deinterleave(m_interleaved.data(), m_channelCount, read, channels, done);
        done += read;
        if (read < wanted)
            break;
    }
    return done;
}

void CAudioFileReader::Check() const {
    if (!m_file || sf_error(m_file.get()) != SF_ERR_NO_ERROR)
        throw std::runtime_error("cannot read " + m_path + ": " + sf_strerror(m_file.get()));
}

} // namespace Quarx::HostApp
