#include "host-app/session/AudioFileReader.h"

#include "host-app/session/SoundFileFailure.h"

#include <algorithm>
#include <sndfile.h>
#include <stdexcept>
#include <sys/stat.h>

namespace Quarx::HostApp {
namespace {

constexpr int64_t kFramesPerTransfer = 4096;

/// The library reads a few kilobytes at a time; through a buffer this large a file of minutes takes a few hundred calls
/// to the system in place of thousands, and the buffer still fits the processor's nearer caches.
constexpr size_t kReadAheadBytes = size_t{1} << 16;

/// What the library makes of a 16-bit sample: the exact quotient.
constexpr float kShortScale = 1.0f / 32768;

/// The library's calls on a regular file, buffered by the standard stream behind `data`.
sf_count_t GetLength(void* data) {
    struct stat status = {};
    return fstat(fileno(static_cast<FILE*>(data)), &status) == 0 ? status.st_size : -1;
}

sf_count_t Seek(sf_count_t offset, int whence, void* data) {
    FILE* const stream = static_cast<FILE*>(data);
    return fseeko(stream, offset, whence) == 0 ? ftello(stream) : -1;
}

sf_count_t ReadBytes(void* bytes, sf_count_t count, void* data) {
    return static_cast<sf_count_t>(fread(bytes, 1, static_cast<size_t>(count), static_cast<FILE*>(data)));
}

sf_count_t Tell(void* data) {
    return ftello(static_cast<FILE*>(data));
}

SF_VIRTUAL_IO bufferedFile = {GetLength, Seek, ReadBytes, nullptr, Tell};

/// A stream on the file through `buffer`, or null where it is not a regular file (a pipe, say), which the library reads
/// in its own way.
FILE* OpenRegularFile(const std::string& path, std::span<char> buffer) {
    FILE* const stream = fopen(path.c_str(), "rb");
    struct stat status = {};
    if (stream && fstat(fileno(stream), &status) == 0 && S_ISREG(status.st_mode) &&
        setvbuf(stream, buffer.data(), _IOFBF, buffer.size()) == 0)
        return stream;
    if (stream)
        fclose(stream);
    return nullptr;
}

float ToFloat(float sample) {
    return sample;
}

float ToFloat(int16_t sample) {
    return static_cast<float>(sample) * kShortScale;
}

sf_count_t ReadFrames(SNDFILE* file, float* frames, sf_count_t count) {
    return sf_readf_float(file, frames, count);
}

sf_count_t ReadFrames(SNDFILE* file, int16_t* frames, sf_count_t count) {
    return sf_readf_short(file, frames, count);
}

/// Stereo frames from `frame` to `end`. The buffers never overlap the frames, which lets the compiler convert and move
/// several samples at a time.
template <typename Sample>
void SplitStereo(const Sample* __restrict frames, int64_t frame, int64_t end, float* __restrict left,
                 float* __restrict right) {
    for (; frame < end; ++frame) {
        left[frame] = ToFloat(frames[2 * frame]);
        right[frame] = ToFloat(frames[2 * frame + 1]);
    }
}

/// Splits frames of `count` samples into one buffer a channel as floats, from `offset` on.
template <typename Sample>
void Deinterleave(const Sample* frames, int count, int64_t length, std::span<float* const> channels, int64_t offset) {
    if (count == 2) {
        // Runs of a fixed length, which the compiler turns into vector instructions whole.
        constexpr int64_t kRun = 16;
        const int64_t runs = length / kRun * kRun;
        for (int64_t frame = 0; frame < runs; frame += kRun)
            SplitStereo(frames, frame, frame + kRun, channels[0] + offset, channels[1] + offset);
        SplitStereo(frames, runs, length, channels[0] + offset, channels[1] + offset);
        return;
    }
    for (int channel = 0; channel < count; ++channel) {
        float* __restrict const samples = channels[channel] + offset;
        for (int64_t frame = 0; frame < length; ++frame)
            samples[frame] = ToFloat(frames[frame * count + channel]);
    }
}

} // namespace

CAudioFileReader::CAudioFileReader(const std::string& path)
    : m_path(path), m_readAhead(std::make_unique<char[]>(kReadAheadBytes)),
      m_stream(OpenRegularFile(path, {m_readAhead.get(), kReadAheadBytes}), fclose), m_file(nullptr, sf_close) {
    SF_INFO info = {};
    m_file.reset(m_stream ? sf_open_virtual(&bufferedFile, SFM_READ, &info, m_stream.get())
                          : sf_open(path.c_str(), SFM_READ, &info));
    Check();
    if (info.frames <= 0)
        throw std::runtime_error("cannot read " + path + ": it holds no audio");
    m_sampleRate = info.samplerate;
    m_channelCount = info.channels;
    m_frames = info.frames;
    // 16-bit samples come as they are stored, and are converted as they are split.
    if ((info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16)
        m_shortFrames.resize(kFramesPerTransfer * m_channelCount);
    else
        m_floatFrames.resize(kFramesPerTransfer * m_channelCount);
}

int64_t CAudioFileReader::Read(std::span<float* const> channels, int64_t frames) {
    return m_shortFrames.empty() ? ReadThrough(m_floatFrames, channels, frames)
                                 : ReadThrough(m_shortFrames, channels, frames);
}

template <typename Sample>
int64_t CAudioFileReader::ReadThrough(std::vector<Sample>& buffer, std::span<float* const> channels, int64_t frames) {
    int64_t done = 0;
    while (done < frames) {
        const sf_count_t wanted = std::min(kFramesPerTransfer, frames - done);
        const sf_count_t read = ReadFrames(m_file.get(), buffer.data(), wanted);
        Check();
        Deinterleave(buffer.data(), m_channelCount, read, channels, done);
        done += read;
        if (read < wanted)
            break;
    }
    return done;
}

void CAudioFileReader::Check() const {
    if (!m_file || sf_error(m_file.get()) != SF_ERR_NO_ERROR)
        throw std::runtime_error("cannot read " + m_path + ": " + DescribeSoundFileFailure(m_file.get()));
}

} // namespace Quarx::HostApp
