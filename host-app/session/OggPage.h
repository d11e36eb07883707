#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

/// How an Ogg page's header lays out what the host reads of it: its capture, its version, its kind, its count of
/// frames, its stream's number, its own number and its sum, then the count of its segments and their lengths.
namespace Quarx::HostApp::OggPage {

inline constexpr std::string_view kCapture = "OggS";
inline constexpr size_t kKindPlace = 5;
inline constexpr uint8_t kFirstPageKind = 0x02;
inline constexpr uint8_t kLastPageKind = 0x04;
inline constexpr size_t kSerialPlace = 14;
inline constexpr size_t kSegmentCountPlace = 26;
inline constexpr size_t kFixedHeaderBytes = 27;
/// The longest page that there is: its header with 255 segments of 255 bytes.
inline constexpr int64_t kLongestPageBytes = kFixedHeaderBytes + 255 + 255 * 255;

/// [any] The stream's number in a page's header, which holds at least `kFixedHeaderBytes`.
inline uint32_t ReadSerial(const uint8_t* header) {
    uint32_t serial = 0;
    for (size_t byte = 0; byte < 4; ++byte)
        serial |= uint32_t{header[kSerialPlace + byte]} << (8 * byte);
    return serial;
}

} // namespace Quarx::HostApp::OggPage
