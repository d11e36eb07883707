#pragma once

#include "host-app/Instance.h"
#include "host-app/session/AudioClip.h"
#include "host-app/session/AudioFileReader.h"
#include "host-app/session/AudioFileWriter.h"

namespace Quarx::HostApp {

/// Audio and the stereo instance that it plays through. The instance sees the first two channels, or the one channel
/// twice; every channel comes out, the first two from the instance and the others as they were.
/// Main thread unless stated; failures throw `std::runtime_error`.
class CTrack {
public:
    static constexpr int kAnalysedChannels = 2;

    /// Plays the file as it is read: once, and forward only, until `ReadIntoMemory`.
    CTrack(CPlugIn& plugIn, std::unique_ptr<CAudioFileReader> file);
    CTrack(CPlugIn& plugIn, SAudioClip clip);

    CInstance& GetInstance() { return m_instance; }
    const std::string& GetName() const { return m_clip.name; }
    int32_t GetSampleRate() const { return m_clip.sampleRate; }
    int GetChannelCount() const { return m_clip.GetChannelCount(); }
    int64_t GetFrames() const { return m_frames; }

    /// Empty while the track plays a file as it is read.
    const SAudioClip& GetClip() const { return m_clip; }

    /// Reads the whole file, so that the track plays from anywhere.
    void ReadIntoMemory();

    /// Types the text into the control of that name.
    void SetControl(const std::string& name, const std::string& text);

    /// The state is the XML text of the chunk that bears the manufacturer's code.
    std::string GetState() const;
    void SetState(std::string_view text);

    /// Before playing: keeps in memory what the track puts out while the clip plays for the first time.
    void Record();
    const SAudioClip& GetRecording() const { return m_recording; }

    /// Before playing: writes what the first pass puts out to the writer, which is borrowed, as it is rendered.
    void RecordTo(CAudioFileWriter& writer);

    /// Renders the block at that frame of the clip, which is silent after its end. Audio thread, where it allocates
    /// nothing; while a file is read as it plays, the main thread.
    void Render(int64_t position, int32_t frames);

private:
    using Buffers = std::vector<std::vector<float>>;

    int64_t ReadInput(int64_t position, int32_t frames);
    void Keep(int64_t frames);

    FourCharCode GetStateChunkID() const { return m_instance.GetType().spec.manufacturerCode; }

    std::unique_ptr<CAudioFileReader> m_file;
    SAudioClip m_clip;
    int64_t m_frames = 0;
    CInstance m_instance;
    Buffers m_input;
    Buffers m_output;
    std::vector<float*> m_inputBuffers;
    std::vector<const float*> m_outputBuffers; ///< Every channel that comes out.
    SAudioClip m_recording;
    CAudioFileWriter* m_writer = nullptr;
    int64_t m_recordedFrames = 0;
};

} // namespace Quarx::HostApp
