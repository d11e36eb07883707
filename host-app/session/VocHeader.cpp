#include "host-app/session/VocHeader.h"

#include "host-app/session/HostBounds.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace Quarx::HostApp {
namespace {

constexpr char kSignature[] = "Creative Voice File\x1A";
constexpr int64_t kSignatureBytes = sizeof kSignature - 1;
/// The signature, where the blocks start, the version and its check.
constexpr int64_t kHeaderBytes = kSignatureBytes + 6;
/// A block's type and its size of three bytes.
constexpr int64_t kBlockHeaderBytes = 4;
constexpr uint8_t kEndBlock = 0;
/// Blocks of samples in the first format, and in the later one, which libsndfile reads to the end of the file.
constexpr uint8_t kSoundBlock = 1;
constexpr uint8_t kNewSoundBlock = 9;
/// Of the blocks before the samples, passed over at once.
constexpr int64_t kSkippedBytes = 4096;

} // namespace

int64_t FindVocLength(const std::function<int64_t(void* bytes, int64_t count)>& read) {
    std::array<uint8_t, kHeaderBytes> header = {};
    if (read(header.data(), kHeaderBytes) != kHeaderBytes ||
        std::memcmp(header.data(), kSignature, kSignatureBytes) != 0)
        return -1;
    const int64_t blocksPlace = header[kSignatureBytes] | header[kSignatureBytes + 1] << 8;
    int64_t place = kHeaderBytes;
    int64_t skipped = blocksPlace - place;
    std::array<uint8_t, kSkippedBytes> passed = {};
    while (skipped >= 0 && place + skipped <= Bounds::kMaxRewindBytes) {
        for (int64_t done = 0; skipped > 0; skipped -= done, place += done) {
            done = read(passed.data(), std::min(skipped, kSkippedBytes));
            if (done <= 0)
                return -1;
        }
        std::array<uint8_t, kBlockHeaderBytes> block = {};
        if (read(block.data(), 1) != 1 || block[0] == kEndBlock ||
            read(block.data() + 1, kBlockHeaderBytes - 1) != kBlockHeaderBytes - 1)
            return -1;
        place += kBlockHeaderBytes;
        const int64_t size = block[1] | block[2] << 8 | block[3] << 16;
        if (block[0] == kNewSoundBlock)
            return -1;
        if (block[0] == kSoundBlock)
            return place + size + 1;
        skipped = size;
    }
    return -1;
}

} // namespace Quarx::HostApp
