#include "tests/fuzz/targets/FuzzTargets.h"
#include "tests/fuzz/targets/Targets.h"

#include "host-app/session/AudioClip.h"
#include "host-app/session/AudioFileReader.h"
#include "tests/fuzz/targets/ScratchFile.h"

#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace Quarx::Fuzzing {
namespace {

/// Enough to reach past the first blocks of every format, and few enough that each input takes milliseconds.
constexpr int64_t kMaxFrameCount = int64_t{1} << 18;
constexpr int64_t kFramesPerRead = 1024;

/// What a pipe holds without a reader.
constexpr size_t kMaxPipedBytes = 65536;

void ReadToTheEnd(const std::string& path) {
    try {
        HostApp::CAudioFileReader reader(path);
        const int channels = reader.GetChannelCount();
        std::vector<std::vector<float>> samples(channels, std::vector<float>(kFramesPerRead));
        std::vector<std::vector<double>> exact(HostApp::FitsInFloat(reader.GetSampleFormat()) ? 0 : channels,
                                               std::vector<double>(kFramesPerRead));
        const std::vector<float*> buffers = HostApp::GetBuffers(samples);
        const std::vector<double*> exactBuffers = HostApp::GetBuffers(exact);
        while (!reader.HasEnded() && reader.GetFramesRead() < kMaxFrameCount)
            reader.Read(buffers, exactBuffers, kFramesPerRead);
        reader.DescribeEnd();
    } catch (const std::runtime_error&) {
        // A refusal is a fine answer.
    }
}

} // namespace

void FuzzAudioFile(std::span<const uint8_t> input) {
    static const CScratchFile file("audio");
    if (input.empty())
        return;
    // The first byte chooses a regular file, which the reader seeks in, or a pipe, which it reads forward only.
    const std::span<const uint8_t> content = input.subspan(1);
    if (input.front() % 2 == 0 || content.size() > kMaxPipedBytes) {
        file.Write(content);
        ReadToTheEnd(file.GetPath());
        return;
    }
    int ends[2];
    if (pipe(ends) != 0)
        return;
    const bool written = write(ends[1], content.data(), content.size()) == static_cast<ssize_t>(content.size());
    close(ends[1]);
    if (written)
        ReadToTheEnd("/dev/fd/" + std::to_string(ends[0]));
    close(ends[0]);
}

} // namespace Quarx::Fuzzing
