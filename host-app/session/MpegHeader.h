#pragma once

#include "host-app/session/WaveHeader.h"

namespace Quarx::HostApp {

/// [any] Whether an MPEG audio stream, after any ID3v2 tag, starts with a frame that does not count the stream's
/// frames: without a Xing, Info or VBRI header, libsndfile guesses their count from the file's length and the bit
/// rate. False where it does count them, for any other file, and where it cannot tell within what `read` and `skip`
/// reach from the start.
bool IsMpegLengthGuessed(const ReadBytes& read, const SkipBytes& skip);

} // namespace Quarx::HostApp
