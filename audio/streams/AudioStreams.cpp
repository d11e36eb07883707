/*
 * Builds arrays of stream records and points them at channel buffers, the array and the sample
 * buffers each being owned or borrowed independently.
 */
#include "audio/streams/AudioStreams.h"

namespace Quarx::Audio::DSP {

// Null records force a count of 0, so loops over the count never index a null array.
CAudioStreams::CAudioStreams(int count, CAudioStream* streams, bool ownsStreams)
    : m_streams(streams), m_ownedStreams(ownsStreams ? streams : nullptr), m_count(streams ? count : 0) {
}

CAudioStreams::CAudioStreams(int count) : CAudioStreams(count, count > 0 ? new CAudioStream[count] : nullptr, true) {
}

CAudioStreams::CAudioStreams(float* const* buffers, int count) : CAudioStreams(count) {
    SetBuffers(buffers, 0);
}

std::unique_ptr<CAudioStreams> CAudioStreams::CreateWithBuffers(int count, int frames) {
    auto streams = std::make_unique<CAudioStreams>(count);
    // Without frames nothing is allocated, and the records keep their null buffers.
    for (int index = 0; frames > 0 && index < count; ++index)
        streams->m_streams[index].SetBuffer(new float[frames](), frames, true);
    return streams;
}

void CAudioStreams::SetBuffers(float* const* buffers, int frames) {
    for (int index = 0; index < m_count; ++index)
        m_streams[index].SetBuffer(buffers[index], frames);
}

} // namespace Quarx::Audio::DSP
