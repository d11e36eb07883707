#pragma once

#include "audio/ProcessContext.h"
#include "foundation/core/Array.h"
#include "foundation/core/CircularBuffer.h"

#include <cstddef>

namespace Quarx::Audio {

/// [owner] Delays each channel by a whole number of frames, in place or not. It allocates only when it is configured,
/// never while it plays, whatever the delay. The delays come from foreign plug-ins: a channel's room is bounded
/// (`kMaxDelay`), and so is that of all channels together (`kMaxDelayRoom`), and a delay beyond a channel's room plays
/// its oldest frame.
class CMultiChannelDelayLine {
public:
    static constexpr int kKeepChannels = -1;

    explicit CMultiChannelDelayLine(int channels = 1) : m_channels(channels) {}

    int GetChannelCount() const { return m_channels.GetCount(); }

    /// [not audio] Makes room for that delay, and for a share of a reserve beyond it, and forgets the signal so far.
    void Configure(int maximumDelay, int channels);
    /// [any] For all channels, on the signal already held: a change within the room keeps the delay exact. Makes no
    /// room, so that the audio thread allocates nothing: a delay beyond the room plays the oldest frame held until
    /// `Configure` or `EnsureCapacity` makes room for it.
    void SetDelay(int delay);
    /// [not audio] Makes room for that delay where there is less. The signal so far is lost where that changes a
    /// channel's room.
    void EnsureCapacity(int delay);
    /// Makes no room. Ignores a channel that does not exist.
    void SetChannelDelay(int channel, int delay);
    void Clear();
    /// The frames of signal that the channels hold together.
    std::size_t GetRoom() const;

    /// Silences the outputs that have a channel but no input, and leaves those beyond the channels alone.
    /// Without inputs it plays the tail, and answers false once that has ended.
    bool Process(const DSP::ProcessContext& context);
    /// Records the inputs without playing anything.
    void Feed(const DSP::ProcessContext& context);

private:
    struct Channel {
        void Record(const DSP::IAudioStream& input, int frames);
        void Play(const DSP::IAudioStream& input, DSP::IAudioStream& output, int frames);
        /// The delay that the room allows.
        int GetAge() const;

        Core::TCircularBuffer<float> history;
        int delay = 0;
    };

    bool PlayTail(DSP::IAudioStreams& outputs, int frames);
    /// The most that one channel may hold, within the bounds for one and for all together.
    int GetRoomOfAChannel() const;

    Core::Array<Channel> m_channels;
    int m_maximumDelay = 0;
    int m_tailFrames = 0;
};

} // namespace Quarx::Audio
