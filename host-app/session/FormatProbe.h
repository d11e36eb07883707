#pragma once

#include <cstdint>
#include <vector>

namespace Quarx::HostApp {

/// What a container keeps of a file written into it, found by writing one silent frame into memory, with every kind
/// of text, and reading it back: the library's writers accept values that their containers cannot hold, such as rates
/// beyond a header's field, and leave out kinds of text that their containers have no place for, without a word.
struct SFormatProbe {
    bool keepsRate = false;          ///< Opened, written, and read back at the rate given.
    std::vector<int> keptTexts = {}; ///< libsndfile's kinds of text that came back.
};

/// [any] Of a libsndfile format at that rate and channel count.
SFormatProbe ProbeFormat(int format, int32_t sampleRate, int channelCount);

} // namespace Quarx::HostApp
