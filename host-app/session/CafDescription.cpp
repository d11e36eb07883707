#include "host-app/session/CafDescription.h"

#include "host-app/session/HostBounds.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace Quarx::HostApp {
namespace {

/// The file's header, then chunks of a kind and a size in eight bytes, the description first: its rate in eight
/// bytes, its encoding, its flags.
constexpr std::string_view kFileKind = "caff";
constexpr int64_t kFileHeaderBytes = 8;
constexpr int64_t kChunkHeaderBytes = 12;
constexpr int64_t kEncodingPlace = kFileHeaderBytes + kChunkHeaderBytes + 8;
constexpr int64_t kFlagsPlace = kEncodingPlace + 4;
constexpr int64_t kDescriptionEnd = kFlagsPlace + 4;
constexpr std::string_view kDescriptionKind = "desc";
constexpr std::string_view kAlacEncoding = "alac";
constexpr std::string_view kCookieKind = "kuki";
constexpr std::string_view kSamplesKind = "data";
constexpr std::string_view kPacketTableKind = "pakt";
constexpr int64_t kPacketTableCountsBytes = 16;

/// The cookie holds the decoder's configuration, as ffmpeg writes it inside a format's atom and the encoding's: its
/// frames a packet, its version, then the samples' bits.
constexpr int64_t kFullAtomHeaderBytes = 12;
constexpr std::string_view kFormatAtom = "frma";
constexpr size_t kBitsPlace = 5;

/// The flags that libsndfile reads as the samples' bits.
constexpr std::pair<int, uint32_t> kFlagsOfBits[] = {{16, 1}, {20, 2}, {24, 3}, {32, 4}};

std::string_view Text(std::span<const uint8_t> bytes, size_t place, size_t count) {
    return place + count <= bytes.size() ? std::string_view(reinterpret_cast<const char*>(bytes.data()) + place, count)
                                         : std::string_view();
}

int64_t ReadBig(std::span<const uint8_t> bytes) {
    int64_t value = 0;
    for (const uint8_t byte : bytes)
        value = value << 8 | byte;
    return value;
}

/// Reads a CAF file's start through its description, where it describes ALAC samples, and answers its flags; or
/// nothing, for another file.
std::optional<uint32_t> PassAlacDescription(const ReadBytes& read, const SkipBytes& skip) {
    std::array<uint8_t, kDescriptionEnd> start = {};
    if (read(start.data(), std::ssize(start)) != std::ssize(start) || Text(start, 0, 4) != kFileKind ||
        Text(start, kFileHeaderBytes, 4) != kDescriptionKind || Text(start, kEncodingPlace, 4) != kAlacEncoding)
        return std::nullopt;
    constexpr int64_t kDescriptionRead = kDescriptionEnd - kFileHeaderBytes - kChunkHeaderBytes;
    const int64_t descriptionBytes = ReadBig(std::span(start).subspan(kFileHeaderBytes + 4, 8));
    if (descriptionBytes < kDescriptionRead || !skip(descriptionBytes - kDescriptionRead))
        return std::nullopt;
    return static_cast<uint32_t>(ReadBig(std::span(start).subspan(kFlagsPlace, 4)));
}

/// Of the cookie, the samples' bits, or 0.
int FindCookieBits(std::span<const uint8_t> cookie) {
    if (Text(cookie, 4, 4) == kFormatAtom)
        cookie = cookie.subspan(std::min<size_t>(cookie.size(), static_cast<size_t>(ReadBig(cookie.first(4)))));
    if (Text(cookie, 4, 4) == kAlacEncoding)
        cookie = cookie.subspan(std::min<size_t>(cookie.size(), kFullAtomHeaderBytes));
    return cookie.size() > kBitsPlace ? cookie[kBitsPlace] : 0;
}

} // namespace

std::optional<std::string> ReadCafEncoding(std::span<const uint8_t> start) {
    if (Text(start, 0, 4) != kFileKind)
        return std::nullopt;
    return std::string(Text(start, kFileHeaderBytes, 4) == kDescriptionKind ? Text(start, kEncodingPlace, 4) : "");
}

std::optional<SWaveHeader::SOverwrite> FindAlacFlags(const ReadBytes& read, const SkipBytes& skip) {
    const std::optional<uint32_t> flags = PassAlacDescription(read, skip);
    if (!flags || *flags != 0)
        return std::nullopt;
    // The cookie comes before the samples, within what a pipe keeps for going back.
    for (int64_t passed = 0; passed <= Bounds::kMaxRewindBytes;) {
        std::array<uint8_t, kChunkHeaderBytes> header = {};
        if (read(header.data(), std::ssize(header)) != std::ssize(header) || Text(header, 0, 4) == kSamplesKind)
            return std::nullopt;
        const int64_t bytes = ReadBig(std::span(header).subspan(4));
        if (bytes < 0)
            return std::nullopt;
        if (Text(header, 0, 4) == kCookieKind) {
            std::vector<uint8_t> cookie(static_cast<size_t>(std::min(bytes, Bounds::kMaxCafCookieBytes)));
            if (read(cookie.data(), std::ssize(cookie)) != std::ssize(cookie))
                return std::nullopt;
            const int bits = FindCookieBits(cookie);
            const auto* const flags = std::ranges::find(kFlagsOfBits, bits, &std::pair<int, uint32_t>::first);
            if (flags == std::end(kFlagsOfBits))
                return std::nullopt;
            return SWaveHeader::SOverwrite{kFlagsPlace, {0, 0, 0, static_cast<uint8_t>(flags->second)}};
        }
        if (!skip(bytes))
            return std::nullopt;
        passed += kChunkHeaderBytes + bytes;
    }
    return std::nullopt;
}

SAlacPacketTable ReadAlacPacketTable(const ReadBytes& read, const SkipBytes& skip) {
    if (!PassAlacDescription(read, skip))
        return {};
    for (int64_t chunk = 0; chunk < Bounds::kMaxCafChunks; ++chunk) {
        std::array<uint8_t, kChunkHeaderBytes> header = {};
        if (read(header.data(), std::ssize(header)) != std::ssize(header))
            return {};
        const int64_t bytes = ReadBig(std::span(header).subspan(4));
        if (Text(header, 0, 4) == kPacketTableKind) {
            // Its count of packets, then of the frames that they hold, before the table.
            std::array<uint8_t, kPacketTableCountsBytes> counts = {};
            const bool isCounted =
                bytes >= std::ssize(counts) && read(counts.data(), std::ssize(counts)) == std::ssize(counts);
            const bool isWhole = bytes >= 0 && bytes <= Bounds::kMaxAlacPacketTableBytes &&
                                 skip(bytes - (isCounted ? std::ssize(counts) : 0));
            return {isWhole, isCounted ? ReadBig(std::span(counts).subspan(8)) : -1};
        }
        if (bytes < 0 || !skip(bytes))
            return {};
    }
    return {};
}

std::vector<int> FindAlacChannelOrder(int channels) {
    // Where each of ALAC's channels goes in a wave file's order, by their count: C L R; C L R Cs; C L R Ls Rs;
    // C L R Ls Rs LFE; C L R Ls Rs Cs LFE; C Lc Rc L R Ls Rs LFE.
    static constexpr int kPlaces[][8] = {{2, 0, 1},          {2, 0, 1, 3},          {2, 0, 1, 3, 4},
                                         {2, 0, 1, 4, 5, 3}, {2, 0, 1, 4, 5, 6, 3}, {2, 6, 7, 0, 1, 4, 5, 3}};
    constexpr int kFirstReordered = 3;
    if (channels < kFirstReordered || channels >= kFirstReordered + static_cast<int>(std::size(kPlaces)))
        return {};
    std::vector<int> order(static_cast<size_t>(channels));
    for (int coded = 0; coded < channels; ++coded)
        order[static_cast<size_t>(kPlaces[channels - kFirstReordered][coded])] = coded;
    return order;
}

} // namespace Quarx::HostApp
