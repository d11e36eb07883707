/*
 * Gives tests sample data that they can pass as audio streams and compare as plain vectors
 * afterwards.
 */
#pragma once

#include "audio/streams/AudioStreams.h"

#include <vector>

namespace Quarx::Testing {

using Samples = std::vector<float>;
using Channels = std::vector<Samples>;

/// Channels of given samples, seen as streams.
struct SBuffers {
    explicit SBuffers(Channels initial) : channels(std::move(initial)), streams(static_cast<int>(channels.size())) {
        std::vector<float*> pointers;
        for (Samples& channel : channels)
            pointers.push_back(channel.data());
        streams.SetBuffers(pointers.data(), channels.empty() ? 0 : static_cast<int>(channels[0].size()));
    }

    // Declared before streams, whose constructor reads the size of this member; the streams point
    // into these samples.
    Channels channels;
    Audio::DSP::CAudioStreams streams;
};

} // namespace Quarx::Testing
