/*
 * Carries audio block by block through a stereo plug-in instance, from a clip in memory or a file
 * read as it plays, and gathers what comes out. ReadBlock fills the input buffers and leaves its
 * count of audible frames for Render, which pads the block with silence, runs the instance and
 * hands the audible part to Keep. The vectors of raw pointers look into the sample buffers that
 * the constructor sets up, so resizing those would leave the pointers dangling.
 */
#include "host-app/session/Track.h"

#include "host-app/session/ControlText.h"
#include "host-app/session/Options.h"

#include <algorithm>
#include <bit>
#include <filesystem>

namespace Quarx::HostApp {
namespace {

TypeID FindStereoType(const CPlugIn& plugIn) {
    for (const STypeInfo& type : plugIn.GetTypes()) {
        if (type.kind == kKindRTAS && type.inputs == CTrack::kAnalysedChannels &&
            type.outputs == CTrack::kAnalysedChannels)
            return type.id;
    }
    throw CHostError("the plug-in does not fit a stereo track", kErrorNoCompatibleType);
}

// Makes a clip with the file's description but no samples: its channels are empty vectors, there
// so that the channel count is known before anything is read.
SAudioClip DescribeFile(const CAudioFileReader& file) {
    SAudioClip clip = {std::filesystem::path(file.GetPath()).filename(), file.GetSampleRate()};
    clip.channels.resize(file.GetChannelCount());
    clip.format = file.GetSampleFormat();
    clip.tags = file.GetTags();
    return clip;
}

} // namespace

CTrack::CTrack(CPlugIn& plugIn, std::unique_ptr<CAudioFileReader> file) : CTrack(plugIn, DescribeFile(*file)) {
    m_file = std::move(file);
}

// The buffers are sized from the channels of m_clip and take the first of m_input as their
// pattern, so the clip needs at least one channel and must be initialised before them.
CTrack::CTrack(CPlugIn& plugIn, SAudioClip clip)
    : m_clip(std::move(clip)), m_instance(plugIn, FindStereoType(plugIn)),
      m_input(GetChannelCount(), std::vector<float>(plugIn.GetHost().GetMaxBlockFrames())),
      m_output(kAnalysedChannels, m_input.front()) {
    if (!FitsInFloat(GetSampleFormat())) {
        m_exactInput.assign(GetChannelCount(), std::vector<double>(m_input.front().size()));
        m_exactOutput.assign(kAnalysedChannels, m_exactInput.front());
    }
    m_inputBuffers = GetBuffers(m_input);
    m_exactInputBuffers = GetBuffers(m_exactInput);
    for (int channel = 0; channel < GetChannelCount(); ++channel) {
        // Channels past the second never enter the instance, so their output pointers lead
        // straight to the input. Of four channels, 0 and 1 point into m_output, 2 and 3 into
        // m_input.
        const bool isAnalysed = channel < kAnalysedChannels;
        m_outputBuffers.push_back(isAnalysed ? m_output[channel].data() : m_input[channel].data());
        if (!m_exactInput.empty())
            m_exactOutputBuffers.push_back(isAnalysed ? m_exactOutput[channel].data() : m_exactInput[channel].data());
    }
}

int64_t CTrack::GetClipBytes() const {
    const int64_t frames = m_file ? std::max<int64_t>(m_file->GetClaimedFrames(), 0) : m_clip.GetFrames();
    return frames * GetChannelCount() * GetBytesPerSample(GetSampleFormat());
}

int64_t CTrack::GetBufferBytes(int channels, ESampleFormat format, int32_t blockFrames) {
    const int64_t exact = FitsInFloat(format) ? 0 : sizeof(double);
    // Input for every channel plus two of output: stereo in blocks of 512 frames gives (2 + 2) *
    // 512 = 2048 samples, which take 8192 bytes as floats and 24576 with the doubles beside them.
    const int64_t block = (channels + kAnalysedChannels) * int64_t{blockFrames} * (sizeof(float) + exact);
    // The reader's transfer, and the block that a clip is read in, as floats and exactly.
    const int64_t reads = Bounds::kMaxTransferSamples * (sizeof(double) + sizeof(float) + exact);
    return block + reads;
}

int64_t CTrack::GetBufferBytes() const {
    return GetBufferBytes(GetChannelCount(), GetSampleFormat(), static_cast<int32_t>(m_input.front().size()));
}

void CTrack::ReadIntoMemory(int64_t mostBytes) {
    if (!m_file)
        return;
    if (m_file->GetFramesRead() > 0)
        throw std::logic_error("a file that has begun to play cannot be read into memory");
    // From the handle that the track was made with: the file's name may stand for another by now.
    m_clip = ReadAudioClip(*m_file, mostBytes);
    // Taken before the file is let go, since DescribeEnd answers from m_end once m_file is null.
    m_end = m_file->DescribeEnd();
    m_file.reset();
}

void CTrack::SetControl(const std::string& name, const std::string& text) {
    const int32_t control = m_instance.FindControl(name);
    if (control == 0)
        throw CUsageError("there is no control \"" + name + "\"; --controls lists them");
    m_instance.SetControlText(control, CheckControlText(m_instance, control, text));
}

std::string CTrack::GetState() const {
    const CChunk chunk = m_instance.GetChunk(GetStateChunkID());
    return std::string(chunk.GetData().substr(0, chunk.GetData().find('\0')));
}

void CTrack::SetState(std::string_view text) {
    // A plug-in passes over a chunk without text, but a user who names such a file has made a mistake.
    if (text.empty() || text.front() == '\0')
        throw std::runtime_error("the state is empty");
    m_instance.SetChunk(m_instance.MakeChunk(GetStateChunkID(), std::string(text) + '\0'));
}

// Sizes the recording up front from the clip's length, as floats or as doubles but not both, so
// that Keep copies into place without allocating.
void CTrack::Record() {
    m_recording = {m_clip.name, m_clip.sampleRate, {}, m_clip.format, {}, m_clip.tags};
    if (m_exactInput.empty())
        m_recording.channels.assign(GetChannelCount(), std::vector<float>(GetFrames()));
    else
        m_recording.exact.assign(GetChannelCount(), std::vector<double>(GetFrames()));
}

void CTrack::RecordTo(CAudioFileWriter& writer) {
    m_writer = &writer;
}

int64_t CTrack::ReadBlock(int64_t position, int32_t frames) {
    m_audibleFrames = ReadInput(position, frames);
    return m_audibleFrames;
}

void CTrack::Render(int32_t frames) {
    // The buffers may still hold an earlier block's samples past the audio. The exact input needs
    // no clearing, as Keep takes none of it beyond the audible frames.
    for (std::vector<float>& channel : m_input)
        std::fill(channel.begin() + std::min<int64_t>(m_audibleFrames, frames), channel.begin() + frames, 0.0f);

    const float* const inputs[] = {m_inputBuffers.front(), m_inputBuffers[std::min(1, GetChannelCount() - 1)]};
    float* const outputs[] = {m_output[0].data(), m_output[1].data()};
    m_instance.Render(inputs, outputs, frames);
    Keep(std::min<int64_t>(m_audibleFrames, frames));
}

int64_t CTrack::ReadInput(int64_t position, int32_t frames) {
    if (m_file) {
        if (position < m_file->GetFramesRead())
            throw std::logic_error("a file that is read as it plays cannot go back");
        return m_file->Read(m_inputBuffers, m_exactInputBuffers, frames);
    }
    // Past the clip's end the start is held at the end and nothing is copied: of 1000 frames, a
    // block of 512 at 900 gives 100, and one at 1200 gives 0.
    const int64_t start = std::min(position, m_clip.GetFrames());
    const int64_t wanted = std::min<int64_t>(frames, m_clip.GetFrames() - start);
    for (int channel = 0; channel < GetChannelCount(); ++channel) {
        if (m_clip.exact.empty()) {
            std::copy_n(m_clip.channels[channel].begin() + start, wanted, m_input[channel].begin());
            continue;
        }
        // The floats that the file's reader gives: the exact samples, rounded.
        const auto exact = m_clip.exact[channel].begin() + start;
        std::copy_n(exact, wanted, m_exactInput[channel].begin());
        std::transform(exact, exact + wanted, m_input[channel].begin(), RoundToFloat);
    }
    return wanted;
}

void CTrack::Keep(int64_t frames) {
    // Only the first pass counts: once a clip of 1000 frames is kept, 1000 - 1000 leaves nothing
    // for a second playing. For a streamed file, GetFrames() has already grown by this block.
    const int64_t kept = std::min(frames, GetFrames() - m_recordedFrames);
    if (kept <= 0)
        return;
    // Comes before the writer and the recording, which read m_exactOutput through
    // m_exactOutputBuffers.
    for (int channel = 0; channel < std::min(kAnalysedChannels, GetChannelCount()) && !m_exactInput.empty(); ++channel)
        KeepExact(channel, kept);
    if (m_writer)
        m_writer->Write(m_outputBuffers, m_exactOutputBuffers, kept);
    for (size_t channel = 0; channel < m_recording.channels.size(); ++channel)
        std::copy_n(m_outputBuffers[channel], kept, m_recording.channels[channel].begin() + m_recordedFrames);
    for (size_t channel = 0; channel < m_recording.exact.size(); ++channel)
        std::copy_n(m_exactOutputBuffers[channel], kept, m_recording.exact[channel].begin() + m_recordedFrames);
    m_recordedFrames += kept;
}

void CTrack::KeepExact(int channel, int64_t frames) {
    const std::vector<float>& output = m_output[channel];
    const std::vector<float>& input = m_input[channel];
    for (int64_t frame = 0; frame < frames; ++frame) {
        // Compared as bits, so that a NaN passed through matches itself and 0.0 turned into -0.0
        // counts as changed. An unchanged float gets its original double back; a changed one is
        // widened from the output.
        const bool passed = std::bit_cast<uint32_t>(output[frame]) == std::bit_cast<uint32_t>(input[frame]);
        m_exactOutput[channel][frame] = passed ? m_exactInput[channel][frame] : output[frame];
    }
}

} // namespace Quarx::HostApp
