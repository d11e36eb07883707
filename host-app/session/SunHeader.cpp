#include "host-app/session/SunHeader.h"

#include <array>
#include <cstring>
#include <utility>

namespace Quarx::HostApp {
namespace {

constexpr int64_t kHeaderBytes = 24;
/// Left open by a writer that cannot go back.
constexpr uint32_t kOpenSize = 0xFFFFFFFF;

/// Bytes of a sample for each encoding of a fixed size.
constexpr std::pair<uint32_t, int64_t> kSampleBytes[] = {{1, 1}, {2, 1}, {3, 2}, {4, 3},
                                                         {5, 4}, {6, 4}, {7, 8}, {27, 1}};

uint32_t ReadWord(const uint8_t* bytes, bool bigEndian) {
    uint32_t word = 0;
    for (int index = 0; index < 4; ++index)
        word |= uint32_t{bytes[bigEndian ? 3 - index : index]} << (8 * index);
    return word;
}

} // namespace

int64_t CountSunFrames(const std::function<int64_t(void* bytes, int64_t count)>& read, int64_t fileBytes) {
    std::array<uint8_t, kHeaderBytes> header = {};
    if (read(header.data(), kHeaderBytes) != kHeaderBytes)
        return -1;
    const bool bigEndian = std::memcmp(header.data(), ".snd", 4) == 0;
    if (!bigEndian && std::memcmp(header.data(), "dns.", 4) != 0)
        return -1;
    const int64_t offset = ReadWord(header.data() + 4, bigEndian);
    const uint32_t size = ReadWord(header.data() + 8, bigEndian);
    const uint32_t encoding = ReadWord(header.data() + 12, bigEndian);
    const int64_t channels = ReadWord(header.data() + 20, bigEndian);
    for (const auto& [listed, bytes] : kSampleBytes) {
        if (listed == encoding && size != kOpenSize && channels > 0 && offset <= fileBytes)
            return (fileBytes - offset) / (bytes * channels);
    }
    return -1;
}

} // namespace Quarx::HostApp
