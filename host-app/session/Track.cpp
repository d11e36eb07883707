#include "host-app/session/Track.h"

#include "host-app/session/ControlText.h"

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

SAudioClip DescribeFile(const CAudioFileReader& file) {
    SAudioClip clip = {std::filesystem::path(file.GetPath()).filename(), file.GetSampleRate()};
    clip.channels.resize(file.GetChannelCount());
    return clip;
}

} // namespace

CTrack::CTrack(CPlugIn& plugIn, std::unique_ptr<CAudioFileReader> file) : CTrack(plugIn, DescribeFile(*file)) {
    m_frames = file->GetFrames();
    m_file = std::move(file);
}

CTrack::CTrack(CPlugIn& plugIn, SAudioClip clip)
    : m_clip(std::move(clip)), m_frames(m_clip.GetFrames()), m_instance(plugIn, FindStereoType(plugIn)),
      m_input(GetChannelCount(), std::vector<float>(plugIn.GetHost().GetMaxBlockFrames())),
      m_output(kAnalysedChannels, m_input.front()) {
    for (std::vector<float>& channel : m_input)
        m_inputBuffers.push_back(channel.data());
    for (int channel = 0; channel < GetChannelCount(); ++channel)
        m_outputBuffers.push_back(channel < kAnalysedChannels ? m_output[channel].data() : m_input[channel].data());
}

void CTrack::ReadIntoMemory() {
    if (!m_file)
        return;
    m_clip = ReadAudioClip(m_file->GetPath());
    m_frames = m_clip.GetFrames();
    m_file.reset();
}

void CTrack::SetControl(const std::string& name, const std::string& text) {
    const int32_t control = m_instance.FindControl(name);
    if (control == 0)
        throw std::runtime_error("there is no control \"" + name + "\"; --controls lists them");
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

void CTrack::Record() {
    m_recording = {m_clip.name, m_clip.sampleRate};
    m_recording.channels.assign(GetChannelCount(), std::vector<float>(m_frames));
}

void CTrack::RecordTo(CAudioFileWriter& writer) {
    m_writer = &writer;
}

void CTrack::Render(int64_t position, int32_t frames) {
    const int64_t audible = ReadInput(position, frames);
    for (std::vector<float>& channel : m_input)
        std::fill(channel.begin() + audible, channel.begin() + frames, 0.0f);

    const float* const inputs[] = {m_inputBuffers.front(), m_inputBuffers[std::min(1, GetChannelCount() - 1)]};
    float* const outputs[] = {m_output[0].data(), m_output[1].data()};
    m_instance.Render(inputs, outputs, frames);
    Keep(audible);
}

int64_t CTrack::ReadInput(int64_t position, int32_t frames) {
    const int64_t start = std::min(position, m_frames);
    const int64_t wanted = std::min<int64_t>(frames, m_frames - start);
    if (m_file) {
        if (position < m_recordedFrames)
            throw std::logic_error("a file that is read as it plays cannot go back");
        return m_file->Read(m_inputBuffers, wanted);
    }
    for (int channel = 0; channel < GetChannelCount(); ++channel)
        std::copy_n(m_clip.channels[channel].begin() + start, wanted, m_input[channel].begin());
    return wanted;
}

void CTrack::Keep(int64_t frames) {
    const int64_t kept = std::min(frames, m_frames - m_recordedFrames);
    if (kept <= 0)
        return;
    if (m_writer)
        m_writer->Write(m_outputBuffers, kept);
    for (size_t channel = 0; channel < m_recording.channels.size(); ++channel)
        std::copy_n(m_outputBuffers[channel], kept, m_recording.channels[channel].begin() + m_recordedFrames);
    m_recordedFrames += kept;
}

} // namespace Quarx::HostApp
