/*
 * Delays each channel through a circular history of its signal. `Configure` and `EnsureCapacity`
 * size the histories, `SetDelay` only stores a number, and `Process` reads back as far as both the
 * delay and the history allow. `Feed` records without playing, so that a later `Process` continues
 * on real signal. Once the inputs stop, a counter adds up the tail's frames until each channel has
 * played out what it held; the next block played or fed with inputs sets it back to zero.
 */
#include "hosting/processing/MultiChannelDelayLine.h"

#include "audio/streams/EmptyStream.h"
#include "audio/streams/StreamFunctions.h"
#include "hosting/HostingBounds.h"

#include <algorithm>
#include <bit>
#include <cstddef>

namespace Quarx::Audio {
namespace {

using PluginHost::kMaxDelay;
using PluginHost::kMaxDelayRoom;

/// The room beyond the latency of the moment that the channels share, for a latency that grows while playing: within
/// it the delay stays exact across the change, on history already held, and nothing is allocated on the audio thread.
/// 8192 frames of stereo, 0.17 s at 48 kHz, cover look-ahead latencies, and cost 64 KiB a plug-in.
constexpr std::size_t kReservedRoom = std::size_t{1} << 14;

/// Reads a stream's frames; one without a buffer is silent.
auto MakeReader(const DSP::IAudioStream& stream) {
    return [first = stream.GetConstBuffer(), stride = std::ptrdiff_t{stream.GetStride()}](int frame) {
        return first ? first[frame * stride] : 0.0f;
    };
}

} // namespace

void CMultiChannelDelayLine::Channel::Record(const DSP::IAudioStream& input, int frames) {
    const auto read = MakeReader(input);
    for (int frame = 0; frame < frames; ++frame)
        history.Write(read(frame));
}

// A delay of 5000 on a history of 4096 frames gives 4096.
int CMultiChannelDelayLine::Channel::GetAge() const {
    return std::min(delay, history.GetCount());
}

void CMultiChannelDelayLine::Channel::Play(const DSP::IAudioStream& input, DSP::IAudioStream& output, int frames) {
    const int age = GetAge();
    // Without a delay the input goes straight through, but it is still recorded, so that a delay
    // set later finds its history.
    if (age < 1 || !output.GetConstBuffer()) {
        Record(input, frames);
        DSP::CopyStream(input, output, frames);
        return;
    }
    const auto read = MakeReader(input);
    float* const first = output.GetBuffer();
    const std::ptrdiff_t stride = output.GetStride();
    for (int frame = 0; frame < frames; ++frame) {
        // Read before the write: at an age of the whole history, the write replaces this very
        // frame. The input is also read before the output is stored, so both may be the same
        // memory.
        const float delayed = history.Read(age);
        history.Write(read(frame));
        first[frame * stride] = delayed;
    }
}

void CMultiChannelDelayLine::Configure(int maximumDelay, int channels) {
    if (channels >= 0)
        m_channels.Resize(channels);
    m_maximumDelay = maximumDelay;
    const int reserved = static_cast<int>(kReservedRoom / std::max<std::size_t>(m_channels.GetCount(), 1));
    // With two channels and a latency of 512, each asks for 16384 / 2 = 8192 frames; a latency of
    // 10000 asks for 10000. The bound for one channel caps either.
    const int wanted = std::min(std::max(maximumDelay, reserved), GetRoomOfAChannel());
    for (Channel& channel : m_channels)
        channel.history.Resize(wanted);
    Clear();
}

void CMultiChannelDelayLine::SetDelay(int delay) {
    for (Channel& channel : m_channels)
        channel.delay = delay;
}

void CMultiChannelDelayLine::EnsureCapacity(int delay) {
    const int room = GetRoomOfAChannel();
    const int wanted = std::min(delay, room);
    for (Channel& channel : m_channels) {
        const int count = channel.history.GetCount();
        // A history that is long enough and within the bound is left alone, which keeps its
        // signal.
        if (count < wanted || count > room)
            channel.history.Resize(wanted);
    }
}

int CMultiChannelDelayLine::GetRoomOfAChannel() const {
    const std::size_t shared = kMaxDelayRoom / std::max<std::size_t>(m_channels.GetCount(), 1);
    // Rounded down to a power of two: a share of 100000 frames becomes 65536 before the bound for
    // one channel applies.
    return std::min(kMaxDelay, static_cast<int>(std::bit_floor(shared)));
}

std::size_t CMultiChannelDelayLine::GetRoom() const {
    std::size_t room = 0;
    for (const Channel& channel : m_channels)
        room += static_cast<std::size_t>(channel.history.GetCount());
    return room;
}

void CMultiChannelDelayLine::SetChannelDelay(int channel, int delay) {
    if (channel >= 0 && channel < GetChannelCount())
        m_channels[channel].delay = delay;
}

void CMultiChannelDelayLine::Clear() {
    for (Channel& channel : m_channels)
        channel.history.Clear();
}

bool CMultiChannelDelayLine::Process(const DSP::ProcessContext& context) {
    if (!context.outputs)
        return false;
    DSP::IAudioStreams& outputs = *context.outputs;
    if (!context.inputs)
        return PlayTail(outputs, context.frames);

    m_tailFrames = 0;
    for (int index = 0; index < std::min(outputs.GetCount(), GetChannelCount()); ++index) {
        if (index < context.inputs->GetCount())
            m_channels[index].Play((*context.inputs)[index], outputs[index], context.frames);
        else
            outputs[index].SetSilent(true);
    }
    return true;
}

void CMultiChannelDelayLine::Feed(const DSP::ProcessContext& context) {
    if (!context.inputs)
        return;
    m_tailFrames = 0;
    for (int index = 0; index < std::min(context.inputs->GetCount(), GetChannelCount()); ++index)
        m_channels[index].Record((*context.inputs)[index], context.frames);
}

bool CMultiChannelDelayLine::PlayTail(DSP::IAudioStreams& outputs, int frames) {
    const DSP::CEmptyStream silence(frames);
    for (int index = 0; index < std::min(outputs.GetCount(), GetChannelCount()); ++index)
        m_channels[index].Play(silence, outputs[index], frames);

    // Compared before this block is counted: with an age of 1000 and blocks of 512, the counter
    // stands at 0, 512 and 1024, so the third call answers false. By then the silence fed in above
    // has pushed the signal out.
    if (std::ranges::all_of(m_channels, [this](const Channel& channel) { return m_tailFrames >= channel.GetAge(); }))
        return false;
    m_tailFrames += frames;
    return true;
}

} // namespace Quarx::Audio
