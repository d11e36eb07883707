#include "host-app/session/Track.h"

namespace Quarx::HostApp {
namespace {

TypeID FindStereoType(const CPlugIn& plugIn) {
    for (const STypeInfo& type : plugIn.GetTypes()) {
        if (type.kind == kKindRTAS && type.inputs == SAudioClip::kChannels && type.outputs == SAudioClip::kChannels)
            return type.id;
    }
    throw CHostError("the plug-in does not fit a stereo track", kErrorNoCompatibleType);
}

} // namespace

CTrack::CTrack(CPlugIn& plugIn, SAudioClip clip) : m_clip(std::move(clip)), m_instance(plugIn, FindStereoType(plugIn)) {
    m_input.fill(std::vector<float>(plugIn.GetHost().GetMaxBlockFrames()));
    m_output = m_input;
}

void CTrack::SetControl(const std::string& name, const std::string& text) {
    const int32_t control = m_instance.FindControl(name);
    if (control == 0)
        throw std::runtime_error("there is no control \"" + name + "\"; --controls lists them");
    m_instance.SetControlText(control, text);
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
    m_recording.channels.fill(std::vector<float>(m_clip.GetFrames()));
}

void CTrack::Render(int64_t position, int32_t frames) {
    const int64_t start = std::min(position, m_clip.GetFrames());
    const int64_t audible = std::min<int64_t>(frames, m_clip.GetFrames() - start);
    for (int channel = 0; channel < SAudioClip::kChannels; ++channel) {
        const auto end = std::copy_n(m_clip.channels[channel].begin() + start, audible, m_input[channel].begin());
        std::fill_n(end, frames - audible, 0.0f);
    }

    const float* const inputs[] = {m_input[0].data(), m_input[1].data()};
    float* const outputs[] = {m_output[0].data(), m_output[1].data()};
    m_instance.Render(inputs, outputs, frames);

    const int64_t kept = std::min(audible, m_recording.GetFrames() - m_recordedFrames);
    for (int channel = 0; channel < SAudioClip::kChannels; ++channel)
        std::copy_n(outputs[channel], kept, m_recording.channels[channel].begin() + m_recordedFrames);
    m_recordedFrames += kept;
}

} // namespace Quarx::HostApp
