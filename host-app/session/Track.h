#pragma once

#include "host-app/Instance.h"
#include "host-app/session/AudioClip.h"
#include "host-app/session/AudioFileReader.h"
#include "host-app/session/AudioFileWriter.h"
#include "host-app/session/HostBounds.h"

namespace Quarx::HostApp {

/// [main] Audio and the stereo instance that it plays through. The instance sees the first two channels, or the one
/// channel twice; every channel comes out, the first two from the instance and the others as they were. Where a float
/// does not hold the samples exactly, what comes out of the instance as it went in is kept as the file gave it, so that
/// a pass-through loses no bit. Failures throw `std::runtime_error`.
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
    ESampleFormat GetSampleFormat() const { return m_clip.format; }
    const SAudioTags& GetTags() const { return m_clip.tags; }

    /// The clip's frames, or those of the file so far while it is read as it plays.
    int64_t GetFrames() const { return m_file ? m_file->GetFramesRead() : m_clip.GetFrames(); }

    /// False while a file is read as it plays and has not ended.
    bool IsLengthKnown() const { return !m_file || m_file->HasEnded(); }

    /// Once the length is known: where and why the file ended otherwise than its header said, or nothing.
    std::string DescribeEnd() const { return m_file ? m_file->DescribeEnd() : m_end; }

    /// Empty while the track plays a file as it is read.
    const SAudioClip& GetClip() const { return m_clip; }

    /// What the clip takes in memory, or would take as far as the file's header tells, while it is not read yet.
    int64_t GetClipBytes() const;

    /// What a track of so many channels of the format takes besides its clip, in blocks of `blockFrames`: its
    /// buffers for a block of every channel, and the file's for one read.
    static int64_t GetBufferBytes(int channels, ESampleFormat format, int32_t blockFrames);
    int64_t GetBufferBytes() const;

    /// Reads the whole file, so that the track plays from anywhere, into a clip of at most `mostBytes`. Before it
    /// plays.
    void ReadIntoMemory(int64_t mostBytes = Bounds::kMaxClipBytes);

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

    /// Takes the input of the block at that frame of the clip, and answers how much of it is audio: fewer frames
    /// than asked only after the clip's end, or the file's. [audio], where it allocates nothing; while a file is read
    /// as it plays, [main].
    int64_t ReadBlock(int64_t position, int32_t frames);

    /// Renders the block that `ReadBlock` took, which is silent after its audio. The thread that read it.
    void Render(int32_t frames);

private:
    template <typename Sample>
    using Buffers = std::vector<std::vector<Sample>>;

    int64_t ReadInput(int64_t position, int32_t frames);
    void Keep(int64_t frames);
    /// What the first frames of the channel put out, exactly: as it came in wherever the instance passed it through.
    void KeepExact(int channel, int64_t frames);

    FourCharCode GetStateChunkID() const { return m_instance.GetType().spec.manufacturerCode; }

    std::unique_ptr<CAudioFileReader> m_file;
    SAudioClip m_clip;
    std::string m_end;
    CInstance m_instance;
    Buffers<float> m_input;
    Buffers<float> m_output;
    /// Where the clip holds its samples exactly: the input's, and the first channels put out.
    Buffers<double> m_exactInput;
    Buffers<double> m_exactOutput;
    std::vector<float*> m_inputBuffers;
    std::vector<double*> m_exactInputBuffers;
    std::vector<const float*> m_outputBuffers; ///< Every channel that comes out.
    std::vector<const double*> m_exactOutputBuffers;
    int64_t m_audibleFrames = 0;
    SAudioClip m_recording;
    CAudioFileWriter* m_writer = nullptr;
    int64_t m_recordedFrames = 0;
};

} // namespace Quarx::HostApp
