#pragma once

#include <cstdint>
#include <vector>

namespace Quarx::HostApp {

/// What a container keeps of a file written into it, found by writing one silent frame into memory, with every kind
/// of text, and reading it back: the library's writers accept values that their containers cannot hold, such as rates
/// beyond a header's field, and leave out kinds of text that their containers have no place for, without a word.
struct SFormatProbe {
    /// Written and read back; where libsndfile could do neither in memory, the probe tells nothing.
    bool isRead = false;
    int32_t sampleRate = 0;          ///< As it was read back.
    std::vector<int> keptTexts = {}; ///< libsndfile's kinds of text that came back.
};

/// [any] Of a libsndfile format at that rate and channel count.
SFormatProbe ProbeFormat(int format, int32_t sampleRate, int channelCount);

} // namespace Quarx::HostApp
