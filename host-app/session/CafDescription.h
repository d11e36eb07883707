#pragma once

#include "host-app/session/WaveHeader.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Quarx::HostApp {

/// [any] Of a CAF file that starts with these bytes, its encoding's identifier as its description gives it ("lpcm",
/// "alac", ...), or an empty one where its description is cut short; nothing for another file.
std::optional<std::string> ReadCafEncoding(std::span<const uint8_t> start);

/// [any] Where a CAF file of ALAC samples leaves its description's flags at nothing, as ffmpeg writes it, which
/// libsndfile takes for an encoding that it does not know: the flags that give the samples' bits, as the decoder's
/// configuration in the cookie before the samples gives them, in place of those; or nothing. `read` and `skip` go on
/// from the file's start.
std::optional<SWaveHeader::SOverwrite> FindAlacFlags(const ReadBytes& read, const SkipBytes& skip);

/// What a CAF file of ALAC samples holds of its table of packets, which libsndfile takes in at once, in the size that
/// its chunk gives, whatever the file holds.
struct SAlacPacketTable {
    /// Whole, within `Bounds::kMaxAlacPacketTableBytes`, or none; or where `read` and `skip` do not reach it, or it
    /// lies past `Bounds::kMaxCafChunks`.
    bool isWhole = true;
    /// The frames that it counts as the file's, or -1.
    int64_t frames = -1;
};

/// [any] Of a CAF file of ALAC samples; the default for another file.
SAlacPacketTable ReadAlacPacketTable(const ReadBytes& read, const SkipBytes& skip);

/// [any] ALAC codes more than two channels in an order of its own, the centre first, which libsndfile gives as it is:
/// for each channel in the order of a wave file of as many (left, right, centre, low frequencies, the surrounds, then
/// the rear centre or the inner front pair), the one of ALAC's that it is. Empty where the two orders agree.
std::vector<int> FindAlacChannelOrder(int channels);

} // namespace Quarx::HostApp
