#pragma once

#include "host-app/Instance.h"
#include "host-app/session/AudioClip.h"

namespace Quarx::HostApp {

/// A clip and the instance that it plays through. Main thread unless stated; failures throw `std::runtime_error`.
class CTrack {
public:
    CTrack(CPlugIn& plugIn, SAudioClip clip);

    CInstance& GetInstance() { return m_instance; }
    const SAudioClip& GetClip() const { return m_clip; }

    /// Types the text into the control of that name.
    void SetControl(const std::string& name, const std::string& text);

    /// The state is the XML text of the chunk that bears the manufacturer's code.
    std::string GetState() const;
    void SetState(std::string_view text);

    /// Before playing: keeps what the instance puts out while the clip plays for the first time.
    void Record();
    const SAudioClip& GetRecording() const { return m_recording; }

    /// Renders the block at that frame of the clip, which is silent after its end. Allocates nothing. Audio thread.
    void Render(int64_t position, int32_t frames);

private:
    using Block = std::array<std::vector<float>, SAudioClip::kChannels>;

    FourCharCode GetStateChunkID() const { return m_instance.GetType().spec.manufacturerCode; }

    SAudioClip m_clip;
    CInstance m_instance;
    Block m_input;
    Block m_output;
    SAudioClip m_recording;
    int64_t m_recordedFrames = 0;
};

} // namespace Quarx::HostApp
