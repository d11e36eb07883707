/*
 * Copies, mixes, scales, clears, crossfades and tests blocks of frames. Loops run over a small
 * view of first sample and stride, in which a null source becomes one zero read repeatedly, while
 * a null destination is skipped. The silence flag saves work: functions that consult it do so
 * before asking for a write pointer, as asking may lower it. Functions on collections go channel
 * by channel, through the function for one stream or, for crossfades, through the views directly.
 */
#include "audio/streams/StreamFunctions.h"

#include "audio/streams/EmptyStream.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Quarx::Audio::DSP {
namespace {

constexpr float kZero = 0;

template <class Sample>
struct TFrames {
    Sample& operator[](int frame) const { return first[frame * stride]; }

    Sample* first;
    std::ptrdiff_t stride;
};

TFrames<const float> Read(const IAudioStream& stream) {
    const float* buffer = stream.GetConstBuffer();
    // Stride 0 keeps every index on the one zero, so a null buffer can be read for any number of
    // frames.
    return {buffer ? buffer : &kZero, buffer ? stream.GetStride() : 0};
}

TFrames<const float> ReadChannel(const IConstAudioStreams& streams, int channel) {
    if (streams.GetCount() == 0)
        return {&kZero, 0};
    return Read(streams[std::min(channel, streams.GetCount() - 1)]);
}

TFrames<float> Write(IAudioStream& stream) {
    return {stream.GetBuffer(), stream.GetStride()};
}

/// The number of distinct samples behind that many frames.
int CountSamples(std::ptrdiff_t stride, int frames) {
    // A sample shared by all frames must be touched once: halving it for each of 3 frames would
    // leave an eighth.
    return stride == 0 ? std::min(frames, 1) : frames;
}

void ForEachDestination(void (*transfer)(const IAudioStream&, IAudioStream&, int), const IConstAudioStreams& sources,
                        IAudioStreams& destinations, int frames) {
    // Without sources this is -1 and the loop never starts, so the destinations keep their
    // contents. With 2 sources, destination 3 is fed by source 1.
    const int lastSource = sources.GetCount() - 1;
    for (int channel = 0; lastSource >= 0 && channel < destinations.GetCount(); ++channel)
        transfer(sources[std::min(channel, lastSource)], destinations[channel], frames);
}

/// Answers the gain after the last frame.
float Crossfade(TFrames<const float> a, TFrames<const float> b, TFrames<float> output, int frames, float gain,
                float step) {
    for (int frame = 0; frame < frames; ++frame) {
        // The gain moves on even with nowhere to write, so a null output reaches the same final
        // gain. From 0.75 with a step of 0.5 it stops at 1.
        if (output.first)
            output[frame] = a[frame] + (b[frame] - a[frame]) * gain;
        gain = std::clamp(gain + step, 0.0f, 1.0f);
    }
    return gain;
}

} // namespace

void ZeroFrames(float* firstFrame, int stride, int frames) {
    if (!firstFrame)
        return;
    if (stride == 1) {
        std::fill_n(firstFrame, frames, 0.0f);
        return;
    }
    const TFrames<float> samples{firstFrame, stride};
    for (int frame = 0; frame < CountSamples(stride, frames); ++frame)
        samples[frame] = 0;
}

void CopyStream(const IAudioStream& source, IAudioStream& destination, int frames) {
    if (source.GetConstBuffer() == destination.GetConstBuffer() && source.GetStride() == destination.GetStride())
        return;
    // Raising the flag can zero the whole destination, so that must be exactly the block: for 256
    // frames of 512, the other 256 would be lost. The source must cover the block, because its
    // flag speaks only for its own frames.
    if (source.IsSilent() && source.GetLength() >= frames && destination.GetLength() == frames) {
        destination.SetSilent(true);
        return;
    }
    const auto from = Read(source);
    const auto to = Write(destination);
    const int count = to.first ? CountSamples(to.stride, frames) : 0;
    if (from.stride == 1 && to.stride == 1) {
        std::copy_n(from.first, count, to.first);
        return;
    }
    for (int frame = 0; frame < count; ++frame)
        to[frame] = from[frame];
}

void CopyStreams(const IConstAudioStreams& sources, IAudioStreams& destinations, int frames) {
    ForEachDestination(CopyStream, sources, destinations, frames);
}

void CopyStreamsSilenceRest(const IConstAudioStreams& sources, IAudioStreams& destinations, int frames) {
    for (int channel = 0; channel < destinations.GetCount(); ++channel) {
        if (channel < sources.GetCount())
            CopyStream(sources[channel], destinations[channel], frames);
        else
            SilenceStream(destinations[channel], frames);
    }
}

void MixStream(const IAudioStream& source, IAudioStream& destination, int frames) {
    // Leaving before `Write` lets a silent destination keep its flag.
    if (source.IsSilent() || !source.GetConstBuffer())
        return;
    const auto from = Read(source);
    const auto to = Write(destination);
    for (int frame = 0; to.first && frame < frames; ++frame)
        to[frame] += from[frame];
}

void MixStreams(const IConstAudioStreams& sources, IAudioStreams& destinations, int frames) {
    ForEachDestination(MixStream, sources, destinations, frames);
}

void ScaleStream(IAudioStream& stream, float gain, int frames) {
    if (stream.IsSilent() && stream.GetLength() == frames)
        return;
    const auto samples = Write(stream);
    // This is the smallest normal float, about 1.18e-38: a gain of 0.5 on 2e-38 gives 1e-38, which
    // becomes 0. At a gain of 1 or more the limit is 0, and no magnitude lies below that.
    const float smallestKept = gain < 1 ? std::numeric_limits<float>::min() : 0;
    for (int frame = 0; samples.first && frame < CountSamples(samples.stride, frames); ++frame) {
        const float product = samples[frame] * gain;
        samples[frame] = std::abs(product) < smallestKept ? 0 : product;
    }
}

void ScaleStreams(IAudioStreams& streams, float gain, int frames) {
    for (IAudioStream& stream : streams)
        ScaleStream(stream, gain, frames);
}

void SilenceStream(IAudioStream& stream, int frames) {
    if (stream.GetLength() == frames)
        stream.SetSilent(true);
    else
        ZeroFrames(stream.GetBuffer(), stream.GetStride(), frames);
}

void ClearStream(IAudioStream& stream) {
    ZeroFrames(stream.GetBuffer(), stream.GetStride(), stream.GetLength());
    // The flag goes up last, since `GetBuffer` may have lowered it.
    stream.SetSilent(true);
}

void ClearStreams(IAudioStreams& streams) {
    for (IAudioStream& stream : streams)
        ClearStream(stream);
}

bool IsStreamSilent(const IAudioStream& stream, double threshold) {
    const int length = stream.GetLength();
    if (stream.IsSilent() || length <= 0 || !stream.GetConstBuffer())
        return true;
    const auto samples = Read(stream);
    if (samples.stride == 0)
        return std::abs(double{samples[0]}) < threshold;
    if (samples.stride == 1)
        return IsBufferSilent(&samples[0], length, threshold);
    for (int frame = 0; frame < length; ++frame) {
        if (std::abs(double{samples[frame]}) > threshold)
            return false;
    }
    return true;
}

bool AreStreamsSilent(const IConstAudioStreams& streams, double threshold) {
    // A collection without streams counts as silent.
    for (const IAudioStream& stream : streams) {
        if (!IsStreamSilent(stream, threshold))
            return false;
    }
    return true;
}

bool StreamsOverlap(const IAudioStream& a, const IAudioStream& b) {
    // The last frame is found at length - 1, which needs at least one frame.
    if (a.GetLength() <= 0 || b.GetLength() <= 0)
        return false;
    // Two ranges meet when each starts no later than the other's last frame. Interleaved channels
    // at samples 0, 2, 4 and 1, 3, 5 therefore overlap, though they share no sample.
    const auto startsBeforeEndOf = [](const IAudioStream& first, const IAudioStream& second) {
        // `std::less_equal` orders pointers into unrelated arrays, for which a plain comparison
        // has no specified result.
        return first.GetConstBuffer() &&
               std::less_equal()(first.GetConstBuffer(), &Read(second)[second.GetLength() - 1]);
    };
    return &a == &b || (startsBeforeEndOf(a, b) && startsBeforeEndOf(b, a));
}

bool CrossfadeStreams(const IConstAudioStreams& a, const IConstAudioStreams& b, IAudioStreams& outputs, int frames,
                      float* gain, float step, int channelLimit) {
    const int channels = channelLimit < 0 ? outputs.GetCount() : std::min(outputs.GetCount(), channelLimit);
    // Each channel restarts from this gain; carrying it over would make later channels run ahead.
    // From 0 with a step of 0.25, 2 frames leave every channel at 0.5.
    const float startGain = *gain;
    for (int channel = 0; channel < channels; ++channel) {
        const auto output = Write(outputs[channel]);
        *gain = Crossfade(ReadChannel(a, channel), ReadChannel(b, channel), output, frames, startGain, step);
    }
    // Exact comparison works because the clamp yields precisely 0 or 1 at the ends. False thus
    // tells the caller that the fade has arrived.
    return *gain != 0 && *gain != 1;
}

bool FadeStreams(const IConstAudioStreams& sources, IAudioStreams& outputs, int frames, float* gain, float step) {
    // The one silent channel serves every output, and the temporary lives until the call returns.
    // A negative step fades the sources out.
    return CrossfadeStreams(CEmptyStreams(1, frames), sources, outputs, frames, gain, step);
}

} // namespace Quarx::Audio::DSP
