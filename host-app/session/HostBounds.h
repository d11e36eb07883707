#pragma once

#include <algorithm>
#include <cstdint>

/// What one run of the host program takes in and holds of what it is given: the command line, audio files and pipes,
/// and the names of the files that it writes. A bound passed is a message that names the bound and what to do instead,
/// never a crash, a wait without end or memory without end.
namespace Quarx::HostApp {
inline namespace Bounds {
inline constexpr int kMaxTracks = 8;                             ///< files that play at once, as the editor shows
inline constexpr int32_t kMaxBlockFrames = 65536;                ///< frames of one block (--block-size)
inline constexpr int64_t kMaxClipSamples = int64_t{1} << 28;     ///< samples of one file in memory, 2^27 stereo frames
inline constexpr int64_t kMaxClipBytes = int64_t{1'500'000'000}; ///< bytes of the files in memory, output, buffers
inline constexpr int64_t kMaxFramesReservedAhead = int64_t{1} << 22; ///< frames that a header's length reserves at once
inline constexpr int64_t kMaxClaimedFrames = int64_t{1} << 40;       ///< a header's length; a longer one is left open
inline constexpr int64_t kMaxRewindBytes = int64_t{1} << 20;         ///< bytes of a pipe that a reader may go back over
inline constexpr int64_t kMaxSkippedBytes = int64_t{256} << 20;      ///< bytes of a pipe kept where a reader skips on
inline constexpr int64_t kMaxWaveTextBytes = int64_t{1} << 19;       ///< bytes of a wave file's list of texts
inline constexpr int64_t kMaxWaveFormatBytes = int64_t{1} << 12;     ///< bytes of a wave file's format, laid out anew
inline constexpr int64_t kMaxBytesReservedAhead = int64_t{8} << 20;  ///< disk that a file being written takes ahead
inline constexpr int kMaxDraftNameAttempts = 64;                     ///< names taken already before a draft fails
inline constexpr int kMaxNewNames = 100;                             ///< names tried for a state saved elsewhere
inline constexpr int kMaxFollowedLinks = 40;      ///< links followed to tell whether a path names a standard stream
inline constexpr int32_t kMaxCheckedTexts = 1024; ///< texts of a control that --set compares with
inline constexpr int64_t kMaxTransferSamples = int64_t{1} << 18; ///< samples of all channels that a file moves at once
inline constexpr int kMaxLengthDecimals = 12; ///< digits after the point of a length that the host says

inline constexpr int64_t kMaxOggPacketBytes = int64_t{1} << 24;        ///< bytes of a packet of FLAC in Ogg
inline constexpr int64_t kMaxOggFlacMetadataBytes = int64_t{64} << 20; ///< bytes of FLAC in Ogg before its first frame
inline constexpr int64_t kMaxAlacPacketTableBytes = int64_t{64} << 20; ///< bytes of a CAF file's table of packets
inline constexpr int64_t kMaxCafChunks = 4096;      ///< chunks of a CAF file looked through for its table of packets
inline constexpr int64_t kMaxCafCookieBytes = 1024; ///< bytes of a CAF file's magic cookie looked through for its bits

/// The frames of one move to or from a file: `frames` where its channels allow them, and at least one.
constexpr int64_t GetFramesPerTransfer(int64_t frames, int channels) {
    return std::clamp<int64_t>(kMaxTransferSamples / std::max(channels, 1), 1, frames);
}
} // namespace Bounds
} // namespace Quarx::HostApp
