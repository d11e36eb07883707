#pragma once

#include "host-app/session/WaveHeader.h"

namespace Quarx::HostApp {

/// [any] Whether an MPEG audio stream, after any ID3v2 tag, starts with a frame that does not count the stream's
/// frames: without a Xing, Info or VBRI header, libsndfile guesses their count from the file's length and the bit
/// rate. False where it does count them, for any other file, and where it cannot tell within what `read` and `skip`
/// reach from the start.
bool IsMpegLengthGuessed(const ReadBytes& read, const SkipBytes& skip);

/// [any] The frames that an MPEG audio stream's counting header gives (Xing, Info or VBRI), or -1 where it gives none
/// within what `read` and `skip` reach from the start.
int64_t CountMpegFrames(const ReadBytes& read, const SkipBytes& skip);

/// [any] Whether the file starts with an MPEG audio frame, without an ID3v2 tag before it, which libsndfile tells from
/// the other formats only after it looked for a resource fork of a file without a name: "._" or ".AppleDouble/" in
/// the current folder, which it would take for that file's, and fail. It does not look where it is given no length.
bool StartsWithMpegFrame(const ReadBytes& read);

} // namespace Quarx::HostApp
