/*
 * Reads a whole audio file into memory and writes a clip back to a file. Samples are kept as
 * floats where the format fits in them and as doubles otherwise, so one of the clip's two sets of
 * channels is left empty. Reading checks the size twice over, first by what the header claims and
 * then by what really arrives, and throws when a limit is passed.
 */
#include "host-app/session/AudioClip.h"

#include "host-app/session/HostBounds.h"

#include "host-app/session/AudioFileReader.h"
#include "host-app/session/AudioFileWriter.h"
#include "host-app/session/Files.h"

#include <cstdio>
#include <filesystem>

namespace Quarx::HostApp {
namespace {

// An upper figure for one read; the channel count is taken into account before it is used.
constexpr int64_t kFramesPerRead = 65536;

template <typename Sample>
void Reserve(std::vector<std::vector<Sample>>& channels, int64_t frames) {
    // Sets aside capacity only; the channels stay empty until `Append` fills them.
    for (std::vector<Sample>& channel : channels)
        channel.reserve(frames);
}

/// Appends the first `frames` of each block's channel to the clip's.
template <typename Sample>
void Append(std::vector<std::vector<Sample>>& channels, const std::vector<std::vector<Sample>>& block, int64_t frames) {
    // The loop follows the clip's channels, so the set that is not in use is passed over. For the
    // other, `block` needs as many channels, with at least `frames` samples in each.
    for (size_t channel = 0; channel < channels.size(); ++channel)
        channels[channel].insert(channels[channel].end(), block[channel].begin(), block[channel].begin() + frames);
}

[[noreturn]] void RefuseToHold(const CAudioFileReader& reader, const std::string& reason) {
    throw std::runtime_error("cannot play " + reader.GetPath() + " in the editor: " + reason +
                             "; --no-editor renders it from the file, as it is read");
}

/// The samples that the frames hold, within the bounds of a file and of what the session has left.
void CheckSize(const CAudioFileReader& reader, int64_t frames, int64_t mostBytes, const char* whose) {
    // A sample here is one channel's value: 1000 stereo frames are 2000 samples, which take 8000
    // bytes as floats or 16000 as doubles.
    const int64_t samples = frames * reader.GetChannelCount();
    if (samples > Bounds::kMaxClipSamples) {
        RefuseToHold(reader, std::string(whose) + " more than " + std::to_string(Bounds::kMaxClipSamples) +
                                 " samples, more than a file in memory may hold");
    }
    const int64_t bytes = samples * GetBytesPerSample(reader.GetSampleFormat());
    if (bytes > mostBytes) {
        RefuseToHold(reader, std::string(whose) + " samples that take " + DescribeBytes(bytes) +
                                 " of memory, more than the " + DescribeBytes(mostBytes) + " that are left of the " +
                                 DescribeBytes(Bounds::kMaxClipBytes) + " that the editor's files may take");
    }
}

} // namespace

int64_t GetBytesPerSample(ESampleFormat format) {
    return FitsInFloat(format) ? sizeof(float) : sizeof(double);
}

// Units are decimal, and megabytes begin at a tenth: 500000 gives "0.5 MB", 50000 gives "50.0 kB"
// and 999 gives "999 bytes".
std::string DescribeBytes(int64_t bytes) {
    constexpr double kGigabyte = 1e9;
    constexpr double kMegabyte = 1e6;
    constexpr double kKilobyte = 1e3;
    char text[32];
    if (bytes >= kGigabyte)
        std::snprintf(text, sizeof text, "%.1f GB", bytes / kGigabyte);
    else if (bytes >= kMegabyte / 10)
        std::snprintf(text, sizeof text, "%.1f MB", bytes / kMegabyte);
    else if (bytes >= kKilobyte)
        std::snprintf(text, sizeof text, "%.1f kB", bytes / kKilobyte);
    else
        std::snprintf(text, sizeof text, "%lld bytes", static_cast<long long>(bytes));
    return text;
}

// Sets no byte limit of its own, but takes the default of the overload that it calls.
SAudioClip ReadAudioClip(const std::string& path) {
    CAudioFileReader reader(path);
    return ReadAudioClip(reader);
}

SAudioClip ReadAudioClip(CAudioFileReader& reader, int64_t mostBytes) {
    // A header that gives more than may be held is refused before its samples are read.
    CheckSize(reader, std::max<int64_t>(reader.GetClaimedFrames(), 0), mostBytes, "its header gives it");
    SAudioClip clip = {std::filesystem::path(reader.GetPath()).filename(), reader.GetSampleRate()};
    clip.format = reader.GetSampleFormat();
    clip.tags = reader.GetTags();
    const int count = reader.GetChannelCount();
    // From here one set has a channel for each of the file's and the other has none. A stereo file
    // that fits in floats gets two in `channels` and none in `exact`.
    const bool isExact = !FitsInFloat(clip.format);
    clip.channels.resize(isExact ? 0 : count);
    clip.exact.resize(isExact ? count : 0);
    // The header's frame count is only a claim, so it is clamped before memory is reserved on its
    // word. A longer file still loads, as the channels grow while it is read.
    const int64_t hint = std::clamp<int64_t>(reader.GetClaimedFrames(), 0, Bounds::kMaxFramesReservedAhead);
    Reserve(clip.channels, hint);
    Reserve(clip.exact, hint);

    // The floats that the reader gives for exact samples are not kept.
    const int64_t framesPerRead = Bounds::GetFramesPerTransfer(kFramesPerRead, count);
    std::vector<std::vector<float>> block(count, std::vector<float>(framesPerRead));
    // Without exact samples this has no channels, and the reader is given an empty list of double
    // buffers.
    std::vector<std::vector<double>> exactBlock(clip.exact.size(), std::vector<double>(framesPerRead));
    // These point into the blocks, which must not be resized while the loop runs.
    const std::vector<float*> buffers = GetBuffers(block);
    const std::vector<double*> exactBuffers = GetBuffers(exactBlock);
    while (!reader.HasEnded()) {
        const int64_t read = reader.Read(buffers, exactBuffers, framesPerRead);
        // The frames just read are counted before they are appended, so a file that holds more
        // than its header says is refused before the clip outgrows its limits.
        CheckSize(reader, clip.GetFrames() + read, mostBytes, "it holds");
        Append(clip.channels, block, read);
        Append(clip.exact, exactBlock, read);
    }
    return clip;
}

// Answers how many samples the writer had to clip.
int64_t WriteAudioClip(const SAudioClip& clip, const std::string& path) {
    // The format is chosen by the final path, not by the draft's name, which the writer is given
    // below.
    const int format = CAudioFileWriter::ChooseFormat(path, clip.format, clip.sampleRate, clip.GetChannelCount());
    int64_t clipped = 0;
    // The writer fills the draft, and what its `Finish` answers goes back to `ReplaceFile`. The
    // clip is captured by reference, so it must not change meanwhile.
    ReplaceFile(path, [&](const std::string& draft) {
        CAudioFileWriter writer(draft, format, clip.sampleRate, clip.GetChannelCount(), clip.tags);
        // Both lists are passed on, and the one for the unused set is empty. They borrow the
        // clip's samples without copying them.
        std::vector<const float*> buffers;
        for (const std::vector<float>& channel : clip.channels)
            buffers.push_back(channel.data());
        std::vector<const double*> exact;
        for (const std::vector<double>& channel : clip.exact)
            exact.push_back(channel.data());
        writer.Write(buffers, exact, clip.GetFrames());
        // Read after the last write, when the count covers the whole clip, and before the writer
        // is destroyed with the lambda's scope.
        clipped = writer.GetClippedSamples();
        return writer.Finish();
    });
    return clipped;
}

} // namespace Quarx::HostApp
