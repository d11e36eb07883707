#include "host-app/session/SunHeader.h"

#include <array>
#include <cstring>
#include <optional>
#include <utility>

namespace Quarx::HostApp {
namespace {

constexpr int64_t kHeaderBytes = 24;
/// Left open by a writer that cannot go back.
constexpr uint32_t kOpenSize = 0xFFFFFFFF;
/// Where samples that end there or further take libsndfile's sum of their place and length below nothing.
constexpr int64_t kLongEnd = int64_t{1} << 31;

/// Bytes of a sample for each encoding of a fixed size.
constexpr std::pair<uint32_t, int64_t> kSampleBytes[] = {{1, 1}, {2, 1}, {3, 2}, {4, 3},
                                                         {5, 4}, {6, 4}, {7, 8}, {27, 1}};

uint32_t ReadWord(const uint8_t* bytes, bool bigEndian) {
    uint32_t word = 0;
    for (int index = 0; index < 4; ++index)
        word |= uint32_t{bytes[bigEndian ? 3 - index : index]} << (8 * index);
    return word;
}

/// What the header gives of a file whose encoding has a fixed size.
struct SSunHeader {
    int64_t offset = 0;
    uint32_t size = 0;
    int64_t frameBytes = 0;
};

std::optional<SSunHeader> ReadSunHeader(const std::function<int64_t(void* bytes, int64_t count)>& read) {
    std::array<uint8_t, kHeaderBytes> header = {};
    if (read(header.data(), kHeaderBytes) != kHeaderBytes)
        return std::nullopt;
    const bool bigEndian = std::memcmp(header.data(), ".snd", 4) == 0;
    if (!bigEndian && std::memcmp(header.data(), "dns.", 4) != 0)
        return std::nullopt;
    const uint32_t encoding = ReadWord(header.data() + 12, bigEndian);
    const int64_t channels = ReadWord(header.data() + 20, bigEndian);
    for (const auto& [listed, bytes] : kSampleBytes) {
        if (listed == encoding && channels > 0) {
            return SSunHeader{ReadWord(header.data() + 4, bigEndian),
                              ReadWord(header.data() + kSunSizePlace, bigEndian), bytes * channels};
        }
    }
    return std::nullopt;
}

} // namespace

int64_t CountSunFrames(const std::function<int64_t(void* bytes, int64_t count)>& read, int64_t fileBytes) {
    const std::optional<SSunHeader> header = ReadSunHeader(read);
    if (!header || header->size == kOpenSize || header->offset > fileBytes)
        return -1;
    return (fileBytes - header->offset) / header->frameBytes;
}

int64_t CountLongSunFrames(const std::function<int64_t(void* bytes, int64_t count)>& read) {
    const std::optional<SSunHeader> header = ReadSunHeader(read);
    if (!header || header->size == kOpenSize || header->offset + header->size < kLongEnd)
        return -1;
    return header->size / header->frameBytes;
}

} // namespace Quarx::HostApp
