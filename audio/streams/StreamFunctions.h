#pragma once

#include "audio/streams/AudioStream.h"

#include <cmath>

// Block operations on streams. They allocate nothing, read a null buffer as silence and write nothing to one.
// Where a source collection is shorter than its destination, its last stream feeds the rest.
namespace Quarx::Audio::DSP {

/// A block whose inputs stay within this magnitude takes the silent path. The plug-in core weighs against the
/// single-precision value; the host adapter against the double, which lies just below it.
constexpr float kSilenceThreshold = 1e-10f;
constexpr double kHostSilenceThreshold = 1e-10;

constexpr int kAllChannels = -1;

void ZeroFrames(float* firstFrame, int stride, int frames);

/// Does nothing when both are the same memory. A silent source only flags a destination of exactly that length.
void CopyStream(const IAudioStream& source, IAudioStream& destination, int frames);
/// Does nothing without a source stream.
void CopyStreams(const IConstAudioStreams& sources, IAudioStreams& destinations, int frames);
/// Silences the destinations that have no source.
void CopyStreamsSilenceRest(const IConstAudioStreams& sources, IAudioStreams& destinations, int frames);

void MixStream(const IAudioStream& source, IAudioStream& destination, int frames);
void MixStreams(const IConstAudioStreams& sources, IAudioStreams& destinations, int frames);

/// With a gain below 1, denormal results become 0.
void ScaleStream(IAudioStream& stream, float gain, int frames);
void ScaleStreams(IAudioStreams& streams, float gain, int frames);

/// Zeroes the first frames, and flags the stream when those are all of it.
void SilenceStream(IAudioStream& stream, int frames);

/// Zeroes every frame, whatever the flag said, and raises the flag.
void ClearStream(IAudioStream& stream);
void ClearStreams(IAudioStreams& streams);

/// No frame lies above the threshold; the one sample of a constant stream must lie below it. Samples are compared
/// in double precision.
bool IsStreamSilent(const IAudioStream& stream, double threshold);
/// The same for contiguous frames; no buffer is silence. It stops at the first frame above the threshold, which on
/// sound is mostly the first: inline, as a host adapter scans every block.
inline bool IsBufferSilent(const float* samples, int frames, double threshold) {
    for (int frame = 0; samples && frame < frames; ++frame) {
        if (std::abs(double{samples[frame]}) > threshold)
            return false;
    }
    return true;
}
bool AreStreamsSilent(const IConstAudioStreams& streams, double threshold);

/// Whether the address ranges from the first to the last frame meet.
bool StreamsOverlap(const IAudioStream& a, const IAudioStream& b);

/// Writes a + (b - a) * gain, the gain moving by `step` after each frame within 0 to 1. A collection without streams
/// reads as silence. Leaves the gain that was reached, and answers whether that lies between the ends.
bool CrossfadeStreams(const IConstAudioStreams& a, const IConstAudioStreams& b, IAudioStreams& outputs, int frames,
                      float* gain, float step, int channelLimit = kAllChannels);

/// A crossfade from silence to the sources.
bool FadeStreams(const IConstAudioStreams& sources, IAudioStreams& outputs, int frames, float* gain, float step);

} // namespace Quarx::Audio::DSP
