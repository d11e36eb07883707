#pragma once

#include "host-app/session/WaveHeader.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Quarx::HostApp {

/// [any] Of a CAF file that starts with these bytes, its encoding's identifier as its description gives it ("lpcm",
/// "alac", ...), or an empty one where its description is cut short; nothing for another file.
std::optional<std::string> ReadCafEncoding(std::span<const uint8_t> start);

/// [any] Where a CAF file of ALAC samples leaves its description's flags at nothing, as ffmpeg writes it, which
/// libsndfile takes for an encoding that it does not know: the flags that give the samples' bits, as the decoder's
/// configuration in the cookie before the samples gives them, in place of those; or nothing. `read` and `skip` go on
/// from the file's start.
std::optional<SWaveHeader::SOverwrite> FindAlacFlags(const ReadBytes& read, const SkipBytes& skip);

/// [any] Whether a CAF file of ALAC samples holds its table of packets whole, within
/// `Bounds::kMaxAlacPacketTableBytes`, or holds none: libsndfile takes in the size that the table's chunk gives at
/// once, whatever the file holds. True for another file, and where `read` and `skip` do not reach the table.
bool HasWholeAlacPacketTable(const ReadBytes& read, const SkipBytes& skip);

} // namespace Quarx::HostApp
