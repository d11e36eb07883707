#include "host-app/session/AudioFileReader.h"

#include <algorithm>
#include <sndfile.h>
#include <stdexcept>

namespace Quarx::HostApp {
namespace {

constexpr int64_t kFramesPerTransfer = 4096;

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
        for (int channel = 0; channel < m_channelCount; ++channel) {
            for (sf_count_t frame = 0; frame < read; ++frame)
                channels[channel][done + frame] = m_interleaved[frame * m_channelCount + channel];
        }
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
