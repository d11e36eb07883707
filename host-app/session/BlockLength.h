#pragma once

#include <cstdint>

struct sf_private_tag;

namespace Quarx::HostApp {

/// The length of a file whose encoding holds its samples in whole blocks (GSM 6.10, IMA and MS ADPCM, 24-bit PAF). The
/// library decodes every block whole, the padding of the last one too, and leaves out the count of frames that a wave
/// file keeps for such encodings (its "fact" chunk), which the other tools read.
struct SBlockLength {
    /// The frames in one block; 0 for an encoding of single samples.
    int64_t blockFrames = 0;
    /// The frames that the file counts, of which the library decodes more; negative when it counts none.
    int64_t countedFrames = -1;

    /// The library's report of the opened file, and its format.
    static SBlockLength Find(sf_private_tag* file, int format);
};

} // namespace Quarx::HostApp
